// The name searches over the working table, and the search list they fill.

#include "FoodFixture.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "foods/FoodFiles.h"
#include "foods/FoodSearch.h"
#include "foods/FoodTable.h"
#include "store/Layouts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using foods::FoodTable;

class Search : public testing::Test {
  protected:
    void SetUp() override {
        test::ScriptedPrompter prompter;
        // Every test gets a new temporary program folder and loads the standard archive with no
        // user file, so positions in the table follow the standard food order and no user foods
        // are present.
        ASSERT_TRUE(foods::loadFoodTable(table, test::standardArchive(), QString(), prompter));
    }

    // Turns the positions a search returns into food names, keeping the returned order, so the
    // cases below can compare readable names and also check the order.
    QStringList names(const QList<int>& positions) const {
        QStringList list;
        for (int p : positions) list << table.at(p).name;
        return list;
    }

    // The search list as a table: BH, Name, 类别1, 类别2, 类别3 of each row.
    QList<QStringList> searchList() const {
        // Reads ListCx.dat through its own read-only handle, so the check sees what really reached
        // the file. EXPECT is used instead of ASSERT because gtest allows ASSERT only in functions
        // that return void.
        QList<QStringList> list;
        store::Table t;
        EXPECT_TRUE(
            t.open(program.path(QStringLiteral("SdbFile/ListCx.dat")), store::OpenMode::ReadOnly)
                .ok());
        const store::Result<QList<store::Row>> rows = t.rows();
        EXPECT_TRUE(rows.ok());
        // When the read fails, the failure is already recorded above; the empty list that is
        // returned then only makes the caller's comparison fail too.
        if (!rows)
            return list;
        for (const store::Row& r : *rows) {
            list << QStringList{r.text(QStringLiteral("BH")), r.text(QStringLiteral("Name")),
                                r.text(QStringLiteral("类别1")), r.text(QStringLiteral("类别2")),
                                r.text(QStringLiteral("类别3"))};
        }
        return list;
    }

    test::TempProgramFolder program;
    FoodTable table{program.folder()};
};

// The fragment may match anywhere in the name, so a full-width "（" finds three foods. The results
// come in table order, and an empty fragment finds nothing.
TEST_F(Search, ByFragment) {
    const struct {
        const char* fragment;
        QStringList found;
    } cases[] = {
        {"草鱼", {QStringLiteral("草鱼")}},
        {"胡萝卜", {QStringLiteral("胡萝卜"), QStringLiteral("炒胡萝卜")}},
        {"麦", {QStringLiteral("小麦"), QStringLiteral("小麦粉（标准粉）")}},
        {"（",
         {QStringLiteral("面条（煮）"), QStringLiteral("米饭（蒸）"),
          QStringLiteral("小麦粉（标准粉）")}},
        {"O'Brien's", {QStringLiteral("O'Brien's 汤")}},
        {"o'brien", {}},  // letters compare exactly
        {"羊肉", {}},
        {"", {}},
        {"馒头😀", {}},  // no GBK form
    };
    for (const auto& c : cases) {
        // All cases share one test, so the trace names the fragment that failed.
        SCOPED_TRACE(c.fragment);
        EXPECT_EQ(names(foods::findByFragment(table, QString::fromUtf8(c.fragment))), c.found);
    }
}

// The typed text is read as the initials of names, and "?" stands for any one initial: "M?" adds
// 米饭（蒸） to what "MT" finds. Initials ignore case, although a fragment ("o'brien") does not.
TEST_F(Search, ByTypedName) {
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        // Several names match the initials: every food containing one of them (烤馒头
        // contains 馒头), in table order.
        {"MT", {QStringLiteral("馒头"), QStringLiteral("面条（煮）"), QStringLiteral("烤馒头")}},
        {"mt", {QStringLiteral("馒头"), QStringLiteral("面条（煮）"), QStringLiteral("烤馒头")}},
        {"M?",
         {QStringLiteral("馒头"), QStringLiteral("面条（煮）"), QStringLiteral("米饭（蒸）"),
          QStringLiteral("烤馒头")}},
        {"XM", {QStringLiteral("小麦"), QStringLiteral("小麦粉（标准粉）")}},
        // One name: the foods whose names contain it.
        {"HLB", {QStringLiteral("胡萝卜"), QStringLiteral("炒胡萝卜")}},
        {"?N", {QStringLiteral("牛奶")}},
        // None: the typed text as a fragment.
        {"馒头", {QStringLiteral("馒头"), QStringLiteral("烤馒头")}},
        {"Brien", {QStringLiteral("O'Brien's 汤")}},
        {"QQQ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The first matching rule wins: initials that fit several names, then initials that fit
        // one name, and last the plain fragment search.
        EXPECT_EQ(names(foods::findByTypedName(table, QString::fromUtf8(c.typed))), c.found);
    }
}

