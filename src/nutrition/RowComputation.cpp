#include "nutrition/RowComputation.h"

#include "base/Numbers.h"
#include "base/ValueFlags.h"

namespace nutrition {

double edibleFactor(const QString& edibleShare) {
    bool ok = false;
    const double percent = base::parseNumber(edibleShare, &ok);
    return ok ? percent / 100 : 1.0;
}

RowValues computeRow(const FoodNutrients& food, double amount, const RowSettings& settings) {
    // Steps 1 to 3 for one food column: amount x value / 100 x grams per unit, the edible share
    // for gross weights, per diner.
    auto scaled = [&](int k) {
        const double v = base::nutrientForCalculation(food.per100g[static_cast<size_t>(k - 1)]);
        double x = amount * v / 100 * settings.gramsPerUnit;
        if (settings.grossWeight)
            x *= edibleFactor(food.edibleShare);
        if (settings.diners > 0)
            x /= settings.diners;
        return x;
    };

    RowValues out{};
    for (const RecordColumn& c : recordColumns()) {
        double x = scaled(c.k);
        if (c.k == columns::kEnergy) {
            x = energyFromKcal(x, settings.energyUnit);
        } else if (c.k == columns::kCarbohydrate) {
            x = base::roundHalfEven(x - scaled(columns::kFibre), 1);  // carbohydrate net of fibre
        }
        const int decimals =
            c.k == columns::kEnergy ? energyDecimals(settings.energyUnit) : c.rowDecimals;
        out[static_cast<size_t>(c.k - 1)] = base::roundHalfEven(x, decimals);
    }
    return out;
}

}  // namespace nutrition
