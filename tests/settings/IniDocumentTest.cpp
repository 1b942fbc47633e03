/*
 * Checks IniDocument, which parses INI bytes in memory, answers lookups by section and key, edits
 * lines in place and hands the result back through bytes(). The cases fix the read rules: ASCII
 * names match without case, blanks in values are kept, the first duplicate key wins, and the text
 * is GBK unless a UTF-8 byte order mark leads. Typed readers fall back on anything that is not
 * wholly their type. Writes change only the line concerned, keeping line ends and unrelated bytes.
 * A write the file cannot hold returns false and changes nothing.
 */
#include "GbkText.h"
#include "settings/IniDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using settings::IniDocument;
using test::gbk;
using test::u8;

TEST(IniDocument, ReadsValuesByTheFormatRules) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* section;
        const char* key;
        // std::nullopt means value() must report the key as absent, which is not the same as the
        // empty-value case, where the key is present with no text.
        std::optional<const char*> expect;
    } cases[] = {
        {"trailing blanks kept", gbk("[三餐能量比]\r\nEditSP=30～35 \r\n"), "三餐能量比", "EditSP",
         "30～35 "},
        {"leading blanks kept", "[A]\r\nk=  v\r\n", "A", "k", "  v"},
        {"value after the first =", "[A]\nk=b=c\n", "A", "k", "b=c"},
        {"empty value", "[A]\nk=\n", "A", "k", ""},
        {"key and section trimmed", "[ A ]  ; note\n\t k \t=v\n", "A", "k", "v"},
        {"case of section and key", "[OPTION]\r\nweek=1\r\n", "Option", "Week", "1"},
        {"duplicate key: first wins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        {"key in a repeated section", "[A]\nx=1\n[B]\nk=2\n[a]\nk=3\n", "A", "k", "3"},
        {"[ without ] does not end the section", "[A]\nx=1\n[B\nk=2\n", "A", "k", "2"},
        {"[ without ] is no section", "[A]\nx=1\n[B\nk=2\n", "B", "k", std::nullopt},
        {"comment", "[A]\n;k=1\n", "A", "k", std::nullopt},
        {"line without =", "[A]\nk\n", "A", "k", std::nullopt},
        {"key before any section", "k=1\n[A]\n", "A", "k", std::nullopt},
        {"missing section", "[A]\nk=1\n", "B", "k", std::nullopt},
        {"lone CR line ends", "[A]\rx=1\rk=2\r", "A", "k", "2"},
        {"last line without line end", "[A]\r\nk=2", "A", "k", "2"},
        {"CR at the very end", "[A]\r\nk=2\r", "A", "k", "2"},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF[就餐人数]\r\nInt=3\r\n", "就餐人数", "Int",
         "3"},
        // 癩 is B0 5D in GBK: its second byte is "]".
        {"] inside a GBK character", gbk("[癩疾]\r\nk=1\r\n"), "癩疾", "k", "1"},
        // 丄 (81 41) and 乤 (81 61) differ only in a byte that looks like "A" / "a".
        {"GBK characters are not case-folded", gbk("[丄]\r\nk=1\r\n"), "乤", "k", std::nullopt},
    };
    for (const auto& c : cases) {
        // The document decodes its own bytes, so the same UTF-8 literals find names in GBK and
        // UTF-8 files alike.
        const IniDocument d(c.file);
        const auto v = d.value(u8(c.section), u8(c.key));
        if (c.expect) {
            ASSERT_TRUE(v.has_value()) << c.what;
            EXPECT_EQ(*v, u8(*c.expect)) << c.what;
        } else {
            // On failure the value that was wrongly found is printed next to the case name.
            EXPECT_FALSE(v.has_value()) << c.what << ": " << v.value_or(QString()).toStdString();
        }
    }
}

