/*
 * Loads, saves and looks up the category list of a dish library, where a category's number is its
 * line index. `parse` picks UTF-8 when the bytes decode without error and GBK otherwise, and
 * splits the text into lines. `read` wraps `parse` for a file. `write` always produces GBK with CR
 * LF endings and replaces the file only on a complete write. The free functions turn number text
 * into category numbers and build dish links by plain concatenation.
 */
#include "dishes/Categories.h"

#include "base/Gbk.h"
#include "dishes/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace dishes {

// Same names as `defaults()` plus one more at the end, giving the 9 delivered lines against the 8
// defaults.
Categories Categories::delivered() {
    return Categories({QStringLiteral("面点主食类"), QStringLiteral("荤菜类"),
                       QStringLiteral("素菜类"), QStringLiteral("荤素菜类"),
                       QStringLiteral("冷菜类"), QStringLiteral("汤煲类"), QStringLiteral("特色菜"),
                       QStringLiteral("粥羹及其他"), QStringLiteral("药膳类")});
}

Categories Categories::defaults() {
    return Categories({QStringLiteral("面点主食类"), QStringLiteral("荤菜类"),
                       QStringLiteral("素菜类"), QStringLiteral("荤素菜类"),
                       QStringLiteral("冷菜类"), QStringLiteral("汤煲类"), QStringLiteral("特色菜"),
                       QStringLiteral("粥羹及其他")});
}

Categories Categories::parse(const QByteArray& bytes) {
    QString text;
    // Stateless, so `hasError` after one `decode` call covers the whole input; any invalid
    // sequence sends the bytes to the GBK path.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError()) {
        text = asUtf8;
        // Only the UTF-8 path strips a leading byte-order mark; GBK text is taken as decoded.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = base::fromGbk(bytes);
    }
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r", "" and ends as "a", "b". Empty input splits
    // into one empty line, which is dropped, giving an empty list.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return Categories(lines);
}

std::optional<Categories> Categories::read(const QString& path) {
    QFile file(path);
    // The `isFile` check makes a directory or a missing path give nullopt instead of an empty
    // list.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

store::Status Categories::write(const QString& path) const {
    QString text;
    // Every line, the last included, gets CR LF, which `parse` reads back to the same lines.
    for (const QString& line : lines_) text += line + QStringLiteral("\r\n");
    const std::optional<QByteArray> bytes = base::encodeGbk(text);
    // Text that GBK cannot encode is refused before the file is opened, so the old file stays as
    // it was.
    if (!bytes)
        return store::Status::failure(store::ErrorCode::InvalidValue, messages::kCategoryNotGbk);
    QSaveFile out(path);
    // A short write or a failed commit leaves the existing file in place; QSaveFile only replaces
    // it on `commit`.
    if (!out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size() || !out.commit()) {
        return store::Status::failure(store::ErrorCode::Io,
                                      messages::cannotWrite(QFileInfo(path).fileName()));
    }
    return store::Status();
}

QString Categories::name(int n) const {
    // Bounded by `count()`, which is capped at 16, so lines beyond the 16th are never returned
    // even though `lines_` keeps them.
    return n >= 0 && n < count() ? lines_.at(n) : QString();
}

int Categories::numberOf(const QString& name) const {
    // Only the first 16 lines are searched, and the first match wins when a name appears twice.
    for (int n = 0; n < count(); ++n) {
        if (lines_.at(n) == name)
            return n;
    }
    return -1;
}

std::optional<int> categoryNumber(const QString& text) {
    // Exactly as the program writes them: no sign, no blank, no leading zero.
    bool ok = false;
    const int n = text.toInt(&ok);
    // The round-trip comparison rejects "07" (which becomes "7"). The bound rejects "16", which
    // `toInt` accepts but is the all-categories number, not a line.
    if (!ok || n < 0 || n >= Categories::kMaxCount || QString::number(n) != text)
        return std::nullopt;
    return n;
}

QString dishLink(const QString& category, const QString& name) {
    // No separator is inserted: `dishLink(3, "Fish")` gives "3Fish".
    return category + name;
}

QString dishLink(int category, const QString& name) {
    return dishLink(QString::number(category), name);
}

}  // namespace dishes
