// Feeds arbitrary bytes to the INI reader as a file's contents, reads what it finds, and checks
// that a write or a delete in memory changes only the lines it must.

#include "settings/IniDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "ini_reader_fuzz: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok)
        fail(what);
}

// The harness's own bookkeeping is left out of the coverage that guides the fuzzer: it is not
// the code under test, and it would take most of the time.
#define NOT_COVERED __attribute__((no_sanitize("coverage")))

// Lines as views into the bytes of a file.
struct Line {
    QByteArrayView content;
    QByteArrayView end;  // "\r\n", "\n", "\r", or empty for a last line without one

    bool operator==(const Line& o) const { return content == o.content && end == o.end; }
};

// The lines of bytes[from, to); `to` must be the end or the start of a line.
NOT_COVERED std::vector<Line> splitLines(QByteArrayView bytes, qsizetype from, qsizetype to) {
    std::vector<Line> lines;
    const char* p = bytes.data();
    qsizetype pos = from;
    while (pos < to) {
        qsizetype e = pos;
        while (e < to && p[e] != '\r' && p[e] != '\n') ++e;
        Line line{QByteArrayView(p + pos, e - pos), QByteArrayView()};
        if (e < to) {
            const qsizetype n = (p[e] == '\r' && e + 1 < to && p[e + 1] == '\n') ? 2 : 1;
            line.end = QByteArrayView(p + e, n);
            e += n;
        }
        lines.push_back(line);
        pos = e;
    }
    return lines;
}

// The file an input starts with, split once. The lines of a UTF-8 file begin after its mark.
struct Before {
    explicit Before(const settings::IniDocument& doc)
        : file(doc.bytes()),
          mark(doc.isUtf8() ? 3 : 0),
          lines(splitLines(bytes(), 0, bytes().size())) {
        for (const Line& l : lines) begins.push_back(l.content.data() - bytes().data());
    }
    QByteArrayView bytes() const { return QByteArrayView(file).sliced(mark); }

    QByteArray file;
    qsizetype mark;
    std::vector<Line> lines;
    std::vector<qsizetype> begins;  // offset of each line
};

// An edited file compared with the file before, line by line, without splitting all of it.
//
// Whether a line starts at offset x depends only on the bytes at x - 1 and x (after "\n", or
// after "\r" not followed by "\n"). So the lines that lie wholly in the bytes both files share
// at their start, and those in the bytes they share at their end, are the same in both; only the
// lines between are split and compared.
struct Window {
    size_t linesBefore = 0;    // equal lines before the window
    size_t linesAfter = 0;     // equal lines after it
    std::vector<Line> before;  // the window's lines in the file before
    std::vector<Line> after;   // ... and in the edited file

    size_t beforeSize() const { return linesBefore + before.size() + linesAfter; }
    size_t afterSize() const { return linesBefore + after.size() + linesAfter; }
};

NOT_COVERED Window window(const Before& b, const QByteArray& edited) {
    check(edited.startsWith(QByteArrayView(b.file).first(b.mark)), "an edit changed the mark");
    const QByteArrayView old = b.bytes();
    const QByteArrayView after = QByteArrayView(edited).sliced(b.mark);
    const qsizetype shorter = qMin(old.size(), after.size());
    const char* o = old.data();
    const char* a = after.data();
    qsizetype prefix = std::mismatch(o, o + shorter, a).first - o;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           o[old.size() - 1 - suffix] == a[after.size() - 1 - suffix]) {
        ++suffix;
    }
    // The last line start whose deciding bytes lie in the shared start, and the first whose
    // deciding bytes lie in the shared end.
    const auto first =
        std::upper_bound(b.begins.begin(), b.begins.end(), qMax<qsizetype>(0, prefix - 1));
    const size_t left = first == b.begins.begin() ? 0 : size_t(first - b.begins.begin()) - 1;
    const qsizetype leftAt = b.begins.empty() ? 0 : b.begins[left];
    const auto last = std::lower_bound(b.begins.begin(), b.begins.end(), old.size() - suffix + 1);
    const size_t right = size_t(last - b.begins.begin());
    const qsizetype rightAt = last == b.begins.end() ? old.size() : *last;

    Window w;
    w.linesBefore = left;
    w.linesAfter = b.lines.size() - right;
    w.before.assign(b.lines.begin() + qsizetype(left), b.lines.begin() + qsizetype(right));
    w.after = splitLines(after, leftAt, rightAt + (after.size() - old.size()));
    return w;
}

// After a write: the lines before and after the change are the same; the file's old lines
// survive except the one whose value changed, or a last line that gained a line end.
NOT_COVERED void checkWrite(const Before& before, const QByteArray& after, bool keyExisted) {
    const Window w = window(before, after);
    const std::vector<Line>& b = w.before;
    const std::vector<Line>& a = w.after;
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
        check(w.afterSize() == w.beforeSize(), "a value change added or removed lines");
        check(changedBefore <= 1 && changedAfter <= 1, "a value change touched other lines");
    } else {
        check(w.afterSize() == w.beforeSize() + 1 || w.afterSize() == w.beforeSize() + 2,
              "an insert added the wrong lines");
        check(changedBefore <= 1, "an insert changed more than one old line");
        if (changedBefore == 1) {
            const Line& old = b[prefix];
            check(w.linesBefore + prefix + 1 == w.beforeSize() && old.end.isEmpty(),
                  "an insert changed a line in the middle");
            check(a[prefix].content == old.content, "an insert changed the old last line's text");
        }
    }
}

// After a delete: the new lines are the old ones with some left out (or left blank where a
// lone CR and an LF would otherwise meet).
NOT_COVERED void checkDelete(const Before& before, const QByteArray& after) {
    const Window w = window(before, after);
    const std::vector<Line>& b = w.before;
    const std::vector<Line>& a = w.after;
    const Line blank{QByteArrayView(), QByteArrayView("\r\n")};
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

void exercise(const settings::IniDocument& doc, const Before& before, const QString& section,
              const QString& key, const QString& value) {
    const bool existed = doc.value(section, key).has_value();

    settings::IniDocument written = doc;
    if (written.writeString(section, key, value)) {
        check(written.value(section, key) == value, "a written value does not read back");
        check(settings::IniDocument(written.bytes()).value(section, key) == value,
              "a written value does not read back after parsing again");
        checkWrite(before, written.bytes(), existed);
    } else {
        check(written.bytes() == before.file, "a refused write changed the file");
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
    const Before before(doc);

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
                exercise(doc, before, section, key, *v + QStringLiteral("x"));
        }
        if (budget < 0)
            break;
        exercise(doc, before, section, QStringLiteral("NewKey"), QStringLiteral("30～35 "));
    }

    exercise(doc, before, QStringLiteral("就餐人数"), QStringLiteral("Int"), QStringLiteral("2"));
    exercise(doc, before, QStringLiteral("Option"), QStringLiteral("week"), QString());
    // A name and value taken from the input's tail, decoded the way the file is.
    const qsizetype cut = bytes.size() / 2;
    const QString tail = QString::fromUtf8(bytes.mid(cut));
    exercise(doc, before, tail.left(8), tail.mid(8, 8), tail.mid(16));
    return 0;
}
