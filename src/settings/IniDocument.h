#pragma once

#include "settings/Key.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace settings {

// The bytes of one INI file, read and edited in memory. An edit rewrites only the bytes it must:
// the value of a changed key, one inserted line, or one removed line. Comments, unknown sections,
// spacing, line ends and a missing final line break stay as they were.
//
// Text is GBK; a file that starts with a UTF-8 byte order mark (as text editors save it) is read
// and written as UTF-8 and keeps its mark. Bytes that are not valid text read as U+FFFD.
//
// Rules of the format as this program reads it:
// - Lines end with CR LF, LF or a lone CR; new lines take the file's first line end (CR LF in a
//   file that has none).
// - "[name]" starts a section; blanks around the name and text after "]" are ignored. A "[" line
//   without "]" is ignored and does not end the section before it.
// - "key=value": the key is trimmed of blanks, the value is every byte after the first "=" up to
//   the line end, leading and trailing blanks included, so a value reads back exactly as written.
// - Lines starting with ";", blank lines, lines without "=" and keys before the first section are
//   ignored.
// - Section and key names compare ignoring the case of ASCII letters; other characters compare
//   exactly.
// - A section may occur more than once; its keys are searched in file order and the first
//   occurrence of a key wins. A write changes that first occurrence, or adds a missing key after
//   the last key of the first such section; a missing section is added at the end.
class IniDocument {
  public:
    IniDocument();
    explicit IniDocument(QByteArray bytes);

    const QByteArray& bytes() const { return bytes_; }
    bool isUtf8() const { return utf8_; }

    // The value as written; nullopt when the section or key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;
    bool hasSection(QStringView section) const;
    bool hasKey(QStringView section, QStringView key) const;
    // Names as spelled in the file, each once (first spelling), in file order.
    QStringList sectionNames() const;
    QStringList keyNames(QStringView section) const;

    QString readString(QStringView section, QStringView key, const QString& fallback) const;
    // A whole number, blanks around it allowed; anything else reads as the fallback.
    int readInt(QStringView section, QStringView key, int fallback) const;
    // True for any non-zero number; a value that is not a number reads as the fallback.
    bool readBool(QStringView section, QStringView key, bool fallback) const;
    double readNumber(QStringView section, QStringView key, double fallback) const;

    // Writes fail (false, nothing changed) when a name or the value cannot be stored: a character
    // the file's encoding lacks, a line break, an empty or blank-edged name, "=" or a leading "["
    // or ";" in a key, "]" in a section name.
    bool writeString(QStringView section, QStringView key, QStringView value);
    bool writeInt(QStringView section, QStringView key, int value);
    // Written as 1 or 0.
    bool writeBool(QStringView section, QStringView key, bool value);
    // In the program's number form; fails for NaN and infinities.
    bool writeNumber(QStringView section, QStringView key, double value);
    // Removes every occurrence of the key in the section; true when one was removed.
    bool deleteKey(QStringView section, QStringView key);

    QString read(const TextKey& k) const {
        return readString(k.section, k.name, k.fallback.toString());
    }
    int read(const IntKey& k) const { return readInt(k.section, k.name, k.fallback); }
    bool read(const BoolKey& k) const { return readBool(k.section, k.name, k.fallback); }
    double read(const NumberKey& k) const { return readNumber(k.section, k.name, k.fallback); }
    bool write(const TextKey& k, QStringView v) { return writeString(k.section, k.name, v); }
    bool write(const IntKey& k, int v) { return writeInt(k.section, k.name, v); }
    bool write(const BoolKey& k, bool v) { return writeBool(k.section, k.name, v); }
    bool write(const NumberKey& k, double v) { return writeNumber(k.section, k.name, v); }

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        qsizetype begin = 0;  // first byte of the line
        qsizetype end = 0;    // one past the last byte before the line end
        qsizetype next = 0;   // first byte of the next line
        Kind kind = Kind::Other;
        qsizetype nameBegin = 0;  // section or key name, trimmed
        qsizetype nameEnd = 0;
        qsizetype valueBegin = 0;  // key lines: the byte after "="
    };
    // Where a key is, or where it would go.
    struct Place {
        qsizetype firstSection = -1;  // line of the first matching section header
        qsizetype lastKey = -1;       // last key line of that section (or its header)
        qsizetype key = -1;           // line of the first occurrence of the key
    };

    void parse();
    // The value as a number in the program's number form; nullopt when missing or not one.
    std::optional<double> number(QStringView section, QStringView key) const;
    std::optional<QByteArray> encode(QStringView text) const;
    QString decode(qsizetype begin, qsizetype end) const;
    bool nameIs(const Line& line, const QByteArray& name) const;
    Place find(const QByteArray& section, const QByteArray& key) const;
    void splice(qsizetype at, qsizetype removed, const QByteArray& inserted);

    QByteArray bytes_;
    bool utf8_ = false;
    QByteArray lineEnd_;
    std::vector<Line> lines_;
};

}  // namespace settings
