/*
 * Tests how a numbered workspace settings file under Working/ is filled and read.
 * initialiseWorkspace copies the profile sections of Options.ini into the file and returns the
 * texts for panels, column titles and meal ratios. loadWorkspaceTexts builds the same texts from a
 * file already there, and fills an unset reference method from Options or its default. Files are
 * written and compared as GBK bytes through test::gbk, texts as QString through u8.
 */
#include "GbkText.h"
#include "TestFolders.h"
#include "settings/WorkspaceTexts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

using settings::MealRatios;
using settings::Options;
using settings::WorkspaceSettingsFile;
using test::gbk;
using test::u8;

const base::names::Mode kCalc = base::names::Mode::Calculation;

// A program folder with Working/ and an Options.ini holding the given profile sections.
class WorkspaceTextsTest : public testing::Test {
  protected:
    // Working/ must exist for the workspace file to be written; one test deletes it to see the
    // write fail.
    void SetUp() override { QDir(tmp.root()).mkpath(QStringLiteral("Working")); }

    void writeOptions(const char* profile) {
        tmp.writeFile(QStringLiteral("Options.ini"), gbk("[Option]\r\nWeek=0\r\n") + gbk(profile));
    }
    // Reads Working/NucaN.ini as raw bytes, so comparisons check section order, key order and CRLF
    // line ends exactly.
    QByteArray workspaceFile(int n) const {
        return tmp.readFile(QStringLiteral("Working/Nuca") + QString::number(n) +
                            QStringLiteral(".ini"));
    }

    test::TempProgramFolder tmp;
};

const char* const kProfileStart =
    "[就餐人数]\r\nInt=2\r\n[性别]\r\nName=女\r\n[年龄段]\r\nInt=18\r\nName=18～\r\n"
    "[劳动强度]\r\nName=轻体力\r\n";
// EditSP keeps two trailing spaces, which carry through to the file and the texts.
const char* const kProfileEnd =
    "[重量单位]\r\nName=kg\r\nInt=1\r\n[能量单位]\r\nName=kJ\r\nInt=1\r\n"
    "[重量属性]\r\nInt=1\r\nName=毛重\r\n"
    "[三餐能量比]\r\nEditBF=25～30\r\nEditLC=40\r\nEditSP=30～35  \r\n"
    "[参考摄入量方式]\r\nInt=1\r\n";

TEST_F(WorkspaceTextsTest, CopiesTheProfileOfOptions) {
    // The cases differ only in the pregnancy sections. When the box is False, only the box section
    // is written. When lactating, the lactating section comes before the pregnancy one and YQ is
    // left empty. A missing lactating section is written as Name=False.
    struct Case {
        const char* what;
        const char* pregnancy;  // the pregnancy sections of Options.ini
        const char* written;    // what the workspace gets for them
    } cases[] = {
        {"ordinary", "[孕妇Box]\r\nName=False\r\n[孕妇]\r\nYQ=早期\r\n[乳母]\r\nName=False\r\n",
         "[孕妇Box]\r\nName=False\r\n"},
        {"pregnant", "[孕妇Box]\r\nName=True\r\n[孕妇]\r\nYQ=中期\r\n[乳母]\r\nName=False\r\n",
         "[孕妇Box]\r\nName=True\r\n[孕妇]\r\nYQ=中期\r\n[乳母]\r\nName=False\r\n"},
        {"lactating", "[孕妇Box]\r\nName=True\r\n[孕妇]\r\nYQ=早期\r\n[乳母]\r\nName=True\r\n",
         "[孕妇Box]\r\nName=True\r\n[乳母]\r\nName=True\r\n[孕妇]\r\nYQ=\r\n"},
        {"pregnant, lactating key missing", "[孕妇Box]\r\nName=True\r\n[孕妇]\r\nYQ=晚期\r\n",
         "[孕妇Box]\r\nName=True\r\n[孕妇]\r\nYQ=晚期\r\n[乳母]\r\nName=False\r\n"},
    };
    for (const auto& c : cases) {
        writeOptions((std::string(kProfileStart) + c.pregnancy + kProfileEnd).c_str());
        // Removed before each case so the file written reflects only that case's Options.
        QFile::remove(tmp.path(QStringLiteral("Working/Nuca3.ini")));
        auto ws = WorkspaceSettingsFile::ofWorkspace(tmp.folder(), kCalc, 3);
        const auto texts = settings::initialiseWorkspace(Options(tmp.folder()), ws, 3);
        EXPECT_TRUE(texts.written) << c.what;
        // The file differs from Options in order and content: a NucaOption section leads, with the
        // workspace number as Page. The age group precedes sex, the unit sections list Int before
        // Name, and the weight attribute keeps only its Name.
        const std::string expect =
            std::string(
                "[NucaOption]\r\nPage=3\r\nalter=1\r\nWorks=10\r\n"
                "[就餐人数]\r\nInt=2\r\n[年龄段]\r\nInt=18\r\nName=18～\r\n"
                "[性别]\r\nName=女\r\n[劳动强度]\r\nName=轻体力\r\n") +
            c.written +
            "[重量单位]\r\nInt=1\r\nName=kg\r\n[能量单位]\r\nInt=1\r\nName=kJ\r\n"
            "[重量属性]\r\nName=毛重\r\n"
            "[三餐能量比]\r\nEditBF=25～30\r\nEditLC=40\r\nEditSP=30～35  \r\n"
            "[参考摄入量方式]\r\nInt=1\r\n";
        EXPECT_EQ(workspaceFile(3), gbk(expect.c_str())) << c.what;

        EXPECT_EQ(texts.weightAttributePanel, u8(" 重量属性: 毛重"));
        EXPECT_EQ(texts.peoplePanel, u8(" 就餐人数: 2"));
        EXPECT_EQ(texts.amountColumnTitle, u8("用量(kg)"));
        EXPECT_EQ(texts.energyColumnTitle, u8("能量(kJ)"));
        EXPECT_EQ(texts.energyCaption, u8("能 量 (kJ)"));
        EXPECT_EQ(texts.energyCaptionTight, u8("能 量(kJ)"));
        // Each ratio text is the stored value plus " ％", keeping its trailing spaces: "30～35  "
        // becomes "30～35   ％" with three spaces.
        EXPECT_EQ(texts.mealRatioTexts,
                  (MealRatios{u8("25～30 ％"), u8("40 ％"), u8("30～35   ％")}));
        EXPECT_TRUE(texts.saveModePanel.isEmpty());
    }
}

