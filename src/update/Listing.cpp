/*
 * Reads the build numbers that an FTP name listing announces and picks the largest of them.
 */
#include "update/Listing.h"

#include <algorithm>

namespace update {

std::optional<int> announcedBuild(QStringView line) {
    // ".txt" may appear anywhere in the line, not only at its end.
    if (!line.contains(u".txt"))
        return std::nullopt;
    const qsizetype first = line.indexOf(u'_');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = line.indexOf(u'_', first + 1);
    if (second < 0)
        return std::nullopt;
    // In "a_27010_b.txt", first is 1 and second is 7, so mid(2, 5) gives "27010".
    const QStringView text = line.mid(first + 1, second - first - 1);
    // Digits only (no sign, no blanks), and few enough to fit an int.
    if (text.isEmpty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return text.toInt();
}

std::optional<int> newestBuild(const QStringList& lines) {
    const std::optional<NewestLine> newest = newestLine(lines);
    return newest ? std::optional<int>(newest->build) : std::nullopt;
}

std::optional<NewestLine> newestLine(const QStringList& lines) {
    std::optional<NewestLine> newest;
    for (const QString& line : lines) {
        const std::optional<int> build = announcedBuild(line);
        // The strict comparison keeps the first line among equal builds.
        if (build && (!newest || *build > newest->build))
            newest = NewestLine{*build, line};
    }
    return newest;
}

}  // namespace update
