#include "update/BuildNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(BuildNumberTest, FromTheVersionParts) {
    struct Case {
        const char* version;
        const char* build;
        const char* text;
    };
    const Case cases[] = {
        {"2.7.0.8", "27008", "V2.70.08"},
        // Two-digit build part: digits 4 and 5 as they are.
        {"2.7.0.12", "27012", "V2.70.12"},
        // The digits are cut by position, not by part: 2.10.0.8 is "21008".
        {"2.10.0.8", "21008", "V2.10.08"},
        // One digit left after the third: it is padded, whatever part it came from.
        {"3.0.1.0", "30100", "V3.01.00"},
        {"3.0.0.10", "30010", "V3.00.10"},
        // Unreadable versions: no build number, the text before it is known.
        {"2.7.0", "", "V2.70"},
        {"2.7.0.x", "", "V2.70"},
        {"2.7..8", "", "V2.70"},
        {"2.-7.0.8", "", "V2.70"},
        {"", "", "V2.70"},
    };
    for (const Case& c : cases) {
        const update::ProgramVersion v = update::programVersion(QString::fromUtf8(c.version));
        EXPECT_EQ(v.build, QString::fromUtf8(c.build)) << c.version;
        EXPECT_EQ(v.text, QString::fromUtf8(c.text)) << c.version;
        EXPECT_EQ(v.number().has_value(), *c.build != '\0') << c.version;
    }
}

TEST(BuildNumberTest, ThisProgramIsBuild27008) {
    const update::ProgramVersion v = update::currentVersion();
    EXPECT_EQ(v.number(), 27008);
    EXPECT_EQ(v.text, QStringLiteral("V2.70.08"));
}

}  // namespace
