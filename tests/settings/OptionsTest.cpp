/*
 * Checks Options, which reads and writes Options.ini in a program folder, and
 * WorkspaceSettingsFile, which reads one workspace's ini file. The cases cover the defaults a
 * missing file gives, the values in the installed file, and finding the file whatever its letter
 * case. They also cover per-workspace change and ask flags with their never-set value, mode
 * following the reference method, the Works key, the weight attribute fallback, decimal age groups
 * and unit names.
 */
#include "GbkText.h"
#include "TestFolders.h"
#include "settings/Options.h"
#include "settings/WorkspaceSettingsFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using settings::Options;
using settings::SaveMode;
using settings::WindowGeometry;
using settings::WorkspaceSettingsFile;
using test::gbk;
using test::u8;

TEST(Options, MissingFileGivesTheDefaults) {
    test::TempProgramFolder tmp;
    // Building Options on an empty folder does not create the file, so every value below is a
    // fallback.
    const Options options(tmp.folder());
    ASSERT_FALSE(options.exists());

    EXPECT_EQ(options.mode(), base::names::Mode::Calculation);
    EXPECT_EQ(options.referenceMethod(), 2);
    EXPECT_EQ(options.saveMode(), SaveMode::Day);
    EXPECT_EQ(options.saveModeText(), u8("保存模式: 当日数据"));
    const auto defaults = options.defaults();
    EXPECT_EQ(defaults.diners(), 1);
    EXPECT_EQ(defaults.weightUnitName(), u8("g"));
    EXPECT_EQ(defaults.energyUnitName(), u8("Kcal"));
    EXPECT_EQ(defaults.weightAttribute(), u8("净重"));
    EXPECT_EQ(defaults.read().ageGroup, 111);
    // The built-in third meal ratio keeps one trailing blank.
    EXPECT_EQ(defaults.read().mealRatios,
              (settings::MealRatios{u8("25～30"), u8("40"), u8("30～35 ")}));
    // Not restored: the window opens centred at its default size.
    EXPECT_FALSE(options.restoresWindow());
    EXPECT_EQ(options.windowGeometry(), (WindowGeometry{1, 1, 973, 730}));
    EXPECT_EQ(options.splitter(), 236);
    EXPECT_TRUE(options.asksSettingsForNewWorkspace());
    EXPECT_TRUE(options.dishMode());
    EXPECT_TRUE(options.immediateDishEntry());
    EXPECT_TRUE(options.autoReferenceIntake());
    EXPECT_FALSE(options.autoUpdate());
    EXPECT_TRUE(options.foodColumnVisible(9));
    EXPECT_FALSE(options.gridFix());
    EXPECT_EQ(options.cardFontSize1(), 36);
    EXPECT_EQ(options.defaultDishTotal(), 100);
    EXPECT_EQ(options.footerMode(), 1);
}

// The Options.ini a fresh installation starts with, as the build stages it.
TEST(Options, ReadsTheInstalledFile) {
    // NUCA_PROGRAM_DIR is where the build stages program data. Without the program_data target the
    // file is absent and the test stops here.
    QFile staged(QStringLiteral(NUCA_PROGRAM_DIR "/Options.ini"));
    ASSERT_TRUE(staged.open(QIODevice::ReadOnly)) << "build the program_data target";
    const QByteArray bytes = staged.readAll();
    // Finding this run of GBK bytes with CR LF shows the staged copy keeps the file's encoding and
    // line ends.
    EXPECT_TRUE(bytes.contains(gbk("\r\n[就餐人数]\r\nInt=1\r\n")));

    test::TempProgramFolder tmp;
    // A copy in a temporary folder lets Options read it as an installation would, without touching
    // the staged file.
    tmp.writeFile(QStringLiteral("Options.ini"), bytes);
    const Options options(tmp.folder());
    const settings::Profile defaults = options.defaults().read();
    // The file's third ratio ends in two blanks, one more than the built-in default.
    EXPECT_EQ(defaults.mealRatios, (settings::MealRatios{u8("25～30"), u8("40"), u8("30～35  ")}));
    EXPECT_EQ(defaults.ageGroup, 18);
    EXPECT_EQ(defaults.ageLabel, u8("18～"));
    EXPECT_EQ(defaults.sex, u8("女"));
    EXPECT_EQ(defaults.labourLevel, u8("轻体力"));
    EXPECT_FALSE(defaults.pregnantOrLactating());
    EXPECT_EQ(defaults.pregnancyStage, u8("早期"));
    EXPECT_EQ(defaults.weightAttribute, u8("净重"));
    EXPECT_EQ(options.referenceMethod(), 2);
    EXPECT_EQ(options.windowGeometry(), (WindowGeometry{87, 65, 1150, 850}));
    EXPECT_EQ(options.splitter(), 290);
    EXPECT_TRUE(options.checksMeals());
    EXPECT_TRUE(options.autoUpdate());
    EXPECT_FALSE(options.immediateDishEntry());
    EXPECT_EQ(options.changeFlag(Options::kWeek), 0);
    EXPECT_EQ(options.askFlag(Options::kWeek), 1);
    EXPECT_TRUE(options.foodColumnVisible(1));
    EXPECT_FALSE(options.foodColumnVisible(9));
    EXPECT_FALSE(options.foodColumnVisible(28));
    EXPECT_EQ(options.foodSourceShare(2), (settings::FoodSourceShare{95, 5}));
    EXPECT_EQ(options.foodSourceShare(7), (settings::FoodSourceShare{17, 83}));
}

