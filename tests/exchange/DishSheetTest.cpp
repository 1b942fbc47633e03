#include "../dishes/DishFixture.h"
#include "base/Numbers.h"
#include "exchange/DishSheet.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"

#include <gtest/gtest.h>

namespace {

using dishes::Categories;
using exchange::Range;
using exchange::Sheet;

constexpr exchange::Rgb kLightYellow = 0xFFFFFF80;
constexpr exchange::Rgb kYellow = 0xFFFFFF00;

// Category 1 holds 青椒肉丝 (two ingredients), 番茄汤 (one) and 空菜 (none); category 2 holds
// 蒸蛋. The sheet is written and read back, so each case checks the real workbook.
class DishSheetTest : public test::DishTest {
  protected:
    void SetUp() override {
        DishTest::SetUp();
        open();
        pepper = addDish(1, QStringLiteral("青椒肉丝"));
        addIngredient(pepper, QStringLiteral("青椒"), 150);
        addIngredient(pepper, QStringLiteral("猪肉（瘦）"), 100);
        soup = addDish(1, QStringLiteral("番茄汤"));
        addIngredient(soup, QStringLiteral("番茄"), 300);
        addDish(1, QStringLiteral("空菜"));
        egg = addDish(2, QStringLiteral("蒸蛋"));
        addIngredient(egg, QStringLiteral("鸡蛋"), 50);
    }