TEST(IniDocument, MalformedBytesReadAsReplacementCharacters) {
    // 0xFF and a 0xB0 cut off by the line end each decode to one U+FFFD, so the value ends in two
    // replacement characters. A section named only by a bad byte is still listed.
    const IniDocument d(QByteArray("[A]\nk=x\xFF\xB0\n[\xFF]\ny=1\n"));
    EXPECT_EQ(d.value(u"A", u"k"), u8("x\uFFFD\uFFFD"));
    EXPECT_EQ(d.sectionNames(), QStringList({u8("A"), u8("\uFFFD")}));
    // In a UTF-8 file too, also where a name or value ends within a character.
    const IniDocument utf8(QByteArray("\xEF\xBB\xBF[A\xCD]\n[B]\nk=x\xCD\n"));
    EXPECT_EQ(utf8.sectionNames(), QStringList({u8("A\uFFFD"), u8("B")}));
    EXPECT_EQ(utf8.value(u"B", u"k"), u8("x\uFFFD"));
}

// readInt accepts surrounding blanks and a sign. It returns the fallback for a fraction, trailing
// letters, empty text, a missing key, or 99999999999, which is beyond int range.
TEST(IniDocument, TypedReads) {
    const IniDocument d(
        QByteArray("[I]\n"
                   "whole=12\nblanks= 7 \nneg=-3\nhalf=0.5\ntext=abc\nempty=\n"
                   "tail=12abc\nhuge=99999999999\n"
                   "[B]\none=1\nzero=0\ntwo=2\nminus=-1\nhalf=0.5\nzerof=0.0\n"
                   "word=True\nempty=\n"));
    struct IntCase {
        const char* key;
        int expect;
    } ints[] = {{"whole", 12},  {"blanks", 7}, {"neg", -3},   {"half", 111},   {"text", 111},
                {"empty", 111}, {"tail", 111}, {"huge", 111}, {"missing", 111}};
    for (const auto& c : ints) EXPECT_EQ(d.readInt(u"I", u8(c.key), 111), c.expect) << c.key;

    struct BoolCase {
        const char* key;
        bool fallback;
        bool expect;
    } bools[] = {{"one", false, true},   {"zero", true, false}, {"two", false, true},
                 {"minus", false, true}, {"half", false, true}, {"zerof", true, false},
                 {"word", false, false}, {"word", true, true},  {"empty", true, true},
                 {"missing", true, true}};
    // Any number other than zero reads as true, including -1, 2 and 0.5, while 0 and 0.0 read as
    // false. The word True is not a number, so the fallback decides it, as it does for empty and
    // missing keys.
    for (const auto& c : bools) {
        EXPECT_EQ(d.readBool(u"B", u8(c.key), c.fallback), c.expect) << c.key << " " << c.fallback;
    }

    // readNumber takes decimals, so half gives 0.5 where readInt gave the fallback.
    EXPECT_EQ(d.readNumber(u"I", u"half", 111), 0.5);
    EXPECT_EQ(d.readNumber(u"I", u"neg", 111), -3);
    EXPECT_EQ(d.readNumber(u"I", u"text", 111), 111);
    EXPECT_EQ(d.readString(u"I", u"missing", u8("dflt")), u8("dflt"));
}