TEST_F(WorkspaceTextsTest, WithoutOptionsTheWorkspaceGetsTheDefaults) {
    // No Options.ini exists here, only Working/, so every value comes from the defaults.
    auto ws = WorkspaceSettingsFile::ofWorkspace(tmp.folder(), kCalc, 0);
    const auto texts = settings::initialiseWorkspace(Options(tmp.folder()), ws, 0);
    ASSERT_TRUE(texts.written);
    EXPECT_EQ(ws.diners(), 1);
    EXPECT_EQ(ws.read().ageGroup, 111);
    EXPECT_EQ(ws.weightUnitName(), u8("g"));
    EXPECT_EQ(ws.energyUnitName(), u8("Kcal"));
    EXPECT_EQ(ws.weightAttribute(), u8("净重"));
    EXPECT_EQ(ws.referenceMethod(), 2);
    EXPECT_EQ(ws.read().mealRatios, (MealRatios{u8("25～30"), u8("40"), u8("30～35 ")}));
    EXPECT_EQ(texts.amountColumnTitle, u8("用量(g)"));
    EXPECT_EQ(texts.energyCaption, u8("能 量 (Kcal)"));
    EXPECT_EQ(texts.weightAttributePanel, u8(" 重量属性: 净重"));
}

TEST_F(WorkspaceTextsTest, CopiesDecimalAgesAndTheShownMealRatios) {
    writeOptions("[年龄段]\r\nInt=0.5\r\nName=0.5～\r\n[输入方式]\r\nName=毛重\r\n");
    auto ws = WorkspaceSettingsFile::ofWorkspace(tmp.folder(), kCalc, 1);
    // Ratios passed in take the place of those in Options: stored as given in the file, and with "
    // ％" added in the texts.
    const MealRatios shown{u8("30"), u8("40"), u8("30")};
    const auto texts = settings::initialiseWorkspace(Options(tmp.folder()), ws, 1, shown);
    // A decimal age group reads back as 0.5, not cut to a whole number.
    EXPECT_EQ(ws.read().ageGroup, 0.5);
    EXPECT_EQ(ws.read().mealRatios, shown);
    EXPECT_EQ(texts.mealRatioTexts, (MealRatios{u8("30 ％"), u8("40 ％"), u8("30 ％")}));
    // Written under the current key, from the older one.
    EXPECT_EQ(ws.ini().readString(u8("重量属性"), u"Name", QString()), u8("毛重"));
}

TEST_F(WorkspaceTextsTest, AWorkspaceThatCannotBeWrittenStillGetsItsTexts) {
    // With Working/ gone the file cannot be created: written is false, yet the texts are still
    // derived from defaults, one diner.
    QDir(tmp.path(QStringLiteral("Working"))).removeRecursively();
    auto ws = WorkspaceSettingsFile::ofWorkspace(tmp.folder(), kCalc, 2);
    const auto texts = settings::initialiseWorkspace(Options(tmp.folder()), ws, 2);
    EXPECT_FALSE(texts.written);
    EXPECT_FALSE(ws.exists());
    EXPECT_EQ(texts.peoplePanel, u8(" 就餐人数: 1"));
}

