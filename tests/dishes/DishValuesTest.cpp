#include "DishFixture.h"
#include "dishes/DishValues.h"
#include "nutrition/Catalogue.h"

#include <gtest/gtest.h>

namespace {

using dishes::Ingredient;
namespace columns = nutrition::columns;

Ingredient ingredient(const QString& food, std::optional<double> grams,
                      std::optional<double> price = std::nullopt) {
    Ingredient i;
    i.food = food;
    i.amount = grams;
    i.unitPrice = price;
    return i;
}

TEST(DishValues, TotalsKeepTheirOwnDecimals) {
    // Vitamin C keeps one decimal and niacin two in a total, the reverse of an ingredient row.
    Ingredient i = ingredient(QStringLiteral("青椒"), 100);
    i.values[columns::kVitaminC - 1] = 12.345;
    i.values[columns::kNiacin - 1] = 1.234;
    i.values[columns::kEnergy - 1] = 22.5;
    i.values[columns::kVitaminD - 1] = 0.26;
    const dishes::DishSums sums = dishes::dishSums({i});
    EXPECT_EQ(sums.totals[columns::kVitaminC - 1], 12.3);
    EXPECT_EQ(sums.totals[columns::kNiacin - 1], 1.23);
    EXPECT_EQ(sums.totals[columns::kEnergy - 1], 22);  // halves to even
    EXPECT_EQ(sums.totals[columns::kVitaminD - 1], 0.3);
    EXPECT_EQ(sums.totals[columns::kProtein - 1], 0);  // empty cells count 0
    EXPECT_EQ(sums.total, 100);
}

TEST(DishValues, TotalsOnlyOfRowsWithAFood) {
    Ingredient a = ingredient(QStringLiteral("青椒"), 100);
    a.values[columns::kEnergy - 1] = 22;
    Ingredient b = ingredient(QStringLiteral("鸡蛋"), 50);
    b.values[columns::kEnergy - 1] = 72;
    Ingredient unnamed = ingredient(QString(), 30);
    unnamed.values[columns::kEnergy - 1] = 1000;
    Ingredient noAmount = ingredient(QStringLiteral("番茄"), std::nullopt);
    const dishes::DishSums sums = dishes::dishSums({a, b, unnamed, noAmount});
    EXPECT_EQ(sums.total, 150);
    EXPECT_EQ(sums.totals[columns::kEnergy - 1], 94);
}

TEST(DishValues, SellingPrice) {
    const QList<Ingredient> priced = {ingredient(QStringLiteral("猪肉（瘦）"), 150, 20),
                                      ingredient(QStringLiteral("青椒"), 100, 10),
                                      ingredient(QStringLiteral("番茄"), 80)};
    ASSERT_EQ(dishes::dishCost(priced), 4.0);
    struct Case {
        int margin;
        const char* price;
    } cases[] = {
        {45, "7.27"},  // 4 / 0.55 = 7.2727...
        {50, "8"},     // no trailing zeros
        {0, "4"},
        {99, "400"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dishes::sellingPrice(dishes::dishCost(priced), c.margin), c.price) << c.margin;
    // Without any row that has both a price and an amount there is no price; nor at 100 %.
    EXPECT_EQ(dishes::dishCost({ingredient(QStringLiteral("番茄"), 80)}), std::nullopt);
    EXPECT_EQ(dishes::sellingPrice(std::nullopt, 45), QString());
    EXPECT_EQ(dishes::sellingPrice(4.0, 100), QString());
}

TEST(DishValues, ScaledToAnotherTotal) {
    dishes::Dish d;
    d.total = 250;
    d.totals[columns::kEnergy - 1] = 301;
    d.totals[columns::kVitaminC - 1] = 12.3;
    d.totals[columns::kNiacin - 1] = 1.23;
    EXPECT_EQ(dishes::scaledValue(d, columns::kEnergy, 100), 120);     // 120.4
    EXPECT_EQ(dishes::scaledValue(d, columns::kVitaminC, 100), 4.92);  // two decimals
    EXPECT_EQ(dishes::scaledValue(d, columns::kNiacin, 100), 0.5);     // one decimal (0.492)
    // A dish of total 0 (or none) is not scaled.
    d.total = 0;
    EXPECT_EQ(dishes::scaledValue(d, columns::kEnergy, 100), std::nullopt);
    d.total.reset();
    EXPECT_EQ(dishes::scaledValue(d, columns::kEnergy, 100), std::nullopt);
}

TEST(DishValues, IngredientAsARowOfOneDinerInNetGrams) {
    // 青椒 has an edible share of 82 %; a dish takes amounts as net weight, so it is not applied.
    const QList<foods::Food> foods = test::dishFoods();
    const dishes::Nutrients v = dishes::ingredientValues(foods.at(0), 150);
    EXPECT_EQ(v[columns::kEnergy - 1], 33);
    EXPECT_EQ(v[columns::kProtein - 1], 1.5);
    EXPECT_EQ(v[columns::kVitaminC - 1], 108);
    EXPECT_EQ(v[columns::kNiacin - 1], 0.8);  // 0.75 to one decimal, halves to even
    EXPECT_EQ(v[columns::kFat - 1], 0);
}

}  // namespace
