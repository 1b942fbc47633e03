// The quick-entry list files: group rules, adding a food, and the lists the program ships.

#include "ScriptedPrompter.h"
#include "Staging.h"
#include "TestFolders.h"
#include "base/Gbk.h"
#include "foods/FoodFiles.h"
#include "foods/FoodTable.h"
#include "foods/QuickLists.h"
#include "foods/StandardData.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using foods::QuickLists;
using test::ScriptedPrompter;

// Each case pairs a main and a sub-category with the list number expected from listOf, where 0
// means no list. The cases show that the main category alone can decide the list (anything under
// 谷类及制品 gives 1). 蔬菜类及其制品 splits by sub-category into lists 2, 3 and 4. A partial main name such
// as 谷类, an unlisted sub such as 其它, or empty texts all give 0.
TEST(QuickListRules, FirstMatchingListByMainOrSubCategory) {
    const struct {
        const char* category1;
        const char* category2;
        int list;
    } cases[] = {
        {"谷类及制品", "小麦", 1},
        {"速食食品", "方便食品", 1},
        {"蔬菜类及其制品", "嫩茎、叶、花菜类", 2},
        {"蔬菜类及其制品", "野生蔬菜类", 2},
        {"蔬菜类及其制品", "鲜豆类", 3},
        {"蔬菜类及其制品", "葱蒜类", 4},
        {"菌藻类", "菌类", 4},
        {"菌藻类", "藻类", 4},
        {"坚果、种子类", "树坚果", 5},
        {"禽肉类及制品", "鸡", 6},
        {"婴幼儿食品", "婴幼儿配方乳品", 7},
        {"药食两用食物及其它", "其他", 8},
        // Whole texts only.
        {"谷类", "", 0},
        {"蔬菜类及其制品", "其它", 0},
        {"", "", 0},
    };
    // The sub-category goes into the trace and the main category into the failure message, so a
    // failing row can be found among cases that share a main category.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category2);
        EXPECT_EQ(
            QuickLists::listOf(QString::fromUtf8(c.category1), QString::fromUtf8(c.category2)),
            c.list)
            << c.category1;
    }
}

// Loads the shipped standard archive into a fresh program folder. The size check keeps the loop
// from passing vacuously over an empty table.
TEST(QuickListRules, EveryStandardFoodBelongsToAList) {
    test::TempProgramFolder program;
    foods::FoodTable table(program.folder());
    ScriptedPrompter p;
    ASSERT_TRUE(foods::loadFoodTable(table, foods::standardDataArchive(), QString(), p));
    ASSERT_GT(table.size(), 1000);
    for (const foods::Food& f : table.foods())
        EXPECT_NE(QuickLists::listOf(f), 0) << f.name.toStdString();
}

// Only lists 1 and 8 are written, in GBK with CRLF endings. Lists 2 to 7 have no file, and the
// missing-file tests rely on that.
class QuickListFiles : public testing::Test {
  protected:
    void SetUp() override {
        program.writeFile(QStringLiteral("SdbFile/QLr1.txt"),
                          *base::encodeGbk(QStringLiteral("小米\r\n馒头\r\n")));
        program.writeFile(QStringLiteral("SdbFile/QLr8.txt"),
                          *base::encodeGbk(QStringLiteral("O'Brien's Sauce\r\n")));
    }
    test::TempProgramFolder program;
    // `lists` is built before SetUp writes the files, so these tests rely on QuickLists reading
    // the files on each call rather than at construction.
    QuickLists lists{program.folder()};
};

// The main category 谷类及制品 selects list 1, so 稻米 is appended to QLr1.txt as one more GBK line
// ending in CRLF.
TEST_F(QuickListFiles, AddAppendsOnce) {
    ScriptedPrompter p;
    EXPECT_EQ(lists.add(QStringLiteral("稻米"), QStringLiteral("谷类及制品"),
                        QStringLiteral("稻米"), false, p),
              QuickLists::AddOutcome::Added);
    EXPECT_EQ(program.readFile(QStringLiteral("SdbFile/QLr1.txt")),
              *base::encodeGbk(QStringLiteral("小米\r\n馒头\r\n稻米\r\n")));
    // A second add of the same name reports AlreadyThere. The read at the end of this test shows
    // that nothing was written.
    EXPECT_EQ(lists.add(QStringLiteral("稻米"), QStringLiteral("谷类及制品"), QString(), false, p),
              QuickLists::AddOutcome::AlreadyThere);
    // Letter case is ignored when looking for the name.
    EXPECT_EQ(lists.add(QStringLiteral("o'brien's sauce"), QStringLiteral("调味品类"), QString(),
                        false, p),
              QuickLists::AddOutcome::AlreadyThere);
    // Exactly three names are left, so neither AlreadyThere call touched the file.
    EXPECT_EQ(lists.read(1), QStringList({"小米", "馒头", "稻米"}));

    // The picker's add warns about a name already there.
    p.expectTell(QStringLiteral("“小米”在[谷薯豆类]中已经存在！"));
    // With the last argument true, the AlreadyThere outcome also tells a message naming the list
    // by its display name; with false it is silent.
    EXPECT_EQ(lists.add(QStringLiteral("小米"), QStringLiteral("谷类及制品"), QString(), true, p),
              QuickLists::AddOutcome::AlreadyThere);

    // An unknown main category maps to no list, so the outcome is NoList.
    EXPECT_EQ(lists.add(QStringLiteral("神秘食物"), QStringLiteral("未知"), QString(), true, p),
              QuickLists::AddOutcome::NoList);
}

