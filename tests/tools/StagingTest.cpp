/*
 * Tests datatool::stageProgramFolder, which fills a program folder from the source data folder.
 * The Staging fixture stages into a fresh temporary folder before each test. tableRows then opens
 * each staged table read-only, checks its layout and returns its rows, so the tests check contents
 * only. Other tests check that the shipped tables, options file and folders are created, that
 * restaging keeps user data but restores the shipped tables, and that a folder already present in
 * another letter case is reused. A last test runs the nuca-datatool executable as a separate
 * process and checks its exit code and output.
 */
#include "Staging.h"

#include "TestFolders.h"
#include "base/FileNames.h"
#include "base/Gbk.h"
#include "foods/Categories.h"
#include "nutrition/Catalogue.h"
#include "nutrition/FoodGroups.h"
#include "nutrition/ReferenceData.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Path to the source data folder, built at compile time from NUCA_SOURCE_DIR.
const QString kData = QStringLiteral(NUCA_SOURCE_DIR "/data");

// The rows of a staged table, checking its layout.
QList<store::Row> tableRows(const test::TempProgramFolder& program, const QString& file,
                            const store::Layout& layout) {
    // If the open or the read fails, the failure is recorded and an empty list is returned, so a
    // caller's size assertion fails instead of indexing a missing row. A layout mismatch is only
    // recorded, and the rows are still returned.
    store::Table table;
    const store::Status s = table.open(program.folder().path(file), store::OpenMode::ReadOnly);
    EXPECT_TRUE(s.ok()) << file.toStdString() << ": " << s.message().toStdString();
    if (!s)
        return {};
    EXPECT_EQ(table.layout(), layout) << file.toStdString();
    auto rows = table.rows();
    EXPECT_TRUE(rows.ok());
    return rows.ok() ? *rows : QList<store::Row>();
}

// gtest creates a new fixture object for each test, so each test stages into its own empty
// temporary folder. An assertion failing in SetUp stops that test before its body runs.
class Staging : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        const store::Status s = datatool::stageProgramFolder(kData, program.root());
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
    }
    test::TempProgramFolder program;
};

TEST_F(Staging, ProfileHoldsTheFirstStartRow) {
    const QList<store::Row> rows =
        tableRows(program, base::names::kProfile, store::layouts::profile());
    ASSERT_EQ(rows.size(), 1);
    const store::Row& names = rows.first();
    EXPECT_EQ(names.text("Name"), QStringLiteral("Names"));
    EXPECT_EQ(names.number("人数"), 1);
    EXPECT_EQ(names.text("性别"), QStringLiteral("男"));
    EXPECT_EQ(names.text("年龄"), QStringLiteral("18"));
    EXPECT_EQ(names.text("年龄段"), QStringLiteral("18～"));
    EXPECT_EQ(names.text("劳动强度"), QStringLiteral("轻体力"));
    EXPECT_EQ(names.value("孕妇"), QVariant(QStringLiteral("")));
    EXPECT_EQ(names.number("身高"), 169);
    EXPECT_EQ(names.number("体重"), 70.8);
    EXPECT_EQ(names.number("BZTZ"), 64);
    EXPECT_EQ(names.text("健康评价"), QStringLiteral("-"));

    // r = 35 and 36: the published adult male choline 500 mg and biotin 40 μg.
    const double kReference[] = {2140, 80.3, 59.5, 326.2, 25,  0,   800,  10, 14,  80,
                                 1.4,  1.4,  1.4,  2.4,   100, 5,   400,  15, 800, 720,
                                 2000, 1500, 330,  2300,  12,  120, 12.5, 60, 0.8, 1.5,
                                 30,   4.5,  100,  310,   500, 40,  55};
    // kReference holds 37 values and is indexed r - 1, so it must list one value for each
    // reference position in position order.
    for (int r = 1; r <= nutrition::kReferencePositions; ++r) {
        const QString field = QString::fromUtf8(nutrition::referencePosition(r).field);
        EXPECT_EQ(names.number(field), kReference[r - 1]) << "r = " << r;
    }
    EXPECT_EQ(names.number("胆碱"), 500);
    EXPECT_EQ(names.number("生物素"), 40);

    // What the program reads at start.
    auto stored = nutrition::readProfile(program.folder().path(base::names::kProfile));
    ASSERT_TRUE(stored.ok()) << stored.message().toStdString();
    EXPECT_EQ(stored->sex, QStringLiteral("男"));
    EXPECT_EQ(stored->upperLevelRecord(), 20);
    EXPECT_EQ(stored->value(1), 2140);
    EXPECT_EQ(stored->value(35), 500);
}

