#pragma once

#include "dishes/DishRows.h"

#include <QList>
#include <QString>

#include <optional>

namespace foods {
struct Food;
}

// The numbers of a dish: the nutrients of one ingredient, the totals of the recipe, its cost and
// selling price, and the values of a dish scaled to another total weight.
namespace dishes {

// New dishes start with this gross margin (percent).
constexpr int kDefaultMargin = 45;

// The nutrients of `grams` of a food, as a diet-record row of one diner computes them in grams,
// kcal and net weight (nutrition::computeRow). `grams` must not be negative.
Nutrients ingredientValues(const foods::Food& food, double grams);

// Decimals a dish total keeps of nutrient k: whole numbers for energy, cholesterol, vitamin A,
// calcium, phosphorus, potassium and magnesium; two decimals for B1, B2, B6, B12, niacin,
// vitamin E, zinc, selenium, copper and manganese; one decimal for the others.
int totalDecimals(int k);
// Decimals of nutrient k of a dish scaled to another weight (the panel of the set total, a dish
// copied into a diet record): as the totals, but vitamin C two decimals and niacin one.
int scaledDecimals(int k);

struct DishSums {
    Nutrients totals{};  // rounded by totalDecimals; 0 where no ingredient has a value
    double total = 0;    // grams
};
// The totals of the ingredient rows that name a food (empty cells count 0).
DishSums dishSums(const QList<Ingredient>& ingredients);

// Cost in yuan: unit price (per kg) x amount (g) / 1000 over the rows that have both; nullopt
// when no row has both.
std::optional<double> dishCost(const QList<Ingredient>& ingredients);

// The selling price text for a cost and a gross margin below 100 percent: cost / (1 - margin /
// 100) to 0.01 yuan, without trailing zeros ("7.27", "8"). Empty without a cost.
QString sellingPrice(std::optional<double> cost, int margin);

// Whether a margin can be used: 0 ... 99 percent.
bool isValidMargin(qint64 margin);

// Nutrient k of a dish of `dishTotal` grams scaled to `grams`, rounded by scaledDecimals;
// nullopt when the dish has no positive total.
std::optional<double> scaledValue(const Dish& dish, int k, double grams);

}  // namespace dishes