// A new key goes right after the section's last key line, before its comments and blank lines. A
// new section goes at the end of the file. Each addition uses the file's own line end (CR LF for
// an empty file), and a missing final line end stays missing.
TEST(IniDocument, WritesChangeOnlyTheLineConcerned) {
    struct Case {
        const char* what;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    } cases[] = {
        {"CR LF file, value replaced", "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\ny=2\r\n", "A", "x", "5",
         "[A]\r\nx=5\r\n; note\r\n\r\n[B]\r\ny=2\r\n"},
        {"LF file, key added after the section's last key", "[A]\nx=1\n; c\n\n[B]\ny=2\n", "A", "z",
         "3", "[A]\nx=1\nz=3\n; c\n\n[B]\ny=2\n"},
        {"key added to a section without keys", "[A]\r\n[B]\r\ny=2\r\n", "A", "x", "1",
         "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"section added at the end", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
        {"no final line end: replaced", "[A]\r\nx=1", "A", "x", "22", "[A]\r\nx=22"},
        {"no final line end: key added", "[A]\r\nx=1", "A", "y", "3", "[A]\r\nx=1\r\ny=3"},
        {"no final line end: section added", "[A]\r\nx=1", "B", "y", "3",
         "[A]\r\nx=1\r\n[B]\r\ny=3"},
        {"new file is CR LF", "", "A", "x", "1", "[A]\r\nx=1\r\n"},
        {"lone CR file", "[A]\rx=1\r", "A", "y", "2", "[A]\rx=1\ry=2\r"},
        // A lone CR before a blank LF line would make one line end of the two.
        {"mixed line ends", "[A]\rx=1\n\n", "A", "y", "2", "[A]\rx=1\ny=2\n\n"},
        {"spelling and spacing of the key kept", "[OPTION]\r\nWEEK = 0\r\n", "Option", "Week", "1",
         "[OPTION]\r\nWEEK =1\r\n"},
        {"first of duplicate keys changed", "[A]\nx=1\nx=2\n", "a", "X", "9", "[A]\nx=9\nx=2\n"},
        {"added to the first of repeated sections", "[A]\nx=1\n[B]\n[A]\ny=2\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n[B]\n[A]\ny=2\n"},
        {"trailing blanks written", "[A]\r\n", "A", "x", "30～35 ", gbk("[A]\r\nx=30～35 \r\n")},
        {"keys before the first section untouched", "k=1\r\n", "A", "k", "2",
         "k=1\r\n[A]\r\nk=2\r\n"},
        {"byte order mark kept, UTF-8 written", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "就餐人数", "Int",
         "2", "\xEF\xBB\xBF[A]\r\nx=1\r\n[就餐人数]\r\nInt=2\r\n"},
        {"malformed bytes elsewhere kept", "[A]\r\nj=\xFF\xFE\x81\r\nx=1\r\n", "A", "x", "2",
         "[A]\r\nj=\xFF\xFE\x81\r\nx=2\r\n"},
    };
    for (const auto& c : cases) {
        IniDocument d(c.before);
        // For an existing key only the text after = is replaced: WEEK = 0 becomes WEEK =1, keeping
        // the key's spelling and the blank before =.
        EXPECT_TRUE(d.writeString(u8(c.section), u8(c.key), u8(c.value))) << c.what;
        // Comparing the whole byte content makes any change outside the affected line fail the
        // case.
        EXPECT_EQ(d.bytes(), c.after) << c.what;
        EXPECT_EQ(d.value(u8(c.section), u8(c.key)), u8(c.value)) << c.what;
    }
}

TEST(IniDocument, WritesSectionsAsGbk) {
    IniDocument d;
    ASSERT_TRUE(d.writeInt(u8("就餐人数"), u"Int", 1));
    ASSERT_TRUE(d.writeString(u8("年龄段"), u"Name", u8("18～")));
    // Comparing hex dumps makes a single differing byte easy to read in the failure message.
    EXPECT_EQ(d.bytes().toHex(' '), QByteArray("[\xBE\xCD\xB2\xCD\xC8\xCB\xCA\xFD]\r\nInt=1\r\n"
                                               "[\xC4\xEA\xC1\xE4\xB6\xCE]\r\nName=18\xA1\xAB\r\n")
                                        .toHex(' '));
}

// Refused are text with no GBK form, CR or LF in a value, and names that would parse back as
// something else: ] in a section, = in a key, ; or [ at a key's start, an empty key, and a section
// name with blank edges.
TEST(IniDocument, RefusesWhatTheFileCannotHold) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"no GBK form", "", "A", "k", "汤😀"},
        {"invisible character without GBK form", "", "A", "k", "30～35\u200B"},
        {"line break in value", "", "A", "k", "a\nb"},
        {"CR in value", "", "A", "k", "a\rb"},
        {"] in section", "", "A]", "k", "1"},
        {"= in key", "", "A", "k=j", "1"},
        {"key looks like a comment", "", "A", ";k", "1"},
        {"key looks like a section", "", "A", "[k", "1"},
        {"empty key", "", "A", "", "1"},
        {"blank-edged section", "", " A", "k", "1"},
    };
    for (const auto& c : cases) {
        IniDocument d(c.file);
        EXPECT_FALSE(d.writeString(u8(c.section), u8(c.key), u8(c.value))) << c.what;
        // Each refusal must leave bytes() exactly as it was.
        EXPECT_EQ(d.bytes(), c.file) << c.what;
    }
    // A UTF-8 file can hold what GBK cannot.
    IniDocument utf8(QByteArray("\xEF\xBB\xBF"));
    EXPECT_TRUE(utf8.writeString(u"A", u"k", u8("汤😀")));
    EXPECT_EQ(utf8.value(u"A", u"k"), u8("汤😀"));
    // Only the file's own mark is a byte order mark: names and values may start with U+FEFF.
    const QString section = QStringLiteral("\uFEFFB");
    const QString key = QStringLiteral("\uFEFFk");
    const QString value = QStringLiteral("\uFEFFv");
    EXPECT_TRUE(utf8.writeString(section, key, value));
    EXPECT_EQ(utf8.value(section, key), value);
    // Names that start with U+FEFF keep that character when listed and when looked up again.
    EXPECT_EQ(utf8.sectionNames(), QStringList({u8("A"), section}));
    EXPECT_EQ(utf8.keyNames(section), QStringList({key}));
    // Half of a surrogate pair is no text in either encoding.
    const QString half(QChar(0xD83D));
    // The bytes are kept here so the check below proves that none of the three refused writes
    // changed them.
    const QByteArray written = utf8.bytes();
    EXPECT_FALSE(utf8.writeString(u"A", u"k", half));
    EXPECT_FALSE(utf8.writeString(half, u"k", u"1"));
    EXPECT_FALSE(utf8.writeString(u"A", QStringLiteral("k") + half, u"1"));
    EXPECT_EQ(utf8.bytes(), written);
    // A GBK document refuses a lone surrogate too, and writeNumber refuses an infinite value.
    EXPECT_FALSE(IniDocument().writeString(u"A", u"k", half));
    EXPECT_FALSE(IniDocument().writeNumber(u"A", u"k", std::numeric_limits<double>::infinity()));
}