// Installations copied from elsewhere may spell the file in other case.
TEST(Options, FindsTheFileInAnyCase) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("OPTIONS.INI"), "[Windows]\r\nSplitter=300\r\n");
    // Options finds the existing OPTIONS.INI, and its writes go back to that file instead of
    // creating Options.ini.
    Options options(tmp.folder());
    EXPECT_EQ(options.splitter(), 300);
    ASSERT_TRUE(options.setSplitter(310));
    EXPECT_EQ(tmp.readFile(QStringLiteral("OPTIONS.INI")),
              QByteArray("[Windows]\r\nSplitter=310\r\n"));
    EXPECT_FALSE(QFile::exists(tmp.path(QStringLiteral("Options.ini"))));
}

TEST(Options, FlagsThatWereNeverSet) {
    test::TempProgramFolder tmp;
    // Only workspace 2 has flags: SaveAlter2=1 makes it changed and Dialog2=0 makes it not ask.
    tmp.writeFile(QStringLiteral("Options.ini"), "[NucaOption]\r\nSaveAlter2=1\r\nDialog2=0\r\n");
    const Options options(tmp.folder());
    // For workspace 3 both flags read as kNeverSet, which isChanged treats as unchanged and
    // asksForFileName as asking.
    EXPECT_EQ(options.changeFlag(3), Options::kNeverSet);
    EXPECT_FALSE(options.isChanged(3));
    EXPECT_EQ(options.askFlag(3), Options::kNeverSet);
    EXPECT_TRUE(options.asksForFileName(3));
    EXPECT_TRUE(options.isChanged(2));
    EXPECT_FALSE(options.asksForFileName(2));
}

TEST(Options, MarkChangedFollowsTheSaveMode) {
    test::TempProgramFolder tmp;
    Options options(tmp.folder());
    // In day mode markChanged sets the numbered workspace's flag.
    ASSERT_TRUE(options.markChanged(3));
    EXPECT_EQ(options.changeFlag(3), 1);
    EXPECT_EQ(options.changeFlag(Options::kWeek), Options::kNeverSet);

    ASSERT_TRUE(options.setSaveMode(SaveMode::Week));
    EXPECT_EQ(options.saveModeText(), u8("保存模式: 一周数据"));
    // In week mode it sets the week flag instead and leaves the numbered one unset.
    ASSERT_TRUE(options.markChanged(5));
    EXPECT_EQ(options.changeFlag(Options::kWeek), 1);
    EXPECT_EQ(options.changeFlag(5), Options::kNeverSet);
}

TEST(Options, ClearingTheWorkspacesResetsEveryFlag) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("Options.ini"),
                  "[NucaOption]\r\nSaveAlter3=1\r\nDialog3=0\r\nFielpath=/docs\r\n[Option]\r\n"
                  "Week=1\r\n");
    Options options(tmp.folder());
    // Change 0 and ask 1 are written for workspaces 0 to 7 and for the week, even where none was
    // set. Workspace 8 stays untouched, and so do unrelated keys such as Fielpath.
    ASSERT_TRUE(options.resetWorkspaceFlags());
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, Options::kWeek}) {
        EXPECT_EQ(options.changeFlag(n), 0) << n;
        EXPECT_EQ(options.askFlag(n), 1) << n;
    }
    EXPECT_EQ(options.askFlag(8), Options::kNeverSet);
    EXPECT_EQ(options.documentFolder(), u8("/docs"));
    // Week under [Option] is separate from the week flags, so weekChanged stays true while
    // changeFlag(kWeek) reads 0.
    EXPECT_TRUE(options.weekChanged());
}

TEST(Options, LabelModeFollowsTheReferenceMethod) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("Options.ini"), gbk("[参考摄入量方式]\r\nInt=3\r\n"));
    Options options(tmp.folder());
    // A stored method of 3 gives Label mode. Setting 1 switches mode() back, so the mode follows
    // whatever method is stored.
    EXPECT_EQ(options.mode(), base::names::Mode::Label);
    ASSERT_TRUE(options.setReferenceMethod(1));
    EXPECT_EQ(options.mode(), base::names::Mode::Calculation);
}

