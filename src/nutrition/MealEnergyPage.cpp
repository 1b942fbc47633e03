#include "nutrition/MealEnergyPage.h"

#include "base/Numbers.h"
#include "nutrition/Catalogue.h"
#include "settings/Profile.h"

namespace nutrition {

namespace {

// The snack's share ends with a plain percent sign, the three meals' with a full-width one.
const QString kFullPercent = QStringLiteral(" ％");
const QString kPlainPercent = QStringLiteral(" %");

}  // namespace

QString dayEnergyCaption(WorkspaceKind kind) {
    return kind == WorkspaceKind::Summary ? QStringLiteral("平均每日能量：")
                                          : QStringLiteral("全日总能量：");
}

MealEnergyPage makeMealEnergyPage(const MealEnergyInput& input) {
    MealEnergyPage page;
    page.headerCaption = dayEnergyCaption(input.kind);
    // The captions name the unit the values are in: "早餐能量(千焦)" for a day in kJ.
    const std::optional<EnergyUnit> energyUnit = energyUnitFromName(input.energyUnit);
    const QString unitName =
        energyUnit ? QString::fromUtf8(energyUnitInfo(*energyUnit).chineseName) : input.energyUnit;
    const int decimals = energyDecimals(input.energyUnit);
    for (int i = 0; i < kMeals; ++i) {
        MealEnergyRow& row = page.meals.at(static_cast<size_t>(i));
        const QString& meal = mealNames().at(static_cast<size_t>(i));
        row.caption = meal + QStringLiteral("能量比");
        row.energyCaption = meal + QStringLiteral("能量(") + unitName + QLatin1Char(')');
        if (i < 3)
            row.recommended =
                input.recommended.at(static_cast<size_t>(i)) + settings::kMealRatioSuffix;
    }

    const auto& e = input.energies;
    // A summary always combines at least one day; guard a broken settings file.
    const double days = input.dayCount > 0 ? input.dayCount : 1;
    page.dayEnergy = base::roundHalfEven((e[0] + e[1] + e[2] + e[3]) / days, decimals) + 0.0;
    page.threeMeals = input.threeMealDishes;
    const QString unit = QLatin1Char('(') + input.energyUnit + QLatin1Char(')');
    // The header is made whenever the day has energy: the energy sources page shows it too.
    if (page.dayEnergy > 0) {
        page.header =
            base::numberText(page.threeMeals ? page.dayEnergy : input.referenceEnergy) + unit;
    }
    if (e[0] == 0 && e[1] == 0 && e[2] == 0) {
        page.mealsMissing = true;
        return page;
    }
    if (page.dayEnergy <= 0)
        return page;

    page.computed = true;
    const double whole = page.threeMeals ? page.dayEnergy : input.referenceEnergy;
    for (int i = 0; i < kMeals; ++i) {
        const double energy = e.at(static_cast<size_t>(i));
        if (energy <= 0)
            continue;
        MealEnergyRow& row = page.meals.at(static_cast<size_t>(i));
        const double m = energy / days;
        row.energy = base::roundHalfEven(m, decimals) + 0.0;
        row.energyText = base::numberText(*row.energy) + QLatin1Char(' ') + unit;
        if (whole > 0) {
            row.percent = base::roundHalfEven(m / whole * 100, 0) + 0.0;
            row.shareText = base::numberText(*row.percent) + (i < 3 ? kFullPercent : kPlainPercent);
        }
    }
    return page;
}

}  // namespace nutrition