    Sheet written(int category, bool labelMode) {
        const QString file = program.path(QStringLiteral("UserFile/dishes.xlsx"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        EXPECT_TRUE(
            exchange::writeXlsx({exchange::dishSheet(*library->rows(), category, labelMode)}, file)
                .ok());
        store::Result<Sheet> s = exchange::readFirstSheet(file);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        return s ? *s : Sheet();
    }

    // Column B of each row from row 2 on.
    static QStringList columnB(const Sheet& s) {
        QStringList b;
        for (int r = 1; r < s.rowCount(); ++r) b << s.textAt(r, 1);
        return b;
    }

    qint64 pepper = 0;
    qint64 soup = 0;
    qint64 egg = 0;
};

TEST_F(DishSheetTest, HeaderRowAndWidths) {
    const Sheet s = written(1, false);
    EXPECT_EQ(s.name, QStringLiteral("1"));
    QStringList header;
    for (int c = 0; c < 3 + exchange::kDishSheetNutrients; ++c) header << s.textAt(0, c);
    EXPECT_EQ(header.mid(0, 4), (QStringList{"菜肴名称", "配料", "用量(g)", "能量(Kcal)"}));
    EXPECT_EQ(header.at(13), QStringLiteral("维生素B12(μg)"));  // column N
    EXPECT_EQ(header.last(), QStringLiteral("碘(μg)"));         // column AC
    EXPECT_EQ(s.textAt(0, 29), QString());
    EXPECT_TRUE(s.rowLooks.value(0).bold);
    EXPECT_NEAR(s.columnWidths.value(0), 16, 0.75);
    EXPECT_NEAR(s.columnWidths.value(1), 30, 0.75);
}

// Blocks follow each other without gaps; each name is merged over its block, a dish without
// ingredients has only its total row and an unmerged name.
TEST_F(DishSheetTest, BlocksInCalculationMode) {
    const Sheet s = written(1, false);
    EXPECT_EQ(columnB(s), (QStringList{"青椒", "猪肉（瘦）", "合计", "番茄", "合计", "合计"}));
    EXPECT_EQ(s.textAt(1, 0), QStringLiteral("青椒肉丝"));
    EXPECT_EQ(s.textAt(4, 0), QStringLiteral("番茄汤"));
    EXPECT_EQ(s.textAt(6, 0), QStringLiteral("空菜"));
    EXPECT_EQ(s.merges, (QList<Range>{{1, 0, 3, 0}, {4, 0, 5, 0}}));
    EXPECT_EQ(s.at(1, 0)->look.fontSize, 11);
    for (int r : {3, 5, 6}) EXPECT_EQ(s.rowLooks.value(r).fill, kLightYellow) << r;
    EXPECT_FALSE(s.rowLooks.value(1).fill.has_value());
    EXPECT_EQ(s.at(1, 1)->look.fontSize, 11);
}

// Ingredient amounts and values and the totals are number cells with the library's values.
TEST_F(DishSheetTest, ValuesAreNumbers) {
    const Sheet s = written(1, false);
    const QList<dishes::Ingredient> ingredients = library->ingredients(dish(pepper));
    ASSERT_EQ(ingredients.size(), 2);
    EXPECT_EQ(*s.at(1, 2)->number, 150);
    EXPECT_EQ(*s.at(2, 2)->number, 100);
    // Energy (D), protein (E) and vitamin C (Q) of the ingredients, then the totals.
    for (int k : {2, 3, 15}) {
        const int column = 3 + (k - 2);
        ASSERT_TRUE(ingredients[0].value(k).has_value()) << k;
        EXPECT_EQ(*s.at(1, column)->number, *ingredients[0].value(k)) << k;
        EXPECT_EQ(*s.at(3, column)->number, *dish(pepper).value(k)) << k;
    }
    EXPECT_EQ(*s.at(3, 2)->number, 250);
    EXPECT_EQ(*s.at(1, 3)->number, 33);  // 青椒 22 kcal per 100 g, 150 g
    // The per-100 g row is there in label mode only.
    EXPECT_EQ(s.rowCount(), 7);
}

TEST_F(DishSheetTest, LabelModeAddsValuesPer100g) {
    const Sheet s = written(1, true);
    EXPECT_EQ(columnB(s), (QStringList{"青椒", "猪肉（瘦）", "合计", "100g含量", "番茄", "合计",
                                       "100g含量", "合计", "100g含量"}));
    EXPECT_EQ(s.merges, (QList<Range>{{1, 0, 4, 0}, {5, 0, 7, 0}, {8, 0, 9, 0}}));
    EXPECT_EQ(s.rowLooks.value(4).fill, kYellow);
    EXPECT_EQ(s.rowLooks.value(3).fill, kLightYellow);
    // Texts, rounded by nutrient: 青椒肉丝, 250 g with 176 kcal, 21.8 g protein, 6.2 g fat and
    // 108 mg vitamin C, gives per 100 g 70.4 → "70" kcal, 8.72 → "8.7" g, 2.48 → "2.5" g and
    // 43.2 mg (two decimals, shortest form) → "43.2".
    const dishes::Dish d = dish(pepper);
    ASSERT_EQ(d.total, 250);
    EXPECT_EQ(s.textAt(4, 2), QStringLiteral("100"));
    EXPECT_FALSE(s.at(4, 2)->isNumber());
    struct Expect {
        int nutrient;
        QString text;
    };
    for (const Expect& e :
         {Expect{2, "70"}, Expect{3, "8.7"}, Expect{15, "43.2"}, Expect{4, "2.5"}}) {
        const exchange::Cell* c = s.at(4, 3 + e.nutrient - 2);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->isNumber());
        EXPECT_EQ(c->text, e.text) << e.nutrient << " of " << d.value(e.nutrient).value_or(-1);
    }
    // A dish of total 0 has 0 in every per-100 g cell.
    for (int c = 3; c < 3 + exchange::kDishSheetNutrients; ++c)
        EXPECT_EQ(s.textAt(9, c), QStringLiteral("0")) << c;
}

TEST_F(DishSheetTest, AllDishesAndEmptyCategory) {
    const Sheet all = written(Categories::kAll, false);
    EXPECT_EQ(all.name, QStringLiteral("16"));
    EXPECT_EQ(all.textAt(7, 0), QStringLiteral("蒸蛋"));
    const Sheet none = written(5, false);
    EXPECT_EQ(none.name, QStringLiteral("5"));
    EXPECT_EQ(none.rowCount(), 1);  // the header only
}

}  // namespace