TEST(WorkspaceSettingsFile, WorksTellsADayFromASummary) {
    struct Case {
        QByteArray file;
        bool day;
        int days;
    } cases[] = {
        {"[NucaOption]\r\nWorks=10\r\n", true, 0}, {"[NucaOption]\r\nWorks=3\r\n", false, 3},
        {"[NucaOption]\r\nWorks=9\r\n", false, 9}, {"[NucaOption]\r\nPage=0\r\n", true, 0},
        {"[NucaOption]\r\nWorks=x\r\n", true, 0},
    };
    // Works=10 reads as a day with no summary days, and 3 or 9 as a summary over that many days. A
    // missing or non-numeric Works reads as a day.
    for (const auto& c : cases) {
        test::TempProgramFolder tmp;
        const WorkspaceSettingsFile ws(tmp.writeFile(QStringLiteral("Temp_/Nuca.ini"), c.file));
        EXPECT_EQ(ws.isDay(), c.day) << c.file.constData();
        EXPECT_EQ(ws.summaryDays(), c.days) << c.file.constData();
    }
}

TEST(WorkspaceSettingsFile, WeightAttributeFallsBackToTheOlderKey) {
    struct Case {
        const char* file;
        const char* expect;
    } cases[] = {
        {"[输入方式]\r\nName=毛重\r\n", "毛重"},
        {"[重量属性]\r\nName=\r\n[输入方式]\r\nName=毛重\r\n", "毛重"},
        {"[重量属性]\r\nName=净重\r\n[输入方式]\r\nName=毛重\r\n", "净重"},
        {"[重量属性]\r\nInt=1\r\n", "净重"},
    };
    // [重量属性] Name wins when it is not empty. Otherwise [输入方式] Name is used, and failing that 净重.
    // An Int key under [重量属性] does not count.
    for (const auto& c : cases) {
        test::TempProgramFolder tmp;
        const WorkspaceSettingsFile ws(
            tmp.writeFile(QStringLiteral("Working/Nuca0.ini"), gbk(c.file)));
        EXPECT_EQ(ws.weightAttribute(), u8(c.expect)) << c.file;
    }
}

// Infants' age groups start at half a year; read as an integer they would become 111.
TEST(WorkspaceSettingsFile, AgeGroupKeepsDecimals) {
    test::TempProgramFolder tmp;
    WorkspaceSettingsFile ws(tmp.path(QStringLiteral("Nuca0.ini")));
    ASSERT_TRUE(ws.setAgeGroup(0.5, u8("0.5～")));
    EXPECT_EQ(ws.read().ageGroup, 0.5);
    EXPECT_EQ(ws.read().ageLabel, u8("0.5～"));
    // A new file gets Int=0.5 and the label under Name in one section, in GBK with CR LF.
    EXPECT_EQ(tmp.readFile(QStringLiteral("Nuca0.ini")),
              gbk("[年龄段]\r\nInt=0.5\r\nName=0.5～\r\n"));
}

TEST(WorkspaceSettingsFile, UnitNamesDefaultToTheUnitIndex) {
    test::TempProgramFolder tmp;
    WorkspaceSettingsFile ws(tmp.writeFile(QStringLiteral("Nuca0.ini"),
                                           gbk("[重量单位]\r\nInt=3\r\n[能量单位]\r\nInt=1\r\n")));
    // With no Name keys, the names come from the Int index: 3 gives 斤 and 1 gives kJ.
    EXPECT_EQ(ws.weightUnitName(), u8("斤"));
    EXPECT_EQ(ws.energyUnitName(), u8("kJ"));
    EXPECT_FALSE(ws.read().energyUnitNamed);
    // energyUnitNamed stays false until setEnergyUnit writes a Name, which is Mj for index 2.
    ASSERT_TRUE(ws.setEnergyUnit(2));
    EXPECT_TRUE(ws.read().energyUnitNamed);
    EXPECT_EQ(ws.read().energyUnit, 2);
    EXPECT_EQ(ws.ini().readString(u8("能量单位"), u"Name", QString()), u8("Mj"));
}

TEST(WorkspaceSettingsFile, ReferenceMethodIsUnsetInAWorkspace) {
    test::TempProgramFolder tmp;
    // The path is built from mode and number, with Label and 0 giving Working/Yybq0.ini. A
    // workspace file with no method reads as 0, where Options.ini gives 2.
    const auto ws = WorkspaceSettingsFile::ofWorkspace(tmp.folder(), base::names::Mode::Label, 0);
    EXPECT_EQ(ws.path(), tmp.path(QStringLiteral("Working/Yybq0.ini")));
    EXPECT_EQ(ws.referenceMethod(), 0);
}

}  // namespace
