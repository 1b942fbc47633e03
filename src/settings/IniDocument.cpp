/*
 * Keeps an INI file as its raw bytes plus a line index that parse() rebuilds after every splice.
 * Reads decode the byte range of a value; writes encode text in the file's encoding, UTF-8 when
 * the bytes start with its mark and GBK otherwise, then splice just the affected bytes, so every
 * other byte and the file's own line end are kept. Names compare without regard to ASCII case. A
 * read takes the first matching key across all blocks with the section's name, a new key goes
 * after the last key of the first such block, and a new section is appended at the end.
 */
#include "settings/IniDocument.h"

#include "base/Gbk.h"
#include "base/Numbers.h"

#include <QStringDecoder>

#include <cmath>
#include <utility>

namespace settings {

namespace {

// The UTF-8 byte order mark; a file that starts with it is treated as UTF-8, and parsing starts
// after it.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only A to Z are lowered; every byte of 0x80 or more compares unchanged, so UTF-8 multibyte names
// compare exactly.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// A GBK lead byte: the byte after it belongs to the same character and may look like ASCII
// (']' or a letter), so it is never taken as one.
bool isGbkLead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// Equal ignoring the case of ASCII letters; the bytes of a double-byte GBK character compare
// exactly.
bool namesEqual(const char* a, const char* b, qsizetype n, bool utf8) {
    // Without the lead-byte check, a trail byte equal to 'A' would match 'a' and two different GBK
    // characters could count as one name.
    for (qsizetype i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        if (!utf8 && isGbkLead(ca)) {
            if (a[i] != b[i])
                return false;
            // A lead byte that is the last byte of the name is compared alone.
            if (i + 1 < n) {
                ++i;
                if (a[i] != b[i])
                    return false;
            }
            continue;
        }
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Leading or trailing spaces are rejected because parse() trims blanks around names, so such a
// name could never be found again; a line break would split the line.
bool validName(QStringView name) {
    if (name.isEmpty())
        return false;
    if (name.front().isSpace() || name.back().isSpace())
        return false;
    return !name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n'));
}

// A ']' would end the header early and cut the name.
bool validSection(QStringView section) {
    return validName(section) && !section.contains(QLatin1Char(']'));
}

// An '=' would split the key from its value, and a line starting with '[' or ';' would be read as
// a section header or a comment.
bool validKey(QStringView key) {
    return validName(key) && !key.contains(QLatin1Char('=')) && !key.startsWith(QLatin1Char('[')) &&
           !key.startsWith(QLatin1Char(';'));
}

}  // namespace

IniDocument::IniDocument() : IniDocument(QByteArray()) {}

IniDocument::IniDocument(QByteArray bytes) : bytes_(std::move(bytes)) {
    parse();
}

// A lone CR, a lone LF or CRLF each end a line; lineEnd_ takes the first of these seen and stays
// CRLF when there is none. Example: "a=1\rb=2\n" gives the lines "a=1" with a lone-CR end and
// "b=2" with an LF end, and lineEnd_ becomes "\r".
void IniDocument::parse() {
    lines_.clear();
    utf8_ = bytes_.startsWith(kUtf8Mark);
    lineEnd_ = QByteArrayLiteral("\r\n");
    bool lineEndSeen = false;

    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    qsizetype pos = utf8_ ? kUtf8Mark.size() : 0;
    while (pos < size) {
        Line line;
        line.begin = pos;
        qsizetype end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
        line.end = end;
        line.next = end;
        if (end < size) {
            line.next =
                (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
            if (!lineEndSeen) {
                lineEnd_ = bytes_.mid(end, line.next - end);
                lineEndSeen = true;
            }
        }
        pos = line.next;

        qsizetype p = line.begin;
        while (p < line.end && isBlank(data[p])) ++p;
        // Leading blanks are skipped, the name is trimmed of blanks inside the brackets, and text
        // after ']' is ignored; a line that starts with '[' but has no ']' is neither a section
        // nor a key.
        if (p < line.end && data[p] == '[') {
            qsizetype close = p + 1;
            while (close < line.end && data[close] != ']') {
                // Stepping over a GBK lead byte and its trail byte keeps a trail byte from being
                // taken as the closing ']'.
                close += (!utf8_ && isGbkLead(static_cast<unsigned char>(data[close]))) ? 2 : 1;
            }
            if (close < line.end) {
                qsizetype b = p + 1;
                qsizetype e = close;
                while (b < e && isBlank(data[b])) ++b;
                while (e > b && isBlank(data[e - 1])) --e;
                line.kind = Kind::Section;
                line.nameBegin = b;
                line.nameEnd = e;
            }
        } else if (p < line.end && data[p] != ';') {
            // The name runs up to the first '=' and loses its trailing blanks; the value starts
            // right after the '=' and is not trimmed. Example: "  Width = 12" gives the name
            // "Width" and the value " 12".
            qsizetype eq = p;
            while (eq < line.end && data[eq] != '=') ++eq;
            qsizetype e = eq;
            while (e > p && isBlank(data[e - 1])) --e;
            // A line without '=' or with nothing before it is not a key, so every key name is
            // non-empty.
            if (eq < line.end && e > p) {
                line.kind = Kind::Key;
                line.nameBegin = p;
                line.nameEnd = e;
                line.valueBegin = eq + 1;
            }
        }
        lines_.push_back(line);
    }
}

// Most names and values are ASCII; they skip the codec, which is costly to set up per call.
std::optional<QByteArray> IniDocument::encode(QStringView text) const {
    // All-ASCII text is the same in both encodings and is converted directly; other text is
    // encoded as UTF-8 for a file with the mark and through base::encodeGbk otherwise.
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return text.toLatin1();
    if (utf8_) {
        // toUtf8() would write half a surrogate pair as '?'.
        if (!text.isValidUtf16())
            return std::nullopt;
        return text.toUtf8();
    }
    return base::encodeGbk(text.toString());
}

// Same ASCII shortcut as encode(); other bytes decode by the file's encoding.
QString IniDocument::decode(qsizetype begin, qsizetype end) const {
    const char* p = bytes_.constData() + begin;
    const qsizetype n = end - begin;
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(p[i]) < 0x80;
    if (ascii)
        return QString::fromLatin1(p, n);
    if (utf8_) {
        // Only the file's own mark is one; a U+FEFF that starts a name or value is kept.
        // Stateless: a character cut off at the end reads as U+FFFD.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                         QStringDecoder::Flag::Stateless);
        return decoder.decode(QByteArrayView(p, n));
    }
    return base::fromGbk(p, n);
}

// Lengths must match before the bytes are compared. Since key names are never empty, an empty key
// never matches any key line.
bool IniDocument::nameIs(const Line& line, const QByteArray& name) const {
    const qsizetype n = line.nameEnd - line.nameBegin;
    return n == name.size() &&
           namesEqual(bytes_.constData() + line.nameBegin, name.constData(), n, utf8_);
}

IniDocument::Place IniDocument::find(const QByteArray& section, const QByteArray& key) const {
    Place place;
    bool inSection = false;
    bool inFirst = false;
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) {
            inSection = nameIs(line, section);
            inFirst = inSection && place.firstSection < 0;
            if (inFirst) {
                place.firstSection = i;
                place.lastKey = i;
            }
        } else if (line.kind == Kind::Key && inSection) {
            if (inFirst)
                place.lastKey = i;
            if (place.key < 0 && nameIs(line, key))
                place.key = i;
        }
    }
    return place;
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const {
    const auto s = encode(section);
    const auto k = encode(key);
    // A name that encodes to no bytes could only match "[]", so it is refused here.
    if (!s || !k || s->isEmpty() || k->isEmpty())
        return std::nullopt;
    const Place place = find(*s, *k);
    if (place.key < 0)
        return std::nullopt;
    const Line& line = lines_[place.key];
    // The value runs from after the '=' to the line end, leading blanks included.
    return decode(line.valueBegin, line.end);
}

bool IniDocument::hasSection(QStringView section) const {
    const auto s = encode(section);
    return s && !s->isEmpty() && find(*s, QByteArray()).firstSection >= 0;
}

bool IniDocument::hasKey(QStringView section, QStringView key) const {
    return value(section, key).has_value();
}

// Duplicate section names, in any letter case, are listed once with the spelling first seen.
QStringList IniDocument::sectionNames() const {
    QStringList names;
    for (const Line& line : lines_) {
        // "[]" has no name a read or write could give.
        if (line.kind != Kind::Section || line.nameEnd == line.nameBegin)
            continue;
        const QString name = decode(line.nameBegin, line.nameEnd);
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

// Gathers keys from every block with the section's name, each name listed once regardless of case.
QStringList IniDocument::keyNames(QStringView section) const {
    QStringList names;
    const auto s = encode(section);
    if (!s || s->isEmpty())
        return names;
    bool inSection = false;
    for (const Line& line : lines_) {
        if (line.kind == Kind::Section) {
            inSection = nameIs(line, *s);
        } else if (line.kind == Kind::Key && inSection) {
            const QString name = decode(line.nameBegin, line.nameEnd);
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
        }
    }
    return names;
}

QString IniDocument::readString(QStringView section, QStringView key,
                                const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

int IniDocument::readInt(QStringView section, QStringView key, int fallback) const {
    const auto v = value(section, key);
    if (!v)
        return fallback;
    bool ok = false;
    // Trims then reads base 10: " 12" gives 12, while "0x10" or "" give the fallback.
    const int n = v->trimmed().toInt(&ok, 10);
    return ok ? n : fallback;
}

std::optional<double> IniDocument::number(QStringView section, QStringView key) const {
    const auto v = value(section, key);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const double x = base::parseNumber(*v, &ok);
    return ok ? std::optional(x) : std::nullopt;
}

bool IniDocument::readBool(QStringView section, QStringView key, bool fallback) const {
    const std::optional<double> x = number(section, key);
    // Any value that parses as a nonzero number is true, so "2" reads as true; a value that does
    // not parse gives the fallback.
    return x ? *x != 0.0 : fallback;
}

double IniDocument::readNumber(QStringView section, QStringView key, double fallback) const {
    return number(section, key).value_or(fallback);
}

// parse() runs again after every change, so any Line reference or line index taken before a splice
// is stale afterwards.
void IniDocument::splice(qsizetype at, qsizetype removed, const QByteArray& inserted) {
    bytes_.replace(at, removed, inserted);
    parse();
}

// An existing key has only its value bytes replaced, so the key's spelling and the spaces around
// '=' stay. A missing key is inserted after the last key of the first matching section; with no
// such section, a new section with the key is appended at the end.
bool IniDocument::writeString(QStringView section, QStringView key, QStringView value) {
    if (!validSection(section) || !validKey(key))
        return false;
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
        return false;
    const auto s = encode(section);
    const auto k = encode(key);
    const auto v = encode(value);
    // Text that cannot be encoded fails the write before anything changes.
    if (!s || !k || !v)
        return false;

    const Place place = find(*s, *k);
    if (place.key >= 0) {
        const Line& line = lines_[place.key];
        // The value is there already (a change flag set again after every edit): nothing to
        // splice and parse again.
        if (QByteArrayView(bytes_).sliced(line.valueBegin, line.end - line.valueBegin) == *v)
            return true;
        splice(line.valueBegin, line.end - line.valueBegin, *v);
        return true;
    }
    const QByteArray keyLine = *k + '=' + *v;
    if (place.firstSection >= 0) {
        const Line& after = lines_[place.lastKey];
        if (after.next == after.end) {
            // The last line of a file without a final line break: the file keeps its form.
            splice(after.end, 0, lineEnd_ + keyLine);
        } else {
            // The line end of the line before: a lone CR of the file's first line end could
            // join a following LF into one line end.
            splice(after.next, 0, keyLine + bytes_.mid(after.end, after.next - after.end));
        }
        return true;
    }
    // With an empty document the result is "[S]" + line end + "k=v" + line end; after a last line
    // without a line break, a line end is put first so the header starts a line of its own.
    const QByteArray block = '[' + *s + ']' + lineEnd_ + keyLine;
    if (lines_.empty()) {
        splice(bytes_.size(), 0, block + lineEnd_);
    } else if (lines_.back().next == lines_.back().end) {
        splice(bytes_.size(), 0, lineEnd_ + block);
    } else {
        splice(bytes_.size(), 0, block + lineEnd_);
    }
    return true;
}

bool IniDocument::writeInt(QStringView section, QStringView key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniDocument::writeBool(QStringView section, QStringView key, bool value) {
    // Written as "1" or "0", which readBool reads back as a number.
    return writeString(section, key, value ? u"1" : u"0");
}

bool IniDocument::writeNumber(QStringView section, QStringView key, double value) {
    // NaN and infinities are refused, so every stored number can be read back.
    if (!std::isfinite(value))
        return false;
    return writeString(section, key, base::numberText(value));
}

// Removes one matching line per pass, with its line end, and searches again after each splice
// because the line index is rebuilt. Returns whether at least one line was removed.
bool IniDocument::deleteKey(QStringView section, QStringView key) {
    const auto s = encode(section);
    const auto k = encode(key);
    if (!s || !k || s->isEmpty() || k->isEmpty())
        return false;
    bool removed = false;
    for (;;) {
        const qsizetype i = find(*s, *k).key;
        if (i < 0)
            break;
        const Line& line = lines_[i];
        // A lone CR before the line and an LF after it would become one line end: a blank line
        // stays between them.
        const bool keepApart = i > 0 && lines_[i - 1].next - lines_[i - 1].end == 1 &&
                               bytes_[lines_[i - 1].end] == '\r' && line.next < bytes_.size() &&
                               bytes_[line.next] == '\n';
        // Example: in "a=1\rb=2\n\nc=3", removing "b=2\n" alone would leave "a=1\r\nc=3" and the
        // blank line would vanish into a CRLF; inserting "\r\n" keeps the line count.
        splice(line.begin, line.next - line.begin, keepApart ? QByteArray("\r\n") : QByteArray());
        removed = true;
    }
    return removed;
}

}  // namespace settings
