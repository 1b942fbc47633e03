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
