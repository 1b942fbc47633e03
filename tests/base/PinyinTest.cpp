/*
 * Checks pinyin initials looked up from a character's two-byte GB2312 code, and the matching of
 * typed initials against a name split into two-byte GBK units.
 */
#include "base/Pinyin.h"

#include <gtest/gtest.h>

namespace {

// At the boundaries, 0xB0C4 is the last code read as A and 0xB0C5 the first B. Codes below 0xB0A1
// or above 0xD7F9, symbols and ASCII pairs have no initial and give 0.
TEST(Pinyin, InitialsFollowTheGb2312Ranges) {
    struct Case {
        unsigned code;
        char letter;
    } cases[] = {
        {0xB0A1, 'A'}, {0xB0C4, 'A'}, {0xB0C5, 'B'}, {0xB6E9, 'D'}, {0xB6EA, 'E'}, {0xC5B6, 'O'},
        {0xC5BD, 'O'}, {0xC5BE, 'P'}, {0xD1A6, 'X'}, {0xD1A7, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
        {0xD7F9, 'Z'}, {0xB0A0, 0},   {0xD7FA, 0},   {0xD8A1, 0},   {0xA1A1, 0},   {0x4141, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::pinyinInitial(c.code), c.letter) << std::hex << c.code;
    EXPECT_EQ(base::pinyinInitial(QChar(0x9992)), 'M');  // 馒
    EXPECT_EQ(base::pinyinInitial(QChar(0x859B)), 'X');  // 薛
    EXPECT_EQ(base::pinyinInitial(QChar('a')), 0);
}

// Letters match in either case, and ? matches any one unit. The typed text may stop short of the
// name but not run past it, and empty typing matches nothing.
TEST(Pinyin, TypedInitialsMatchTwoByteUnits) {
    const QString mantou = QString::fromUtf8("馒头");
    struct Case {
        const char* typed;
        const char* name;
        bool match;
    } cases[] = {
        {"MT", "馒头", true},
        {"mt", "馒头", true},
        {"M?", "馒头", true},
        {"M", "馒头", true},
        {"??", "馒头", true},
        {"MX", "馒头", false},
        {"MTX", "馒头", false},
        {"???", "馒头", false},
        {"", "馒头", false},
        {"X", "学生餐", true},
        {"XSC", "学生餐", true},
        // ASCII in a name shifts the two-byte units: "AD" is one unit without an initial.
        {"?G", "AD钙奶", true},
        {"A", "AD钙奶", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::matchesInitials(QString::fromUtf8(c.typed), QString::fromUtf8(c.name)),
                  c.match)
            << c.typed << " / " << c.name;
    }
    EXPECT_TRUE(base::matchesInitials(QStringLiteral("MT"), mantou));
}

}  // namespace