// The 36 rows are 18 girls then 18 boys, each for ages 1 to 18. For example, i = 20 is male with
// age 20 % 18 + 1 = 3, so Age0 is 0 and Age1 is 3.
TEST_F(Staging, StandardWeightsHoldGirlsThenBoys) {
    const QList<store::Row> rows =
        tableRows(program, base::names::kStandardWeights, store::layouts::standardWeights());
    ASSERT_EQ(rows.size(), 36);
    for (int i = 0; i < 36; ++i) {
        const bool male = i >= 18;
        const int age = i % 18 + 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].number("Age0"), male ? 0 : age);
        EXPECT_EQ(rows[i].number("Age1"), male ? age : 0);
        // Energy only up to 11 years.
        EXPECT_EQ(rows[i].isNull("NL_SD"), age >= 12);
    }
    // energy is compared through optionalNumber, so {} expects a null NL_SD, not 0.
    const auto expectRow = [&](int i, double height, double weight, std::optional<double> energy) {
        EXPECT_EQ(rows[i].number("SG_SD"), height) << i;
        EXPECT_EQ(rows[i].number("TZ_SD"), weight) << i;
        EXPECT_EQ(rows[i].optionalNumber("NL_SD"), energy) << i;
    };
    expectRow(0, 75, 9.4, 800);        // girl, 1
    expectRow(10, 146.6, 36.1, 2050);  // girl, 11
    expectRow(15, 160.1, 50.81, {});   // girl, 16
    expectRow(17, 160.6, 51.41, {});   // girl, 18
    expectRow(18, 76.5, 10.05, 900);   // boy, 1
    expectRow(33, 171.6, 59.35, {});   // boy, 16
    expectRow(34, 172.3, 60.68, {});   // boy, 17
    expectRow(35, 172.7, 61.4, {});    // boy, 18
}

// Expects 90 category pairs. The loop collects the second-level names under the nut and fruit main
// categories, records the main categories in order of first appearance, and checks every pair with
// foods::isKnownPair.
TEST_F(Staging, CategoriesFileNutsAndSeedsUnderTheirOwnMainCategory) {
    const QList<store::Row> rows =
        tableRows(program, base::names::kFoodCategories, store::layouts::foodCategories());
    ASSERT_EQ(rows.size(), 90);
    EXPECT_EQ(rows.first().text("类别1"), QStringLiteral("谷类及制品"));
    EXPECT_EQ(rows.first().text("类别2"), QStringLiteral("小麦"));
    EXPECT_EQ(rows.last().text("类别1"), QStringLiteral("药食两用食物及其它"));
    EXPECT_EQ(rows.last().text("类别2"), QStringLiteral("其他"));

    QStringList nuts, fruit;
    QStringList order;  // main categories in order of first appearance
    for (const store::Row& r : rows) {
        const QString main = r.text("类别1");
        if (main == QStringLiteral("坚果、种子类"))
            nuts << r.text("类别2");
        if (main == QStringLiteral("水果类及制品"))
            fruit << r.text("类别2");
        if (!order.contains(main))
            order << main;
        EXPECT_TRUE(foods::isKnownPair(main, r.text("类别2")));
    }
    EXPECT_EQ(nuts, QStringList({"树坚果", "种子"}));
    EXPECT_FALSE(fruit.contains(QStringLiteral("树坚果")));
    ASSERT_EQ(order.size(), 21);
    // Index 15 is the sixteenth main category to appear in the file's row order.
    EXPECT_EQ(order.at(15), QStringLiteral("饮料类"));  // numbered order, not the tree order
}

// The three user tables are shipped empty, and the four folders are created.
TEST_F(Staging, ShipsEmptyTablesOptionsAndFolders) {
    EXPECT_TRUE(
        tableRows(program, base::names::kSearchList, store::layouts::searchList()).isEmpty());
    EXPECT_TRUE(
        tableRows(program, base::names::kRecentFoods, store::layouts::recentFoods()).isEmpty());
    EXPECT_TRUE(tableRows(program, base::names::kDishNames, store::layouts::dishNames()).isEmpty());
    for (const QString& folder : {base::names::kUserFile, base::names::kSdbFile,
                                  base::names::kCYLib, base::names::kPrintFiles}) {
        EXPECT_TRUE(QDir(program.path(folder)).exists()) << folder.toStdString();
    }
    // Options.ini as the program reads it: GBK, CR LF.
    const QByteArray ini = program.readFile(base::names::kOptionsIni);
    EXPECT_TRUE(ini.startsWith("[NucaOption]\r\nSaveAlter0=0\r\n"));
    // Equal counts mean every line feed belongs to a CR LF pair.
    EXPECT_EQ(ini.count('\n'), ini.count("\r\n"));
    // The section header is searched for as GBK bytes, because the file is encoded in GBK rather
    // than UTF-8.
    EXPECT_TRUE(ini.contains(*base::encodeGbk(QStringLiteral("\r\n[就餐人数]\r\n"))));
}