// List 2 has no file in this fixture. add reports FileMissing silently when the last argument is
// false, and tells the list's own missing message when it is true.
TEST_F(QuickListFiles, MissingFileIsNotCreated) {
    ScriptedPrompter p;
    EXPECT_EQ(lists.add(QStringLiteral("菠菜"), QStringLiteral("蔬菜类及其制品"),
                        QStringLiteral("嫩茎、叶、花菜类"), false, p),
              QuickLists::AddOutcome::FileMissing);
    p.expectTell(QStringLiteral("文件QLr2.txt没发现!"));
    EXPECT_EQ(lists.add(QStringLiteral("菠菜"), QStringLiteral("蔬菜类及其制品"),
                        QStringLiteral("嫩茎、叶、花菜类"), true, p),
              QuickLists::AddOutcome::FileMissing);
    // The file is still absent, and read gives no value rather than an empty list, which keeps
    // "missing" apart from "empty".
    EXPECT_FALSE(QFileInfo::exists(lists.path(2)));
    EXPECT_FALSE(lists.read(2).has_value());
}

// Deleting a name: the lines below move up; nothing else is touched, and a missing list or a
// line that is not there changes nothing.
TEST_F(QuickListFiles, RemoveTakesOutOneLine) {
    program.writeFile(QStringLiteral("SdbFile/QLr5.txt"),
                      *base::encodeGbk(QStringLiteral("苹果\r\n西瓜\r\n栗子\r\n梨\r\n")));
    // The cases run in sequence on the same file, each starting from the previous `after`. Index 2
    // of 苹果,西瓜,栗子,梨 drops 栗子, and index 2 again drops 梨. Index 2 is then out of range and so is
    // -1, so both return false. Index 0 drops 苹果. List 2 has no file, so it returns false.
    const struct {
        int list;
        int index;
        bool removed;
        QStringList after;  // list 5 afterwards
    } cases[] = {
        {5, 2, true, {"苹果", "西瓜", "梨"}},
        {5, 2, true, {"苹果", "西瓜"}},
        {5, 2, false, {"苹果", "西瓜"}},
        {5, -1, false, {"苹果", "西瓜"}},
        {5, 0, true, {"西瓜"}},
        {2, 0, false, {"西瓜"}},
    };
    for (const auto& c : cases) {
        // Encodes the case as list*100+index, for example 502, so the trace tells the repeated
        // cases apart by position only through the failure order.
        SCOPED_TRACE(c.list * 100 + c.index);
        EXPECT_EQ(lists.remove(c.list, c.index), c.removed);
        EXPECT_EQ(lists.read(5), c.after);
    }
    // The rewritten file must still be GBK with a CRLF after the one remaining line.
    EXPECT_EQ(program.readFile(QStringLiteral("SdbFile/QLr5.txt")),
              *base::encodeGbk(QStringLiteral("西瓜\r\n")));
    EXPECT_FALSE(QFileInfo::exists(lists.path(2)));
}

// Stages the source tree's data folder the way an install lays it out, then checks each of the
// kCount shipped list files against the standard food table.
TEST(ShippedQuickLists, StagedAsGbkWithTheNamesOfTheFoodTable) {
    test::TempProgramFolder program;
    ASSERT_TRUE(
        datatool::stageProgramFolder(QStringLiteral(NUCA_SOURCE_DIR "/data"), program.root()).ok());
    foods::FoodTable table(program.folder());
    ScriptedPrompter p;
    ASSERT_TRUE(foods::loadFoodTable(table, foods::standardDataArchive(), QString(), p));

    // The installed lists: 5, 5, 6, 5, 4, 5, 5 and 4 names.
    const int sizes[QuickLists::kCount] = {5, 5, 6, 5, 4, 5, 5, 4};
    const QuickLists lists(program.folder());
    for (int n = 1; n <= QuickLists::kCount; ++n) {
        SCOPED_TRACE(n);
        const QByteArray bytes = program.readFile(QStringLiteral("SdbFile/QLr%1.txt").arg(n));
        // The file ends in CRLF, and the CRLF count equals the LF count, so no line ends in a bare
        // LF.
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        bool ok = false;
        // Only the success flag matters here; the decoded text is not used.
        base::fromGbk(bytes, &ok);
        EXPECT_TRUE(ok);
        // value_or turns a missing file into an empty list, so it fails the size check instead of
        // dereferencing an empty optional.
        const QStringList names = lists.read(n).value_or(QStringList());
        EXPECT_EQ(names.size(), sizes[n - 1]);
        for (const QString& name : names) {
            // Every shipped name must match a food name in the table exactly, and listOf must
            // place that food in the list whose file holds it.
            const foods::Food* food = table.find(name);
            ASSERT_NE(food, nullptr) << name.toStdString();
            EXPECT_EQ(QuickLists::listOf(*food), n) << name.toStdString();
        }
    }
    // Shipped names carry the table's full name, including the （代表值） suffix.
    EXPECT_EQ(lists.read(1)->at(1), QStringLiteral("馒头（代表值）"));
}

}  // namespace
