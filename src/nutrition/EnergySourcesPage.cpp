/*
 * Builds page 3, the share of energy from protein, fat and carbohydrate. Captions and recommended
 * ranges are filled in first, whatever the input. Values are added only when the energy unit name
 * is readable and the energy, converted to kcal, is positive. Each share is grams times a fixed
 * factor over the energy, rounded to a whole percent. Carbohydrate is then capped at what protein
 * and fat leave of 100.
 */
#include "nutrition/EnergySourcesPage.h"

#include "base/Numbers.h"
#include "nutrition/Catalogue.h"

namespace nutrition {

namespace {

struct Source {
    int k;
    const char* name;
    double kcalPerGram;
    // A null recommended range means the range depends on age and comes from
    // recommendedCarbohydrateShare.
    const char* recommended;  // carbohydrate: by age
};

constexpr std::array<Source, 3> kSources{{
    {3, "蛋白质", 4, "10～15 %"},
    {4, "脂肪", 9, "20～30 %"},
    {5, "碳水化合物", 4, nullptr},
}};

}  // namespace

// Example: age 6.5 gives the first range, 7 and 17.5 the second, and 18 or the default 111 the
// third.
QString recommendedCarbohydrateShare(double age) {
    if (age < 7)
        return QStringLiteral("50～60％");
    if (age < 18)
        return QStringLiteral("55～65％");
    return QStringLiteral("55～70％");
}

EnergySourcesPage makeEnergySourcesPage(const EnergySourcesInput& input) {
    EnergySourcesPage page;
    page.headerCaption = input.headerCaption;
    page.header = input.header;
    const std::array<std::optional<double>, 3> totals = {input.protein, input.fat,
                                                         input.carbohydrate};
    for (size_t i = 0; i < kSources.size(); ++i) {
        const Source& s = kSources[i];
        EnergySourceRow& row = page.rows[i];
        const QString name = QString::fromUtf8(s.name);
        row.k = s.k;
        row.caption = name + QStringLiteral("供能百分比");
        row.totalCaption = name + QStringLiteral("总量(g)");
        row.shareCaption = name + QStringLiteral("供能占总能量百分比");
        row.recommended = s.recommended ? QString::fromUtf8(s.recommended)
                                        : recommendedCarbohydrateShare(input.age);
    }

    const std::optional<EnergyUnit> unit = energyUnitFromName(input.energyUnit);
    // With an unreadable unit the rows keep only their captions and computed stays false.
    if (!unit) {
        page.unitMissing = true;
        return page;
    }
    page.kcal = energyToKcal(input.energy, *unit);
    // The negated test also stops on NaN. A zero or negative energy leaves the page uncomputed
    // without setting unitMissing.
    if (!(page.kcal > 0))
        return page;

    page.computed = true;
    std::array<double, 3> percents{};
    for (size_t i = 0; i < kSources.size(); ++i) {
        const double grams = totals[i].value_or(0.0);
        // Example: 72.5 g protein over 2000 kcal is 72.5 × 4 / 2000 × 100 = 14.5, which rounds
        // half to even to 14. Adding 0.0 turns a rounded -0 into 0.
        percents[i] =
            base::roundHalfEven(grams * kSources[i].kcalPerGram / page.kcal * 100, 0) + 0.0;
        // A missing total counts as 0 g in the share but leaves the total cell empty.
        if (totals[i])
            page.rows[i].total = base::numberText(*totals[i]) + QStringLiteral(" g");
    }
    // The factors 4, 9 and 4 need not add up to the energy of the food table: when the three
    // shares come to more than 100, carbohydrate gets what protein and fat leave.
    const double rest = 100 - percents[0] - percents[1];
    // Example: protein 15, fat 35 and carbohydrate 52 leave a rest of 50, so carbohydrate becomes
    // 50 and gets its mark. Shares that add up to less than 100 are never raised.
    if (percents[2] > rest) {
        percents[2] = rest;
        page.carbohydrateAdjusted = true;
    }
    for (size_t i = 0; i < kSources.size(); ++i) {
        page.rows[i].percent = percents[i];
        page.rows[i].share = base::numberText(percents[i]) + QStringLiteral(" %");
    }
    return page;
}

}  // namespace nutrition
