/*
 * Exercises RecentFoods, a most-recent-first list of food names kept in a table file. The tests
 * cover loading a missing file as empty, touch moving a name to the top without duplicates, save
 * keeping at most 101 names, order ranking a given list by recency, and a failed load leaving the
 * in-memory list untouched. namesInFile reads the saved file directly through store::Table, so
 * each check is independent of RecentFoods' own reader.
 */
#include "TestFolders.h"
#include "foods/RecentFoods.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Reads SWName from each row in file order and checks that the 分类3 field is an empty string rather
// than null. If the open or the read fails, it records a failure and returns what it collected.
QStringList namesInFile(const QString& path) {
    store::Table table;
    EXPECT_TRUE(table.open(path, store::OpenMode::ReadOnly).ok());
    QStringList names;
    const auto rows = table.rows();
    EXPECT_TRUE(rows.ok());
    // `rows` is a result type; it is dereferenced only when it holds rows.
    if (rows) {
        for (const store::Row& r : *rows) {
            names << r.text(QStringLiteral("SWName"));
            // The second field is kept empty (not null).
            EXPECT_FALSE(r.isNull(QStringLiteral("分类3")));
            EXPECT_EQ(r.text(QStringLiteral("分类3")), QString());
        }
    }
    return names;
}

TEST(RecentFoods, MissingFileIsAnEmptyListAndSaveCreatesIt) {
    test::TempProgramFolder program;
    foods::RecentFoods recent(program.path(QStringLiteral("SdbFile/Foodrank.dat")));
    // A missing file is not an error; it loads as an empty list.
    ASSERT_TRUE(recent.load().ok());
    EXPECT_TRUE(recent.names().isEmpty());
    recent.touch(QStringLiteral("馒头"));
    ASSERT_TRUE(recent.save().ok());
    EXPECT_EQ(namesInFile(recent.path()), QStringList{QStringLiteral("馒头")});
}

// Saves after every one of 150 touches. The file keeps only the newest 101, 食物150 down to 食物50
// (150 − 50 + 1 = 101).
TEST(RecentFoods, KeepsEachNameOnceMostRecentFirstAndAtMost101InTheFile) {
    test::TempProgramFolder program;
    const QString path = program.path(QStringLiteral("SdbFile/Foodrank.dat"));
    foods::RecentFoods recent(path);
    for (int i = 1; i <= 150; ++i) {
        recent.touch(QStringLiteral("食物%1").arg(i));
        ASSERT_TRUE(recent.save().ok());
    }
    QStringList expected;
    for (int i = 150; i >= 50; --i) expected << QStringLiteral("食物%1").arg(i);
    EXPECT_EQ(namesInFile(path), expected);

    // A name picked again moves to the top without a second copy; the first one picked again
    // changes nothing.
    recent.touch(QStringLiteral("食物120"));
    // The repeated touch is a no-op because 食物120 is already on top.
    recent.touch(QStringLiteral("食物120"));
    ASSERT_TRUE(recent.save().ok());
    // The expected list is the previous one with 食物120 taken from its middle and put first, still
    // 101 names.
    QStringList again = expected;
    again.removeAll(QStringLiteral("食物120"));
    again.prepend(QStringLiteral("食物120"));
    EXPECT_EQ(namesInFile(path), again);

    // A fresh instance reads back the same order that was saved.
    foods::RecentFoods reread(path);
    ASSERT_TRUE(reread.load().ok());
    EXPECT_EQ(reread.names(), again);
}

// order returns indices into `listed`. Listed names that are recent come first, in recency order,
// and the rest follow in their original order. For A,B,C,D with recent C,A,X this gives C=2, A=0,
// then B=1, D=3. X is not listed and is ignored. For B,A,D,A only the first A (index 1) is raised,
// giving 1,0,2,3.
TEST(RecentFoods, OrderPutsRecentNamesFirstAndKeepsTheRestInPlace) {
    test::TempProgramFolder program;
    foods::RecentFoods recent(program.path(QStringLiteral("SdbFile/Foodrank.dat")));
    // Recent: C most recent, then A, then X (not listed below).
    recent.touch(QStringLiteral("X"));
    recent.touch(QStringLiteral("A"));
    recent.touch(QStringLiteral("C"));

    struct Case {
        QStringList listed;
        QList<int> order;
    } cases[] = {
        {{"A", "B", "C", "D"}, {2, 0, 1, 3}},
        {{"B", "D"}, {0, 1}},
        {{"C"}, {0}},
        {{}, {}},
        // A name listed twice comes up once; the other copy stays where it was.
        {{"B", "A", "D", "A"}, {1, 0, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recent.order(c.listed), c.order) << c.listed.join(',').toStdString();
}

// Loading garbage fails, and the name touched before the load survives in memory.
TEST(RecentFoods, UnreadableFileLeavesTheListAsItWas) {
    test::TempProgramFolder program;
    const QString path =
        program.writeFile(QStringLiteral("SdbFile/Foodrank.dat"), QByteArray("not a table"));
    foods::RecentFoods recent(path);
    recent.touch(QStringLiteral("馒头"));
    EXPECT_FALSE(recent.load().ok());
    EXPECT_EQ(recent.names(), QStringList{QStringLiteral("馒头")});
}

}  // namespace
