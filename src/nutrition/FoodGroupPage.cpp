/*
 * Builds page 5 from per-group gram amounts, keeping each group's fixed labels, range, reference
 * bar and colour even when there are no amounts.
 */
#include "nutrition/FoodGroupPage.h"

#include "base/Numbers.h"

namespace nutrition {

QStringList foodGroupHeaders() {
    return {QStringLiteral("各类食物人均摄入量\n(克)"), QStringLiteral("宝塔建议摄入量\n(克)")};
}

FoodGroupPage makeFoodGroupPage(const GroupAmounts* amounts, double age) {
    FoodGroupPage page;
    page.computed = amounts != nullptr;
    page.age = age;
    for (const FoodGroupInfo& g : foodGroups()) {
        FoodGroupRow& row = page.rows.at(static_cast<size_t>(g.index));
        row.name = g.name;
        row.range = g.range;
        row.chartLabel = g.chartLabel;
        row.reference = g.chartReference;
        row.colour = g.colour;
        if (!amounts)
            continue;
        row.grams = amounts->at(static_cast<size_t>(g.index));
        // Adding 0.0 keeps a rounded -0 from showing as "-0".
        row.amount = base::numberText(base::roundHalfEven(row.grams, 0) + 0.0);
        // Groups marked halvedInChart draw half their grams: 350 g gives a bar of 175.
        row.bar = base::roundHalfEven(g.halvedInChart ? row.grams / 2 : row.grams, 0) + 0.0;
    }
    return page;
}

}  // namespace nutrition
