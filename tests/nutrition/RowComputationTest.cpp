/*
 * Tests computeRow, which scales a food's per-100 g nutrient values by the amount, the grams per
 * weight unit, the edible share and the number of diners, and rounds each column. The food helper
 * fills only the listed 1-based columns plus an edible-share text, and col reads a column back by
 * the same numbering.
 */
#include "nutrition/RowComputation.h"

#include <gtest/gtest.h>

namespace {

using nutrition::EnergyUnit;

// A food with only the given columns filled (k -> value per 100 g).
nutrition::FoodNutrients food(std::initializer_list<std::pair<int, double>> values,
                              const char* edible = "100") {
    nutrition::FoodNutrients f;
    // Columns that are not listed keep whatever FoodNutrients starts them with, and the "null
    // cell" case shows these count as 0.
    for (const auto& [k, v] : values) f.per100g[static_cast<size_t>(k - 1)] = v;
    f.edibleShare = QString::fromLatin1(edible);
    return f;
}

double col(const nutrition::RowValues& v, int k) {
    return v[static_cast<size_t>(k - 1)];
}

TEST(RowComputation, ScalesByAmountUnitEdibleShareAndDiners) {
    struct Case {
        const char* what;
        nutrition::FoodNutrients food;
        double amount;
        nutrition::RowSettings settings;
        int k;
        double expect;
    } cases[] = {
        {"B1 of 100 g", food({{9, 0.37}}), 100, {}, 9, 0.37},
        {"B1 for 3 diners", food({{9, 0.37}}), 100, {1, false, 3, EnergyUnit::Kcal}, 9, 0.12},
        {"gross 200 g, SBS 80, kcal",
         food({{2, 50}}, "80"),
         200,
         {1, true, 1, EnergyUnit::Kcal},
         2,
         80},
        {"gross 200 g, SBS 80, kJ",
         food({{2, 50}}, "80"),
         200,
         {1, true, 1, EnergyUnit::KJ},
         2,
         335},
        {"gross 200 g, SBS 80, Mj",
         food({{2, 50}}, "80"),
         200,
         {1, true, 1, EnergyUnit::MJ},
         2,
         0.33},
        {"net weight ignores SBS", food({{2, 50}}, "80"), 200, {}, 2, 100},
        {"700 kcal in Mj", food({{2, 700}}), 100, {1, false, 1, EnergyUnit::MJ}, 2, 2.93},
        {"1 斤 counts 500 g", food({{3, 10}}), 1, {500, false, 1, EnergyUnit::Kcal}, 3, 50},
        {"carbohydrate net of fibre", food({{5, 20.0}, {6, 2.5}}), 100, {}, 5, 17.5},
        {"flagged cell counts 0", food({{13, 3e-10}}), 100, {}, 13, 0},
        {"null cell counts 0", food({}), 100, {}, 13, 0},
        {"row value 0.125 -> 0.12", food({{9, 0.125}}), 100, {}, 9, 0.12},
        {"row value 0.135 -> 0.14", food({{9, 0.135}}), 100, {}, 9, 0.14},
        {"zero diners divide by nothing",
         food({{3, 10}}),
         100,
         {1, false, 0, EnergyUnit::Kcal},
         3,
         10},
        {"zero amount", food({{3, 10}}), 0, {}, 3, 0},
        {"unparsable SBS counts as fully edible",
         food({{3, 10}}, "x"),
         100,
         {1, true, 1, EnergyUnit::Kcal},
         3,
         10},
    };
    // Worked numbers: gross 200 g at share 80 is 160 g edible, so 50 kcal per 100 g gives 80 kcal,
    // 80 × 4.184 = 334.7 → 335 kJ, and 0.33 MJ. The settings fields are grams per unit, gross
    // flag, diners and unit, so 1 斤 of 10 per 100 g is 500 g → 50. B1 for 3 diners is 0.37 / 3 →
    // 0.12, and column 5 less column 6 is 20 - 2.5 = 17.5. Zero diners leaves the value undivided,
    // and an unparsable share counts as fully edible.
    for (const auto& c : cases) {
        const auto row = nutrition::computeRow(c.food, c.amount, c.settings);
        EXPECT_DOUBLE_EQ(col(row, c.k), c.expect) << c.what;
    }
}

TEST(RowComputation, RoundsEveryColumnToItsRowDecimals) {
    nutrition::FoodNutrients f;
    for (auto& v : f.per100g) v = 1.23456;
    // Every column is 1.23456 per 100 g at 100 g, so each should come back rounded to its
    // rowDecimals: 1, 1.2 or 1.23.
    const auto row = nutrition::computeRow(f, 100, {});
    for (const auto& c : nutrition::recordColumns()) {
        // Columns 2 and 5 are checked separately below: column 2 comes to 1, and column 5 comes to
        // 0 because column 6 is taken off it.
        if (c.k == 2 || c.k == 5)
            continue;
        const double expect = c.rowDecimals == 0 ? 1 : c.rowDecimals == 1 ? 1.2 : 1.23;
        EXPECT_DOUBLE_EQ(col(row, c.k), expect) << c.field;
    }
    EXPECT_DOUBLE_EQ(col(row, 2), 1);
    EXPECT_DOUBLE_EQ(col(row, 5), 0);  // 1.23456 - 1.23456
}

}  // namespace
