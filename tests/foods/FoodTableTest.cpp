// The working food table: start-up load from the standard data, the cache and its name index,
// the lookups, and the core edits of user foods.

#include "FoodFixture.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "base/ValueFlags.h"
#include "foods/FoodFiles.h"
#include "foods/FoodSearch.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

using foods::Food;
using foods::FoodTable;

// The working table and its files live in the temporary program folder. load() may run more than
// once, and each call loads the same table object again.
class WorkingTable : public testing::Test {
  protected:
    // A fatal ASSERT in this helper only returns from the helper, so a test that calls it keeps
    // running after a failed load.
    void load(const QString& userFile = QString()) {
        test::ScriptedPrompter prompter;
        ASSERT_TRUE(foods::loadFoodTable(table, standard, userFile, prompter));
    }

    test::TempProgramFolder program;
    FoodTable table{program.folder()};
    QByteArray standard = test::standardArchive();
};

TEST_F(WorkingTable, StandardFoodsAloneWhenThereIsNoUserFile) {
    // No user file configured, and one configured that does not exist: no message either way.
    for (const QString& userFile :
         {QString(), program.path(QStringLiteral("UserFile/用户食物成分库.Cfk"))}) {
        // Both user-file settings load into the same table, so the second pass also checks that a
        // reload replaces the first load.
        SCOPED_TRACE(userFile.toStdString());
        load(userFile);
        EXPECT_EQ(table.foods(), test::standardFoods());
        EXPECT_EQ(test::readTable(table.path()), test::standardFoods());
    }
    // The working table is the standard table restored into Temp_/, beside the reference
    // intakes of the same archive.
    EXPECT_EQ(QFileInfo(table.path()).absolutePath(), program.path(QStringLiteral("Temp_")));
    // Only the letters of the file name are checked, not their case.
    EXPECT_EQ(QFileInfo(table.path()).fileName().toLower(), QStringLiteral("swcf.dat"));
    EXPECT_TRUE(QFileInfo::exists(program.path(QStringLiteral("Temp_/_eskjis003_.dat"))));
}

TEST_F(WorkingTable, LookupsByNameAndCategory) {
    load();
    ASSERT_NE(table.find(QStringLiteral("O'Brien's 汤")), nullptr);
    EXPECT_EQ(table.find(QStringLiteral("O'Brien's 汤"))->code, QStringLiteral("14-1-001"));
    EXPECT_EQ(table.find(QStringLiteral("馒")), nullptr);  // exact names only
    // Positions start at zero: 草鱼 is the sixth standard food.
    EXPECT_EQ(table.indexOf(QStringLiteral("草鱼")), 5);
    EXPECT_EQ(table.names(), test::namesOf(test::standardFoods()));

    // The category lookups return positions in table order, and the name must match exactly.
    EXPECT_EQ(table.ofMainCategory(QStringLiteral("蔬菜类及其制品")), QList<int>({4, 9}));
    EXPECT_EQ(table.ofSubCategory(QStringLiteral("小麦")), QList<int>({0, 1, 2, 10, 11}));
    EXPECT_EQ(table.ofSubCategory(QStringLiteral("稻米")), QList<int>({3}));
    EXPECT_TRUE(table.ofMainCategory(QStringLiteral("菌藻类")).isEmpty());
}

TEST_F(WorkingTable, FlaggedCellsShowTheirSymbolAndCountZero) {
    load();
    const Food* carrot = table.find(QStringLiteral("胡萝卜"));
    ASSERT_NE(carrot, nullptr);
    // A flagged cell shows its symbol, but its value and its value for calculation both count as
    // zero.
    EXPECT_EQ(carrot->nutrientText(test::kFolate), QStringLiteral("—"));
    EXPECT_EQ(carrot->nutrientValue(test::kFolate), 0.0);
    EXPECT_EQ(base::nutrientForCalculation(carrot->nutrient(test::kFolate)), 0.0);
    EXPECT_EQ(carrot->nutrientText(8), QStringLiteral("Tr"));
    EXPECT_EQ(carrot->nutrientText(test::kEnergy), QStringLiteral("32"));
    EXPECT_EQ(carrot->nutrientValue(test::kEnergy), 32.0);
    // An empty cell shows an empty string and also counts as zero.
    EXPECT_EQ(carrot->nutrientText(1), QString());  // empty cell
    EXPECT_EQ(carrot->nutrientValue(1), 0.0);
}

