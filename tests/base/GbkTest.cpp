#include "base/Gbk.h"

#include <gtest/gtest.h>

namespace {

TEST(Gbk, EncodesChineseAsTwoBytesAndAsciiAsOne) {
    struct Case {
        const char* utf8;
        qsizetype bytes;
    } cases[] = {
        {"", 0}, {"abc", 3}, {"馒头", 4}, {"18～", 4}, {"O'Brien's 汤", 12}, {"—", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::gbkLength(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
    }
    EXPECT_EQ(base::encodeGbk(QStringLiteral("馒头"))->toHex(), QByteArray("c2f8cdb7"));
}

// The length is looked up character by character: for every character of the basic plane, alone
// and between others, it must be what the encoder makes of the whole text.
TEST(Gbk, LengthIsTheEncodedLengthForEveryCharacter) {
    QString mixed;
    for (char32_t u = 0x80; u < 0x10000; ++u) {
        if (QChar::isSurrogate(u))
            continue;
        const QString alone = QString(QChar(char16_t(u)));
        const std::optional<QByteArray> bytes = base::encodeGbk(alone);
        ASSERT_EQ(base::gbkLength(alone), bytes ? bytes->size() : -1)
            << "U+" << std::hex << unsigned(u);
        const QString between = QStringLiteral("馒") + alone + QStringLiteral("a头");
        const std::optional<QByteArray> all = base::encodeGbk(between);
        ASSERT_EQ(base::gbkLength(between), all ? all->size() : -1)
            << "U+" << std::hex << unsigned(u);
        // From UTF-8 the same, but for the characters it leaves to the encoder.
        const bool toEncoder = u == 0xFEFF || QChar::isNonCharacter(u);
        ASSERT_EQ(base::gbkLengthOfUtf8(between.toUtf8()),
                  toEncoder ? -1 : base::gbkLength(between))
            << "U+" << std::hex << unsigned(u);
        if (bytes)
            mixed += alone;
    }
    EXPECT_EQ(base::gbkLength(mixed), base::encodeGbk(mixed)->size());
}

// Bytes that are not UTF-8 as the program writes it have no length.
TEST(Gbk, LengthOfUtf8RefusesMalformedBytes) {
    const char* cases[] = {
        "\x80",              // a continuation byte alone
        "a\xE9\xA6",         // cut short
        "\xC0\x80",          // an overlong NUL
        "\xE0\x80\x80",      // overlong
        "\xED\xA0\x80",      // half a surrogate pair
        "\xF0\x9F\x98\x80",  // beyond the basic plane (no GBK form)
        "\xFF",
    };
    for (const char* c : cases) EXPECT_EQ(base::gbkLengthOfUtf8(QByteArrayView(c)), -1) << c;
    EXPECT_EQ(base::gbkLengthOfUtf8(QByteArrayView("O'Brien's \xE6\xB1\xA4")), 12);
    EXPECT_EQ(base::gbkLengthOfUtf8(QByteArrayView("")), 0);
}

TEST(Gbk, RefusesCharactersWithoutGbkForm) {
    // Invisible characters are refused too, not left out: a name stored without its zero-width
    // space would no longer be the name typed.
    const char16_t* cases[] = {
        u"汤😀",
        u"😀",
        u"\u0e01" /* Thai */,
        u"a\u200Bb" /* zero-width space */,
        u"\uFEFF馒头" /* byte order mark */,
        u"a\u00ADb" /* soft hyphen */,
        u"a\u200Db" /* joiner */,
        u"a\xD83D" /* half a surrogate pair */,
    };
    for (const char16_t* c : cases) {
        const QString text = QStringView(c).toString();
        const std::string what = text.toStdString();
        EXPECT_FALSE(base::encodeGbk(text).has_value()) << what;
        EXPECT_EQ(base::gbkLength(text), -1) << what;
        EXPECT_FALSE(base::isGbkEncodable(text)) << what;
        // A refusal does not stick to the texts that follow.
        EXPECT_EQ(base::encodeGbk(QStringLiteral("馒头?")), QByteArray("\xC2\xF8\xCD\xB7?"))
            << what;
    }
}

TEST(Gbk, RoundTripsAndFlagsMalformedBytes) {
    bool ok = false;
    EXPECT_EQ(base::fromGbk(QByteArray::fromHex("c2f8cdb7"), &ok), QString::fromUtf8("馒头"));
    EXPECT_TRUE(ok);

    struct Bad {
        const char* hex;
        const char* expectUtf8;
    } bad[] = {
        {"c2f8c2", "馒\xEF\xBF\xBD"},  // lone lead byte at the end
        {"61c220", "a\xEF\xBF\xBD "},  // trail byte out of range
        {"ff41",
         "\xEF\xBF\xBD"
         "A"},  // 0xFF is never a lead byte
    };
    for (const auto& b : bad) {
        ok = true;
        EXPECT_EQ(base::fromGbk(QByteArray::fromHex(b.hex), &ok), QString::fromUtf8(b.expectUtf8))
            << b.hex;
        EXPECT_FALSE(ok) << b.hex;
    }
}

}  // namespace
