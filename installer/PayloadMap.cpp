/*
 * Reads and writes the Setup.log map as GBK text, one "resource type target" line per file, with
 * CRLF line ends when written. Lookups scan the lines in order: resources ignoring case, targets
 * exactly.
 */
#include "installer/PayloadMap.h"

#include "base/Gbk.h"

#include <QStringList>

namespace installer {

// "a/../b", "a//b", "./a" and a trailing "/" are all rejected through their empty or dot parts.
bool isSafeTarget(const QString& target) {
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')) ||
        target.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = target.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

std::optional<PayloadMap> PayloadMap::parse(const QByteArray& bytes) {
    QList<MapLine> lines;
    const QString text = base::fromGbk(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Only the first two blanks split a line, so the target may hold blanks: "FileTxt1 txtname
        // Read me.txt" gives the target "Read me.txt". A leading blank or two adjacent blanks
        // leave an empty field and reject the whole map.
        const qsizetype first = line.indexOf(QLatin1Char(' '));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(' '), first + 1);
        if (first <= 0 || second <= first + 1)
            return std::nullopt;
        MapLine m{line.left(first), line.mid(first + 1, second - first - 1), line.mid(second + 1)};
        if (!isSafeTarget(m.target))
            return std::nullopt;
        lines << m;
    }
    return PayloadMap(lines);
}

QByteArray PayloadMap::bytes() const {
    QString text;
    for (const MapLine& m : lines_)
        text += m.resource + QLatin1Char(' ') + m.type + QLatin1Char(' ') + m.target +
                QStringLiteral("\r\n");
    return base::toGbkLossy(text);
}

const MapLine* PayloadMap::find(const QString& resource) const {
    for (const MapLine& m : lines_) {
        if (m.resource.compare(resource, Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

// Targets match exactly, including case.
const MapLine* PayloadMap::findTarget(const QString& target) const {
    for (const MapLine& m : lines_) {
        if (m.target == target)
            return &m;
    }
    return nullptr;
}

}  // namespace installer