TEST_F(WorkingTable, BadStandardDataClosesTheTable) {
    struct Case {
        const char* what;
        QByteArray archive;
        QString message;
    };
    // An archive without the food table: its reference intakes alone.
    QTemporaryDir staging;
    // Builds an archive whose only member is the reference intakes, so it unpacks without error
    // but holds no food table.
    test::writeTable(staging.path() + QStringLiteral("/Temp_/_eskjis003_.dat"),
                     store::layouts::referenceIntakes(), {});
    test::packStaged(staging.path(), {QStringLiteral("Temp_\\_eskjis003_.dat")},
                     staging.path() + QStringLiteral("/a.arc"));
    QFile noFoods(staging.path() + QStringLiteral("/a.arc"));
    ASSERT_TRUE(noFoods.open(QIODevice::ReadOnly));

    const Case cases[] = {
        {"not an archive", QByteArray("no archive at all"), QStringLiteral("食物库文件打开错误")},
        {"no food table", noFoods.readAll(), QStringLiteral("丢失文件！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good load comes first, so each failing load has to close an open table and clear its
        // cached foods.
        load();  // a table from before must not survive
        test::ScriptedPrompter prompter;
        prompter.expectTell(c.message);
        EXPECT_FALSE(foods::loadFoodTable(table, c.archive, QString(), prompter));
        EXPECT_FALSE(table.isOpen());
        EXPECT_TRUE(table.foods().isEmpty());
    }
}

TEST_F(WorkingTable, EditsOfUserFoodsKeepCacheAndTableInStep) {
    load();
    const int n = table.size();

    const store::Result<int> added = table.add(test::userFood(QStringLiteral("自制豆浆")));
    ASSERT_TRUE(added.ok()) << added.message().toStdString();
    // add returns the new food's position, which is the end of the table.
    EXPECT_EQ(*added, n);
    Food noCode = test::userFood(QStringLiteral("家常饼"));
    noCode.code = QString();
    ASSERT_TRUE(table.add(noCode).ok());
    EXPECT_EQ(table.indexOf(QStringLiteral("家常饼")), n + 1);

    // A rename moves the name in the index; the old name is gone.
    Food renamed = table.at(n);
    renamed.name = QStringLiteral("豆浆（自制）");
    // The nutrients list starts at zero, while the index passed to nutrientText starts at one,
    // hence the -1.
    renamed.nutrients[test::kFolate - 1] = 1e-10;
    ASSERT_TRUE(table.update(n, renamed).ok());
    EXPECT_EQ(table.indexOf(QStringLiteral("自制豆浆")), -1);
    EXPECT_EQ(table.find(QStringLiteral("豆浆（自制）"))->nutrientText(test::kFolate),
              QStringLiteral("Tr"));

    // Removing moves the foods after it up, in the index too.
    ASSERT_TRUE(table.remove(n).ok());
    // The food after the removed one moves up one place, from n + 1 to n, in the name index too.
    EXPECT_EQ(table.indexOf(QStringLiteral("家常饼")), n);
    EXPECT_EQ(table.find(QStringLiteral("豆浆（自制）")), nullptr);

    // After every edit, the file on disk must match the cache.
    EXPECT_EQ(test::readTable(table.path()), table.foods());
    EXPECT_EQ(table.size(), n + 1);
}

// Every edit here must be refused, and the last checks confirm that neither the cache nor the file
// changed.
TEST_F(WorkingTable, EditsRefuseStandardFoodsAndOverlongNames) {
    load();
    const QList<Food> before = table.foods();
    const int wheat = table.indexOf(QStringLiteral("小麦"));

    Food standardCopy = table.at(wheat);
    standardCopy.name = QStringLiteral("小麦2");
    EXPECT_FALSE(table.add(standardCopy).ok());
    EXPECT_FALSE(table.update(wheat, test::userFood(QStringLiteral("小麦"))).ok());
    EXPECT_FALSE(table.remove(wheat).ok());
    // size() is one past the last food.
    EXPECT_FALSE(table.remove(table.size()).ok());

    // 15 Chinese characters: 30 bytes fit the food record, but not a diet-record row.
    const store::Result<int> tooLong =
        table.add(test::userFood(QStringLiteral("一二三四五六七八九十一二三四五")));
    // Each character takes 2 bytes: 15 × 2 = 30, which is over the 28-byte limit. The message
    // quotes the name.
    EXPECT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.message(), QStringLiteral("食物名称“一二三四五六七八九十一二三四五”"
                                                "超过28个字节（14个汉字）"));
    // An empty name is refused as well.
    EXPECT_FALSE(table.add(test::userFood(QString())).ok());

    EXPECT_EQ(table.foods(), before);
    EXPECT_EQ(test::readTable(table.path()), before);
}

// The real standard data, when the program is linked with it.
TEST(StandardData, RealFoodsLoad) {
    const QByteArray archive = foods::standardDataArchive();
    // An empty archive means the resource is absent from this build, so the test is skipped
    // instead of failing.
    if (archive.isEmpty())
        GTEST_SKIP() << "the standard data resource is not linked into this build";

    // As many foods as the source table has rows.
    QFile csv(QStringLiteral(NUCA_SOURCE_DIR "/data/foods/standard_foods.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    // Starting at -1 leaves the header out of the count: a header and 3 data lines give 4 reads
    // that are not null, so rows is 3.
    int rows = -1;  // the header line
    QTextStream in(&csv);
    while (!in.readLine().isNull()) ++rows;

    test::TempProgramFolder program;
    FoodTable table(program.folder());
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(foods::loadFoodTable(table, archive, QString(), prompter));
    EXPECT_EQ(table.size(), rows);

    const Food* mantou = table.find(QStringLiteral("馒头（代表值）"));
    ASSERT_NE(mantou, nullptr);
    EXPECT_EQ(mantou->code, QStringLiteral("01-1-404"));
    EXPECT_EQ(mantou->category1, QStringLiteral("谷类及制品"));
    EXPECT_EQ(mantou->category2, QStringLiteral("小麦"));
    EXPECT_EQ(mantou->group, QStringLiteral("谷类"));
    EXPECT_FALSE(mantou->isUserFood());
    // The initials search must also work on the real names.
    EXPECT_TRUE(foods::findByTypedName(table, QStringLiteral("MT"))
                    .contains(table.indexOf(QStringLiteral("馒头（代表值）"))));
    for (const Food& f : table.foods()) {
        ASSERT_FALSE(f.isUserFood()) << f.name.toStdString();
        // Comparing addresses, not values, makes the check fail when an earlier food with the same
        // name is found first.
        ASSERT_EQ(table.find(f.name), &f) << "duplicate name " << f.name.toStdString();
    }
}

}  // namespace