// The pagoda explanation names every amount the food group page judges by, so that the text
// and the judgement cannot drift apart.
TEST_F(Staging, GuidelineTextsAgreeWithTheJudgedAmounts) {
    // Each of the three guideline pages must be a complete UTF-8 HTML document.
    for (const QString& file : {base::names::kGuidelinesGeneral, base::names::kGuidelinesPagoda,
                                base::names::kGuidelinesGroups}) {
        const QString text = QString::fromUtf8(program.readFile(file));
        EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE html>"))) << file.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("</html>"))) << file.toStdString();
    }
    const QString pagoda = QString::fromUtf8(program.readFile(base::names::kGuidelinesPagoda));
    // Each food group's range must appear exactly as a table cell "<td>range 克</td>" in the pagoda
    // page.
    for (const nutrition::FoodGroupInfo& group : nutrition::foodGroups()) {
        EXPECT_TRUE(
            pagoda.contains(QStringLiteral("<td>") + group.range + QStringLiteral(" 克</td>")))
            << group.range.toStdString();
    }
}

// The block ends before restaging, so both tables are destroyed before the folder is staged again.
TEST_F(Staging, RestagingKeepsWhatTheUserMade) {
    // What a user may have done in the staged folder.
    {
        store::Table dishes;
        ASSERT_TRUE(dishes.open(program.folder().path(base::names::kDishNames)));
        ASSERT_TRUE(dishes.append({{"Name", QStringLiteral("番茄炒蛋")}, {"类别", "1"}}).ok());
        store::Table profile;
        ASSERT_TRUE(profile.open(program.folder().path(base::names::kProfile)));
        ASSERT_TRUE(profile.update(1, {{"性别", QStringLiteral("女")}}));
    }
    // A user document and a table overwritten with text, both made before the second staging.
    program.writeFile(QStringLiteral("UserFile/早餐.Uca"), "document");
    program.writeFile(base::names::kRecentFoods, "not a table any more");

    // The second staging must succeed over the changed folder.
    ASSERT_TRUE(datatool::stageProgramFolder(kData, program.root()));

    const auto dishes = tableRows(program, base::names::kDishNames, store::layouts::dishNames());
    ASSERT_EQ(dishes.size(), 1);
    EXPECT_EQ(dishes.first().text("Name"), QStringLiteral("番茄炒蛋"));
    EXPECT_EQ(program.readFile(QStringLiteral("UserFile/早餐.Uca")), QByteArray("document"));
    // A broken table is replaced; the shipped tables come back as shipped.
    EXPECT_TRUE(
        tableRows(program, base::names::kRecentFoods, store::layouts::recentFoods()).isEmpty());
    // The profile is a shipped table, so the user's change to "性别" is replaced by the shipped "男".
    const auto profile = tableRows(program, base::names::kProfile, store::layouts::profile());
    ASSERT_EQ(profile.size(), 1);
    EXPECT_EQ(profile.first().text("性别"), QStringLiteral("男"));
}

// A folder that already exists as "sdbfile" is used as it is: no "SdbFile" is created beside it,
// and the staged file goes into it.
TEST(StagingFolders, UsesFoldersThatExistInAnotherCase) {
    test::TempProgramFolder program;
    ASSERT_TRUE(QDir().mkpath(program.path(QStringLiteral("sdbfile"))));
    ASSERT_TRUE(datatool::stageProgramFolder(kData, program.root()));
    EXPECT_FALSE(QDir(program.root()).entryList(QDir::Dirs).contains(QStringLiteral("SdbFile")));
    EXPECT_TRUE(QFile::exists(program.path(QStringLiteral("sdbfile/RyRNI.dat"))));
}

// Copies the real data, adding a comma after the "01-1-102,五谷香" text in the foods CSV. The tool's
// archive command must then exit with 1, print the line-numbered reason on stderr and leave no
// archive. The same QProcess is then reused to run check on the real data.
TEST(DataTool, FailsTheBuildOnAFaultyRow) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/foods")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/dris")));
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("/dris/dris2013.csv"),
                            data + QStringLiteral("/dris/dris2013.csv")));
    QFile source(kData + QStringLiteral("/foods/standard_foods.csv"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    text.replace(QByteArray("01-1-102,五谷香"),
                 QByteArray("01-1-102,五谷香,"));  // a column too many
    QFile foods(data + QStringLiteral("/foods/standard_foods.csv"));
    ASSERT_TRUE(foods.open(QIODevice::WriteOnly));
    foods.write(text);
    foods.close();

    QProcess tool;
    tool.start(QStringLiteral(NUCA_DATATOOL_PATH),
               {QStringLiteral("archive"), data, dir.filePath(QStringLiteral("a.arc")),
                dir.filePath(QStringLiteral("w"))});
    // Waits at most 60000 ms for the tool to finish.
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()),
              QStringLiteral("nuca-datatool: ") + data +
                  QStringLiteral("/foods/standard_foods.csv:3: 70 columns, the header has 69\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.arc"))));

    // The real data pass.
    tool.start(QStringLiteral(NUCA_DATATOOL_PATH), {QStringLiteral("check"), kData});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardOutput(),
              QByteArray("1991 foods, 27 reference intake records\n"));
}

}  // namespace
