/*
 * Computes a dish's numbers from its ingredient rows: the nutrients of one ingredient through the
 * diet-record row computation, recipe totals rounded per nutrient, cost and selling price from
 * unit prices and a margin, and nutrients scaled to another weight. Rounding is half-even
 * throughout.
 */
#include "dishes/DishValues.h"

#include "base/Numbers.h"
#include "foods/Food.h"
#include "nutrition/Catalogue.h"
#include "nutrition/RowComputation.h"

namespace dishes {

Nutrients ingredientValues(const foods::Food& food, double grams) {
    nutrition::FoodNutrients nutrients;
    nutrients.per100g = food.nutrients;
    nutrients.edibleShare = food.edibleShare;
    // Grams, net weight, one diner, kcal: the defaults of the row settings.
    const nutrition::RowValues row = nutrition::computeRow(nutrients, grams, {});
    Nutrients out{};
    // Copies the first out.size() values of the computed row, in order.
    for (size_t i = 0; i < out.size(); ++i) out[i] = row[i];
    return out;
}

int totalDecimals(int k) {
    // A dish keeps its totals as the analysis shows the totals of a day.
    return nutrition::recordColumn(k).totalDecimals;
}

int scaledDecimals(int k) {
    if (k == nutrition::columns::kVitaminC)
        return 2;
    if (k == nutrition::columns::kNiacin)
        return 1;
    return totalDecimals(k);
}

DishSums dishSums(const QList<Ingredient>& ingredients) {
    std::array<double, nutrition::kRecordColumns> sums{};
    DishSums out;
    for (const Ingredient& i : ingredients) {
        // A row without a food name adds nothing, even when it has an amount.
        if (!i.hasFood())
            continue;
        out.total += i.amount.value_or(0);
        for (size_t k = 0; k < sums.size(); ++k) sums[k] += i.values[k].value_or(0);
    }
    for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
        const size_t at = static_cast<size_t>(k - 1);
        out.totals[at] = base::roundHalfEven(sums[at], totalDecimals(k));
    }
    return out;
}

std::optional<double> dishCost(const QList<Ingredient>& ingredients) {
    std::optional<double> cost;
    for (const Ingredient& i : ingredients) {
        if (i.unitPrice && i.amount)
            cost = cost.value_or(0) + *i.unitPrice * *i.amount / 1000;
    }
    return cost;
}

QString sellingPrice(std::optional<double> cost, int margin) {
    if (!cost || !isValidMargin(margin))
        return QString(QLatin1String(""));
    // Example: cost 4 and margin 45 give 4 / 0.55 = 7.2727…, rounded to 7.27.
    return base::numberText(base::roundHalfEven(*cost / (1 - margin / 100.0), 2));
}

bool isValidMargin(qint64 margin) {
    return margin >= 0 && margin < 100;
}

std::optional<double> scaledValue(const Dish& dish, int k, double grams) {
    const double total = dish.total.value_or(0);
    // The negated test also rejects NaN. Example: a 500 g dish holding 200 kcal scaled to 250 g
    // gives 200 × 250 / 500 = 100.
    if (!(total > 0))
        return std::nullopt;
    return base::roundHalfEven(dish.value(k).value_or(0) * grams / total, scaledDecimals(k));
}

}  // namespace dishes
