// Feeds arbitrary bytes to the INI reader as a file's contents, reads what it finds, and checks
// that a write or a delete in memory changes only the lines it must.

#include "settings/IniDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Line {
    QByteArray content;
    QByteArray end;  // "\r\n", "\n", "\r", or empty for a last line without one

    bool operator==(const Line& o) const { return content == o.content && end == o.end; }
};

std::vector<Line> splitLines(const QByteArray& bytes) {
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype e = pos;
        while (e < bytes.size() && bytes[e] != '\r' && bytes[e] != '\n') ++e;
        Line line{bytes.mid(pos, e - pos), QByteArray()};
        if (e < bytes.size()) {
            const qsizetype n =
                (bytes[e] == '\r' && e + 1 < bytes.size() && bytes[e + 1] == '\n') ? 2 : 1;
            line.end = bytes.mid(e, n);
            e += n;
        }
        lines.push_back(line);
        pos = e;
    }
    return lines;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "ini_reader_fuzz: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok)
        fail(what);
}

// After a write: the lines before and after the change are the same; the file's old lines
// survive except the one whose value changed, or a last line that gained a line end.
void checkWrite(const QByteArray& before, const QByteArray& after, bool keyExisted) {
    const std::vector<Line> b = splitLines(before);
    const std::vector<Line> a = splitLines(after);
    size_t prefix = 0;
    while (prefix < b.size() && prefix < a.size() && b[prefix] == a[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < b.size() - prefix && suffix < a.size() - prefix &&
           b[b.size() - 1 - suffix] == a[a.size() - 1 - suffix]) {
        ++suffix;
    }
    const size_t changedBefore = b.size() - prefix - suffix;
    const size_t changedAfter = a.size() - prefix - suffix;
    if (keyExisted) {
        check(a.size() == b.size(), "a value change added or removed lines");
        check(changedBefore <= 1 && changedAfter <= 1, "a value change touched other lines");
    } else {
        check(a.size() == b.size() + 1 || a.size() == b.size() + 2,
              "an insert added the wrong lines");
        check(changedBefore <= 1, "an insert changed more than one old line");
        if (changedBefore == 1) {
            const Line& old = b[prefix];
            check(prefix + 1 == b.size() && old.end.isEmpty(),
                  "an insert changed a line in the middle");
            check(a[prefix].content == old.content, "an insert changed the old last line's text");
        }
    }
}

// After a delete: the new lines are the old ones with some left out (or left blank where a
// lone CR and an LF would otherwise meet).
void checkDelete(const QByteArray& before, const QByteArray& after) {
    const std::vector<Line> b = splitLines(before);
    const std::vector<Line> a = splitLines(after);
    const Line blank{QByteArray(), QByteArrayLiteral("\r\n")};
    size_t i = 0;
    for (size_t j = 0; j < a.size(); ++j) {
        if (a[j] == blank && (i >= b.size() || !(b[i] == blank)))
            continue;
        while (i < b.size() && !(b[i] == a[j])) ++i;
        check(i < b.size(), "a delete changed lines it kept");
        ++i;
    }
    check(a.size() <= b.size(), "a delete added lines");
}

void exercise(const settings::IniDocument& doc, const QString& section, const QString& key,
              const QString& value) {
    const QByteArray before = doc.bytes();
    const bool existed = doc.value(section, key).has_value();

    settings::IniDocument written = doc;
    if (written.writeString(section, key, value)) {
        check(written.value(section, key) == value, "a written value does not read back");
        check(settings::IniDocument(written.bytes()).value(section, key) == value,
              "a written value does not read back after parsing again");
        checkWrite(before, written.bytes(), existed);
    } else {
        check(written.bytes() == before, "a refused write changed the file");
    }

    settings::IniDocument deleted = doc;
    deleted.deleteKey(section, key);
    check(!deleted.value(section, key).has_value(), "a deleted key still reads");
    checkDelete(before, deleted.bytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const settings::IniDocument doc(bytes);

    // Names and values from the file itself, so the names the parser found are used again.
    const QStringList sections = doc.sectionNames();
    int budget = 8;
    for (const QString& section : sections) {
        check(doc.hasSection(section) || section.contains(QChar(QChar::ReplacementCharacter)),
              "a listed section is not found");
        const QStringList keys = doc.keyNames(section);
        for (const QString& key : keys) {
            if (--budget < 0)
                break;
            const auto v = doc.value(section, key);
            doc.readInt(section, key, 111);
            doc.readBool(section, key, true);
            doc.readNumber(section, key, 111);
            if (v)
                exercise(doc, section, key, *v + QStringLiteral("x"));
        }
        if (budget < 0)
            break;
        exercise(doc, section, QStringLiteral("NewKey"), QStringLiteral("30～35 "));
    }

    exercise(doc, QStringLiteral("就餐人数"), QStringLiteral("Int"), QStringLiteral("2"));
    exercise(doc, QStringLiteral("Option"), QStringLiteral("week"), QString());
    // A name and value taken from the input's tail, decoded the way the file is.
    const qsizetype cut = bytes.size() / 2;
    const QString tail = QString::fromUtf8(bytes.mid(cut));
    exercise(doc, tail.left(8), tail.mid(8, 8), tail.mid(16));
    return 0;
}