// A user food is appended after every standard food, so it comes last even though 烤馒头 is not a
// user food.
TEST_F(Search, UserFoodsAreFoundLikeStandardFoods) {
    ASSERT_TRUE(table.add(test::userFood(QStringLiteral("馒头（自制）"))).ok());
    EXPECT_EQ(names(foods::findByTypedName(table, QStringLiteral("MT"))),
              QStringList({QStringLiteral("馒头"), QStringLiteral("面条（煮）"),
                           QStringLiteral("烤馒头"), QStringLiteral("馒头（自制）")}));
}

// searchByTypedName returns the same positions as findByTypedName and also writes those foods as
// rows of the search list, with BH holding the food code.
TEST_F(Search, FillsTheSearchListAfresh) {
    // Missing at first: created.
    EXPECT_EQ(names(foods::searchByTypedName(table, QStringLiteral("HLB"))),
              QStringList({QStringLiteral("胡萝卜"), QStringLiteral("炒胡萝卜")}));
    EXPECT_EQ(searchList(),
              QList<QStringList>({{QStringLiteral("04-1-101"), QStringLiteral("胡萝卜"),
                                   QStringLiteral("蔬菜类及其制品"), QStringLiteral("根菜类"),
                                   QStringLiteral("蔬菜类")},
                                  {QStringLiteral("04-1-102"), QStringLiteral("炒胡萝卜"),
                                   QStringLiteral("蔬菜类及其制品"), QStringLiteral("根菜类"),
                                   QStringLiteral("蔬菜类")}}));

    // Emptied before each search.
    EXPECT_EQ(foods::searchByFragment(table, QStringLiteral("O'Brien's 汤")).size(), 1);
    // searchList() reads the file again on each call. The ASSERT on the size makes sure first()
    // has a row to read.
    ASSERT_EQ(searchList().size(), 1);
    EXPECT_EQ(searchList().first().at(1), QStringLiteral("O'Brien's 汤"));
    // A search that finds nothing still empties the list, so the row from the search before it
    // does not stay.
    EXPECT_TRUE(foods::searchByFragment(table, QStringLiteral("羊肉")).isEmpty());
    EXPECT_TRUE(searchList().isEmpty());
}

// Emptying a list that is empty already is left out, but only while nothing else has written
// the file since: a row added by another handle, a file put in its place or a removed file are
// seen, and the list is emptied (or made) again.
TEST_F(Search, AnEmptiedListIsEmptiedAgainAfterAnyWrite) {
    // In every case the list is first filled and then emptied, so the next empty write may be
    // skipped. The case then changes the file behind the table's back, and the last empty write
    // must still leave it empty.
    const QString path = program.path(QStringLiteral("SdbFile/ListCx.dat"));
    // Opens the file in Scratch mode and appends a row that has only a Name. ASSERT is allowed
    // here because the lambda returns void.
    const auto oneRow = [](const QString& file) {
        store::Table t;
        ASSERT_TRUE(t.open(file, store::OpenMode::Scratch).ok());
        ASSERT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("胡萝卜")}}).ok());
    };
    // std::function lets lambdas of different types share one array of cases.
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a row appended", [&] { oneRow(path); }},
        {"another list put in its place",
         [&] {
             const QString other = program.path(QStringLiteral("SdbFile/other.dat"));
             store::Table t;
             // The replacement has the real search-list layout and one row, so only the change of
             // file, not a wrong layout, can show that the list needs emptying again.
             ASSERT_TRUE(t.create(other, store::layouts::searchList()).ok());
             t.close();
             oneRow(other);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(other, path));
         }},
        {"the file removed", [&] { ASSERT_TRUE(QFile::remove(path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One row is written so that the empty write after it has something to remove.
        ASSERT_TRUE(foods::writeSearchList(table, {3}).ok());
        ASSERT_TRUE(foods::writeSearchList(table, {}).ok());
        c.write();
        ASSERT_TRUE(foods::writeSearchList(table, {}).ok());
        EXPECT_TRUE(searchList().isEmpty());
    }
}

// Three ways the path can fail to open as a search list. In each, the search functions that write
// the list return nothing.
TEST_F(Search, FindsNothingWhenTheSearchListCannotBeOpened) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const QString path = program.path(QStringLiteral("SdbFile/ListCx.dat"));
    const Case cases[] = {
        {"not a table", [&] { program.writeFile(QStringLiteral("SdbFile/ListCx.dat"), "junk"); }},
        {"another table",
         [&] {
             store::Table t;
             ASSERT_TRUE(t.create(path, store::layouts::foodCategories()).ok());
         }},
        {"a folder", [&] { QDir().mkpath(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both calls clear whatever the case before left behind, a folder or a file, and each does
        // nothing if its kind of entry is absent.
        QDir(path).removeRecursively();
        QFile::remove(path);
        c.spoil();
        EXPECT_TRUE(foods::searchByFragment(table, QStringLiteral("草鱼")).isEmpty());
        EXPECT_TRUE(foods::searchByTypedName(table, QStringLiteral("MT")).isEmpty());
        // findByFragment never touches the list, so it still finds 草鱼. This shows that only the
        // writing step failed.
        EXPECT_EQ(foods::findByFragment(table, QStringLiteral("草鱼")).size(), 1);
    }
}

}  // namespace