TEST(IniDocument, NumbersAndBooleansAreWrittenInProgramForm) {
    IniDocument d;
    d.writeNumber(u"A", u"half", 0.5);
    d.writeNumber(u"A", u"whole", 18);
    d.writeBool(u"A", u"yes", true);
    d.writeBool(u"A", u"no", false);
    // 0.5 and 18 are written without trailing zeros or a decimal point, booleans as 1 and 0, each
    // on its own line in call order.
    EXPECT_EQ(d.bytes(), QByteArray("[A]\r\nhalf=0.5\r\nwhole=18\r\nyes=1\r\nno=0\r\n"));
}

TEST(IniDocument, DeletesEveryOccurrenceOfAKey) {
    IniDocument d(QByteArray("[A]\nx=1\ny=2\n[B]\nx=5\n[a]\nX=3"));
    // Matching ignores case, so x goes from [A] and X from the repeated [a], while [B] keeps its
    // x. A second delete finds nothing, returns false and changes no byte.
    EXPECT_TRUE(d.deleteKey(u"A", u"x"));
    EXPECT_EQ(d.bytes(), QByteArray("[A]\ny=2\n[B]\nx=5\n[a]\n"));
    EXPECT_FALSE(d.value(u"A", u"x").has_value());
    EXPECT_FALSE(d.deleteKey(u"A", u"x"));
    EXPECT_EQ(d.bytes(), QByteArray("[A]\ny=2\n[B]\nx=5\n[a]\n"));

    // Between a lone CR and a blank LF line a blank line stays, so the two keep apart.
    IniDocument mixed(QByteArray("[A]\rk=1\n\nz=2\n"));
    EXPECT_TRUE(mixed.deleteKey(u"A", u"k"));
    EXPECT_EQ(mixed.bytes(), QByteArray("[A]\r\r\n\nz=2\n"));
}

TEST(IniDocument, ListsSectionsAndKeysOnce) {
    // Each name is listed once, in its first spelling and order: [a] merges into [A], and X
    // duplicates x. The empty-named [] is not listed.
    const IniDocument d(gbk("[A]\nx=1\nX=2\n[就餐人数]\nInt=1\n[]\nz=0\n[a]\ny=3\n"));
    EXPECT_EQ(d.sectionNames(), QStringList({u8("A"), u8("就餐人数")}));
    EXPECT_EQ(d.keyNames(u"a"), QStringList({u8("x"), u8("y")}));
    EXPECT_TRUE(d.hasSection(u8("就餐人数")));
    EXPECT_FALSE(d.hasSection(u8("汇总人数")));
}

}  // namespace
