/*
 * Finds foods whose chosen nutrient values lie near a reference food's values. findSimilarFoods
 * looks up the reference by exact name and reads its value in each ticked column. It keeps every
 * other food of the same main category for which isNear holds in every column. similarNutrients
 * lists the check boxes: the shown ones first, then cholesterol and iodine as hidden boxes.
 */
#include "query/SimilarFoods.h"

#include "base/ValueFlags.h"
#include "foods/FoodTable.h"
#include "nutrition/Catalogue.h"

#include <algorithm>
#include <cmath>

namespace query {

const QList<SimilarNutrient>& similarNutrients() {
    static const QList<SimilarNutrient> kBoxes = [] {
        namespace c = nutrition::columns;
        const std::pair<const char*, int> shown[] = {
            {"能量", c::kEnergy},      {"蛋白质", c::kProtein},
            {"脂肪", c::kFat},         {"碳水化合物", c::kCarbohydrate},
            {"膳食纤维", c::kFibre},   {"维生素A", c::kVitaminA},
            {"维生素B1", c::kB1},      {"维生素B2", c::kB2},
            {"维生素C", c::kVitaminC}, {"维生素E", c::kVitaminE},
            {"钙", c::kCalcium},       {"磷", c::kPhosphorus},
            {"钾", c::kPotassium},     {"钠", c::kSodium},
            {"镁", c::kMagnesium},     {"铁", c::kIron},
            {"锌", c::kZinc}};
        QList<SimilarNutrient> list;
        for (const auto& [caption, k] : shown) list.append({QString::fromUtf8(caption), k, true});
        list.append({QStringLiteral("胆固醇"), c::kCholesterol, false});
        list.append({QStringLiteral("碘"), c::kIodine, false});
        return list;
    }();
    return kBoxes;
}

const SimilarNutrient* findSimilarNutrient(const QString& caption) {
    for (const SimilarNutrient& n : similarNutrients()) {
        if (n.caption == caption)
            return &n;
    }
    return nullptr;
}

QList<int> defaultSimilarColumns() {
    namespace c = nutrition::columns;
    return {c::kEnergy, c::kProtein, c::kFat, c::kCarbohydrate};
}

bool isNear(double r, std::optional<double> v, int similarity) {
    if (!v)
        return false;
    // The value is converted the same way as the reference values, so flags and empty cells are
    // compared as nutrientForCalculation gives them.
    const double value = base::nutrientForCalculation(v);
    // s/100·r < v < r·(2 − s/100). Values and bounds are decimals held in binary: a value equal
    // to a bound in decimal (16 or 24 around 20 at 80 %, 39.8 at 1 %) may land a rounding error
    // inside it, so a value within a billionth of a bound counts as on it, and is not near.
    const double lower = similarity * r / 100;
    // For example, r = 20 at similarity 80 gives lower 16 and upper 24: 16.5 is near, while 16 and
    // 24 are not.
    const double upper = (200 - similarity) * r / 100;
    const auto apart = [](double a, double b) {
        // The tolerance is relative, a billionth of the larger magnitude, and never below 1e-9
        // absolute because the scale has a floor of 1.
        return a - b > 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
    };
    return apart(value, lower) && apart(upper, value);
}

std::optional<SimilarResult> findSimilarFoods(const foods::FoodTable& table, const QString& name,
                                              const QList<int>& columns, int similarity) {
    const int reference = table.indexOf(name);
    if (reference < 0)
        return std::nullopt;
    SimilarResult result;
    result.reference = reference;
    const foods::Food& food = table.at(reference);
    result.category = food.category1;
    result.columns = columns;
    for (int k : columns) result.values.append(base::nutrientForCalculation(food.nutrient(k)));

    // A reference value of 0 has nothing strictly between its bounds.
    for (double r : result.values) {
        // A reference value at or below 0 returns with an empty similar list, since no value lies
        // strictly inside its bounds.
        if (r <= 0)
            return result;
    }
    for (int position : table.ofMainCategory(result.category)) {
        if (position == reference)
            continue;
        const foods::Food& other = table.at(position);
        bool near = true;
        // Stops at the first column that fails. With no columns, near stays true, so every other
        // food of the category is kept.
        for (qsizetype i = 0; near && i < columns.size(); ++i)
            near = isNear(result.values.at(i), other.nutrient(columns.at(i)), similarity);
        if (near)
            result.similar.append(position);
    }
    return result;
}

}  // namespace query
