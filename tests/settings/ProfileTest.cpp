// The profile keys as one value: what a file without them reads as, the order a write puts them
// in (a new workspace file has its sections in that order), and the weight unit rules.
#include "GbkText.h"
#include "TestFolders.h"
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using settings::IniDocument;
using settings::Profile;
using test::gbk;
using test::u8;

TEST(Profile, MissingKeysReadAsTheirDefaults) {
    const Profile read = Profile::read(IniDocument());
    EXPECT_EQ(read, Profile());
    EXPECT_EQ(read.diners, 1);
    EXPECT_EQ(read.works, 11);
    EXPECT_EQ(read.ageGroup, 111);
    EXPECT_EQ(read.weightUnitName, u8("g"));
    EXPECT_EQ(read.energyUnitName, u8("Kcal"));
    EXPECT_EQ(read.weightAttribute, u8("净重"));
    EXPECT_EQ(read.mealRatios, (settings::MealRatios{u8("25～30"), u8("40"), u8("30～35 ")}));
    EXPECT_EQ(read.referenceMethod, 0);
    EXPECT_TRUE(read.autoReference);
    EXPECT_FALSE(read.weightUnitGiven);
    // Options.ini: the reference method of new workspaces is 2 when missing.
    EXPECT_EQ(Profile::read(IniDocument(), 2).referenceMethod, 2);
}

// Every key into an empty file, and back. The pregnancy keys are written the way round the
// workspaces have always had them.
TEST(Profile, WritesEveryKeyInOneOrderAndReadsItBack) {
    struct Case {
        const char* what;
        const char* lactating;
        const char* stage;
        const char* written;
    } cases[] = {
        {"pregnant", "False", "中期", "[孕妇]\r\nYQ=中期\r\n[乳母]\r\nName=False\r\n"},
        {"lactating", "True", "", "[乳母]\r\nName=True\r\n[孕妇]\r\nYQ=\r\n"},
    };
    for (const Case& c : cases) {
        Profile p;
        p.setWorkspace(3, 10);
        p.diners = 2;
        p.summaryPeople = 4;
        p.ageGroup = 0.5;
        p.ageLabel = u8("0.5～");
        p.sex = u8("女");
        p.labourLevel = u8("中体力");
        p.pregnantBox = settings::kTrueText;
        p.lactating = u8(c.lactating);
        p.pregnancyStage = u8(c.stage);
        p.bodyWeightEvaluation = u8("正常");
        p.height = 162;
        p.bodyWeight = 55.5;
        p.setWeightUnit(3);
        p.setEnergyUnit(1);
        p.weightAttribute = u8("毛重");
        p.mealRatios = {u8("30"), u8("40"), u8("30")};
        p.referenceMethod = 2;
        p.autoReference = false;

        IniDocument d;
        ASSERT_TRUE(p.write(d, Profile::Keys::fromInt(~0u))) << c.what;
        const std::string expect =
            std::string(
                "[NucaOption]\r\nPage=3\r\nalter=1\r\nWorks=10\r\n"
                "[就餐人数]\r\nInt=2\r\n[汇总人数]\r\nHZRS=4\r\n"
                "[年龄段]\r\nInt=0.5\r\nName=0.5～\r\n[性别]\r\nName=女\r\n"
                "[劳动强度]\r\nName=中体力\r\n[孕妇Box]\r\nName=True\r\n") +
            c.written +
            "[体重评价]\r\nName=正常\r\n[身高]\r\nInt=162\r\n[体重]\r\nInt=55.5\r\n"
            "[重量单位]\r\nInt=3\r\nName=斤\r\n[能量单位]\r\nInt=1\r\nName=kJ\r\n"
            "[重量属性]\r\nName=毛重\r\n"
            "[三餐能量比]\r\nEditBF=30\r\nEditLC=40\r\nEditSP=30\r\n"
            "[参考摄入量方式]\r\nInt=2\r\n[Option]\r\nAutoRNI=0\r\n";
        EXPECT_EQ(d.bytes(), gbk(expect.c_str())) << c.what;

        Profile back = Profile::read(d);
        EXPECT_TRUE(back.energyUnitNamed);
        EXPECT_TRUE(back.weightUnitGiven);
        back.energyUnitNamed = back.weightUnitGiven = false;
        EXPECT_EQ(back, p) << c.what;
    }
}

// A write is all or nothing for the file: one key the file cannot hold leaves it unchanged.
TEST(Profile, AFileTakesAllChosenKeysOrNone) {
    test::TempProgramFolder tmp;
    settings::ProfileFile file(tmp.writeFile(QStringLiteral("Nuca0.ini"), "[A]\r\nk=1\r\n"), 0);
    Profile p;
    p.diners = 3;
    p.sex = QStringLiteral("女\U0001F600");  // no GBK form
    EXPECT_FALSE(file.write(p, Profile::Key::Diners | Profile::Key::Sex));
    EXPECT_EQ(tmp.readFile(QStringLiteral("Nuca0.ini")), QByteArray("[A]\r\nk=1\r\n"));
    ASSERT_TRUE(file.write(p, Profile::Key::Diners));
    EXPECT_EQ(file.read().diners, 3);
}

// The unit shown (the stored name, even an empty one) and the unit rows are computed in (a name
// that is not empty, else the index; none at all means the workspace has no settings yet).
TEST(Profile, WeightUnitShownAndComputed) {
    struct Case {
        const char* file;
        const char* shown;
        std::optional<const char*> computed;
    } cases[] = {
        {"", "g", std::nullopt},
        {"[重量单位]\r\nInt=1\r\n", "kg", "kg"},
        {"[重量单位]\r\nName=两\r\n", "两", "两"},
        {"[重量单位]\r\nName=\r\nInt=3\r\n", "", "斤"},
        {"[重量单位]\r\nName=\r\n", "", std::nullopt},
        {"[重量单位]\r\nName=盎司\r\nInt=0\r\n", "盎司", "盎司"},
        {"[重量单位]\r\nInt=x\r\n", "g", "g"},
    };
    for (const Case& c : cases) {
        const Profile p = Profile::read(IniDocument(gbk(c.file)));
        EXPECT_EQ(p.weightUnitName, u8(c.shown)) << c.file;
        EXPECT_EQ(p.computedWeightUnit(),
                  c.computed ? std::optional(u8(*c.computed)) : std::nullopt)
            << c.file;
    }
}

}  // namespace
