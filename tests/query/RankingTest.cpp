// Foods ranked by a nutrient: the two lists and the search list they leave behind.

#include "QueryFixture.h"
#include "nutrition/Catalogue.h"
#include "query/Ranking.h"
#include "store/Table.h"

#include <gtest/gtest.h>

namespace {

constexpr int kVitaminC = nutrition::columns::kVitaminC;
const QString kFruit = QStringLiteral("水果类及制品");

// Pads to two digits, so 7 becomes 果07.
QString fruitName(int i) {
    return QStringLiteral("果%1").arg(i, 2, 10, QLatin1Char('0'));
}

// 25 fruits with 1 ... 25 mg vitamin C in shuffled table order, fruits whose cell is a value
// flag, zero or empty, and a vegetable richer than every fruit.
QList<foods::Food> rankingFoods() {
    QList<foods::Food> list;
    for (int i : {7,  25, 1, 13, 19, 2,  24, 8,  11, 3,  17, 22, 5,
                  14, 20, 9, 23, 4,  16, 12, 21, 6,  18, 15, 10})
        list.append(test::food(fruitName(i), kFruit, {{kVitaminC, double(i)}}));
    list.append(test::food(QStringLiteral("未检测果"), kFruit, {{kVitaminC, 3E-10}}));
    list.append(test::food(QStringLiteral("微量果"), kFruit, {{kVitaminC, 1E-10}}));
    list.append(test::food(QStringLiteral("不能计算果"), kFruit, {{kVitaminC, 6E-10}}));
    list.append(test::food(QStringLiteral("零果"), kFruit, {{kVitaminC, 0}}));
    list.append(test::food(QStringLiteral("空果"), kFruit));
    // Richer than every fruit, so it leads only rankings over all categories.
    list.append(
        test::food(QStringLiteral("辣椒"), QStringLiteral("蔬菜类及其制品"), {{kVitaminC, 144}}));
    return list;
}

// Inclusive range counting up or down: fruits(25, 21) gives 果25 to 果21, fruits(1, 3) gives 果01 to
// 果03, and equal bounds give one name.
QStringList fruits(int from, int to) {
    QStringList list;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        list << fruitName(i);
    return list;
}

QStringList namesOf(const QList<query::RankedFood>& foods) {
    QStringList list;
    for (const query::RankedFood& f : foods) list << f.name;
    return list;
}

// Each case reranks the same table; top and bottom are independent counts, so lists may overlap,
// as 果06 to 果20 appear in both lists for 20/20.
TEST(Ranking, ShowsTheAskedNumberOfRichestAndPoorestFoods) {
    test::QueryTable t(rankingFoods());
    ASSERT_TRUE(t.loaded);
    const struct {
        const char* what;
        QString category;
        int top;
        int bottom;
        QStringList richest;
        QStringList poorest;
    } cases[] = {
        {"20/20 shows 20 each, not 22", kFruit, 20, 20, fruits(25, 6), fruits(1, 20)},
        {"small counts", kFruit, 5, 3, fruits(25, 21), fruits(1, 3)},
        {"all categories", QStringLiteral("全部"), 3, 2,
         QStringList{QStringLiteral("辣椒")} + fruits(25, 24), fruits(1, 2)},
        {"an empty box means all", QString(), 1, 1, {QStringLiteral("辣椒")}, fruits(1, 1)},
        // Exactly as many foods as asked: the richest list is full, so the poorest is filled.
        {"richest list just full", kFruit, 25, 2, fruits(25, 1), fruits(1, 2)},
        // Fewer foods than asked: they are listed once, the poorest list stays empty.
        {"fewer foods than asked", kFruit, 30, 20, fruits(25, 1), {}},
        {"no food with the nutrient", QStringLiteral("谷类及制品"), 20, 20, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The request is nutrient column, category, richest count and poorest count, in that
        // order.
        const query::Ranking r =
            query::rankFoods(t.table, {kVitaminC, c.category, c.top, c.bottom});
        EXPECT_EQ(namesOf(r.richest), c.richest);
        EXPECT_EQ(namesOf(r.poorest), c.poorest);
    }
}

TEST(Ranking, ListsValuesPer100gAndNeverFlagsOrZero) {
    test::QueryTable t(rankingFoods());
    ASSERT_TRUE(t.loaded);
    // Asking 100 of each takes every ranked fruit into the richest list.
    const query::Ranking r = query::rankFoods(t.table, {kVitaminC, kFruit, 100, 100});
    ASSERT_EQ(r.richest.size(), 25);
    // A ranked food is its name and its value; 果25 with 25 heads the list and 果01 with 1 ends it.
    EXPECT_EQ(r.richest.first(), (query::RankedFood{fruitName(25), 25}));
    EXPECT_EQ(r.richest.last(), (query::RankedFood{fruitName(1), 1}));
    for (const QString& hidden :
         {QStringLiteral("未检测果"), QStringLiteral("微量果"), QStringLiteral("不能计算果"),
          QStringLiteral("零果"), QStringLiteral("空果")}) {
        EXPECT_FALSE(namesOf(r.richest).contains(hidden)) << hidden.toStdString();
        EXPECT_FALSE(namesOf(r.poorest).contains(hidden)) << hidden.toStdString();
    }
    // Every food with a cell is a candidate (flags and zero too), an empty cell is not.
    EXPECT_EQ(r.candidates.size(), 29);
    EXPECT_FALSE(namesOf(r.candidates).contains(QStringLiteral("空果")));
}

TEST(Ranking, ReportsProgressOverEveryFood) {
    test::QueryTable t(rankingFoods());
    ASSERT_TRUE(t.loaded);
    int last = 0;
    int total = 0;
    // The callback gets foods done and the table size; done must rise on every call and end at the
    // size of the whole table, not only at the fruits.
    query::rankFoods(t.table, {kVitaminC, kFruit, 20, 20}, [&](int done, int all) {
        EXPECT_GT(done, last);
        last = done;
        total = all;
    });
    EXPECT_EQ(last, t.table.size());
    EXPECT_EQ(total, t.table.size());
}

// The search list holds the last ranking, highest value first, and nothing of the one before.
TEST(Ranking, WritesItsCandidatesIntoTheSearchList) {
    test::QueryTable t(rankingFoods());
    ASSERT_TRUE(t.loaded);
    // Reads the search list back as Name and MaxYY pairs, in stored order.
    const auto listed = [&] {
        QList<query::RankedFood> rows;
        store::Table list;
        EXPECT_TRUE(list.open(t.table.folders().searchList(), store::OpenMode::ReadOnly).ok());
        const auto read = list.rows();
        EXPECT_TRUE(read.ok());
        if (read) {
            for (const store::Row& row : *read) {
                rows.append({row.text(QStringLiteral("Name")),
                             row.value(QStringLiteral("MaxYY")).toDouble()});
            }
        }
        return rows;
    };

    // With every category the vegetable joins the 29 fruit candidates, giving 30 rows.
    const query::Ranking all = query::rankFoods(t.table, {kVitaminC, QString(), 20, 20});
    ASSERT_TRUE(query::writeRankingList(t.table, all.candidates).ok());
    EXPECT_EQ(listed().size(), 30);

    const query::Ranking fruit = query::rankFoods(t.table, {kVitaminC, kFruit, 20, 20});
    // Writing a second ranking must leave only its rows, in the candidates' order.
    ASSERT_TRUE(query::writeRankingList(t.table, fruit.candidates).ok());
    const QList<query::RankedFood> rows = listed();
    EXPECT_EQ(rows, fruit.candidates);
    ASSERT_EQ(rows.size(), 29);
    EXPECT_EQ(rows.first(), (query::RankedFood{fruitName(25), 25}));
}

TEST(Ranking, ButtonsAndValueHeaders) {
    // 27 nutrients can be ranked; the cases check that a caption maps to its catalogue column and
    // that the value header carries that column's unit.
    EXPECT_EQ(query::rankNutrients().size(), 27);
    const struct {
        const char* caption;
        int column;
        const char* header;
    } cases[] = {
        {"能量", 2, "含量(Kcal)"},     {"膳食纤维", 6, "含量(g)"}, {"维生素A", 8, "含量(μg)"},
        {"维生素C", 15, "含量(mg)"},   {"碘", 27, "含量(μg)"},     {"维生素D", 28, "含量(μg)"},
        {"维生素B12", 12, "含量(μg)"}, {"胆固醇", 7, "含量(mg)"},
    };
    for (const auto& c : cases) {
        const query::RankNutrient* n = query::findRankNutrient(QString::fromUtf8(c.caption));
        ASSERT_NE(n, nullptr) << c.caption;
        EXPECT_EQ(n->column, c.column) << c.caption;
        EXPECT_EQ(query::rankValueHeader(n->column), QString::fromUtf8(c.header)) << c.caption;
    }
    // Water has a column but no ranking button, so the lookup returns null.
    EXPECT_EQ(query::findRankNutrient(QStringLiteral("水分")), nullptr);
}

}  // namespace
