/*
 * Splits the intake of nine nutrients between animal and plant foods and keeps the rounded shares
 * for a chart report. makeFoodSourcesPage labels each row from a fixed table, adds every row's
 * values into one of two sums chosen by isAnimalGroup, and takes both sums as shares of the
 * whole-day totals. The bar methods round those shares, and storeFoodSourceShares writes them into
 * the ini inside a single edit call. Only a page whose computed flag is set is ever written.
 */
#include "nutrition/FoodSourcesPage.h"

#include "base/Numbers.h"
#include "settings/Keys.h"
#include "settings/Options.h"

namespace nutrition {

namespace {

// Pairs a record column with its label; the array order is the page's row order and also the index
// i of the stored keys.
struct Nutrient {
    int k;
    const char* label;
};

constexpr std::array<Nutrient, kFoodSourceNutrients> kNutrients{{
    {2, "能量"},
    {3, "蛋白质"},
    {4, "脂肪"},
    {8, "维生素A"},
    {9, "维生素B1"},
    {10, "维生素B2"},
    {17, "钙"},
    {22, "铁"},
    {23, "锌"},
}};

// Rounds a share to a whole percent; adding 0.0 turns a negative zero into plain 0.
double bar(const std::optional<double>& share) {
    return share ? base::roundHalfEven(*share, 0) + 0.0 : 0.0;
}

}  // namespace

bool isAnimalGroup(const QString& rowGroup) {
    return rowGroup == QStringLiteral("畜禽肉类") || rowGroup == QStringLiteral("鱼虾类") ||
           rowGroup == QStringLiteral("蛋类") || rowGroup == QStringLiteral("奶类");
}

double FoodSourceRow::plantBar() const {
    return bar(plantShare);
}

double FoodSourceRow::animalBar() const {
    return bar(animalShare);
}

FoodSourcesPage makeFoodSourcesPage(std::span<const DetailRow> rows, const Totals* totals,
                                    const EvaluationScope& scope) {
    FoodSourcesPage page;
    for (size_t i = 0; i < kNutrients.size(); ++i) {
        page.rows[i].k = kNutrients[i].k;
        page.rows[i].label = QString::fromUtf8(kNutrients[i].label);
    }
    // Without totals the page keeps only its labels and computed stays false, so
    // storeFoodSourceShares writes nothing for it.
    if (!totals)
        return page;

    page.computed = true;
    const bool summary = scope.kind == WorkspaceKind::Summary;
    std::array<double, kFoodSourceNutrients> plant{};
    std::array<double, kFoodSourceNutrients> animal{};
    for (const DetailRow& row : rows) {
        if (!row.amount)
            continue;
        // In a summary a row without a group still counts, and isAnimalGroup of an empty string is
        // false, so it lands in the plant sum.
        if (row.group.isEmpty() && !summary)
            continue;
        auto& sums = isAnimalGroup(row.group) ? animal : plant;
        for (size_t i = 0; i < kNutrients.size(); ++i) sums[i] += row.value(kNutrients[i].k);
    }

    // The summary's totals are daily averages, its rows are not.
    const double days = summary && scope.dayCount > 0 ? scope.dayCount : 1;
    for (size_t i = 0; i < kNutrients.size(); ++i) {
        FoodSourceRow& r = page.rows[i];
        r.plant = plant[i];
        r.animal = animal[i];
        // Example: a 7-day summary whose totals give 60 g protein a day is compared with 420 g,
        // the scale of its unaveraged rows.
        r.total = totals->value(r.k) * days;
        // A zero or negative total leaves both shares nullopt, so the bars read 0 and the row is
        // skipped when storing.
        if (r.total > 0) {
            r.plantShare = r.plant / r.total * 100;
            r.animalShare = r.animal / r.total * 100;
        }
    }
    return page;
}

bool storeFoodSourceShares(settings::Options& options, const FoodSourcesPage& page) {
    // An uncomputed page counts as success, leaving the stored shares untouched.
    if (!page.computed)
        return true;
    // The callback returns false at the first failed write; the result is whatever edit returns
    // for it.
    return options.ini().edit([&](settings::IniDocument& d) {
        const auto& plant = settings::keys::kPlantShare;
        const auto& animal = settings::keys::kAnimalShare;
        for (int i = 0; i < kFoodSourceNutrients; ++i) {
            const FoodSourceRow& r = page.rows.at(static_cast<size_t>(i));
            // Written as !(total > 0) so a NaN total is skipped as well.
            if (!(r.total > 0))
                continue;
            if (!d.writeInt(plant.section, plant.name(i), static_cast<int>(r.plantBar())) ||
                !d.writeInt(animal.section, animal.name(i), static_cast<int>(r.animalBar()))) {
                return false;
            }
        }
        return true;
    });
}

}  // namespace nutrition