TEST_F(WorkspaceTextsTest, LoadsTheTextsOfAWorkspace) {
    // Without a file, panels show only their labels, the amount title is empty, and the save-mode
    // and file-path panels get labels. With zero diners the people panel shows its label only. For
    // the summary tab the people panel shows the HZRS count, or only the label when it is -1. An
    // old file's 输入方式 supplies the weight attribute.
    struct Case {
        const char* what;
        const char* file;  // nullptr: no settings file
        bool summaryTab;
        const char* people;
        const char* weightAttribute;
        const char* amountTitle;
    } cases[] = {
        {"no file", nullptr, false, " 就餐人数:", " 重量属性:", ""},
        {"day", "[就餐人数]\r\nInt=3\r\n[重量单位]\r\nInt=2\r\nName=两\r\n", false, " 就餐人数: 3",
         " 重量属性: 净重", "用量(两)"},
        {"no diners", "[就餐人数]\r\nInt=0\r\n", false, " 就餐人数:", " 重量属性: 净重", "用量(g)"},
        {"summary", "[就餐人数]\r\nInt=3\r\n[汇总人数]\r\nHZRS=4\r\n", true, " 汇总人数: 4",
         " 重量属性: 净重", "用量(g)"},
        {"summary, nobody", "[汇总人数]\r\nHZRS=-1\r\n", true, " 汇总人数:", " 重量属性: 净重",
         "用量(g)"},
        {"old version", "[输入方式]\r\nName=毛重\r\n", false, " 就餐人数: 1", " 重量属性: 毛重",
         "用量(g)"},
    };
    for (const auto& c : cases) {
        // Each case starts with no file, and the no-file case checks that loading creates none.
        QFile::remove(tmp.path(QStringLiteral("Working/Nuca4.ini")));
        if (c.file)
            tmp.writeFile(QStringLiteral("Working/Nuca4.ini"), gbk(c.file));
        auto ws = WorkspaceSettingsFile::ofWorkspace(tmp.folder(), kCalc, 4);
        const auto texts = settings::loadWorkspaceTexts(Options(tmp.folder()), ws, c.summaryTab);
        EXPECT_EQ(texts.peoplePanel, u8(c.people)) << c.what;
        EXPECT_EQ(texts.weightAttributePanel, u8(c.weightAttribute)) << c.what;
        EXPECT_EQ(texts.amountColumnTitle, u8(c.amountTitle)) << c.what;
        if (c.file) {
            // These files hold no meal ratios, so the defaults appear: "30～35 " plus " ％" gives
            // two spaces.
            EXPECT_EQ(texts.mealRatioTexts,
                      (MealRatios{u8("25～30 ％"), u8("40 ％"), u8("30～35  ％")}))
                << c.what;
            EXPECT_EQ(texts.saveModePanel, QString()) << c.what;
        } else {
            EXPECT_EQ(texts.saveModePanel, u8(" 保存模式:"));
            EXPECT_EQ(texts.filePathPanel, u8(" 文件路径:"));
            EXPECT_FALSE(ws.exists());
        }
    }
}

TEST_F(WorkspaceTextsTest, LoadingGivesAnUnsetReferenceMethodTheOneOfOptions) {
    // With Options empty the result is 2; a workspace value of 0 counts as unset and takes the 1
    // of Options; 4 is kept.
    struct Case {
        const char* options;
        const char* workspace;
        int expect;
    } cases[] = {
        {"", "[就餐人数]\r\nInt=1\r\n", 2},
        {"[参考摄入量方式]\r\nInt=1\r\n", "[参考摄入量方式]\r\nInt=0\r\n", 1},
        {"[参考摄入量方式]\r\nInt=1\r\n", "[参考摄入量方式]\r\nInt=4\r\n", 4},
    };
    for (const auto& c : cases) {
        writeOptions(c.options);
        tmp.writeFile(QStringLiteral("Working/Nuca5.ini"), gbk(c.workspace));
        auto ws = WorkspaceSettingsFile::ofWorkspace(tmp.folder(), kCalc, 5);
        settings::loadWorkspaceTexts(Options(tmp.folder()), ws, false);
        // A fresh WorkspaceSettingsFile on the same path reads what loadWorkspaceTexts stored.
        EXPECT_EQ(WorkspaceSettingsFile(ws.path()).referenceMethod(), c.expect) << c.workspace;
    }
}

}  // namespace
