#pragma once

#include "nutrition/DetailRow.h"
#include "nutrition/ResultPages.h"
#include "nutrition/Totals.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace settings {
class Options;
}

namespace nutrition {

constexpr int kFoodSourceNutrients = 9;

inline const QString kFoodSourceAxisTitle = QStringLiteral("占 总 摄 入 量 的 ％");
inline const QString kAnimalSourceLegend = QStringLiteral("动物性食物(%)");
inline const QString kPlantSourceLegend = QStringLiteral("植物性食物(%)");
inline constexpr Rgb kPlantSourceColour{0, 255, 0};
inline constexpr Rgb kAnimalSourceColour{243, 90, 73};

// Row groups (类别) of animal foods; every other row is a plant food.
bool isAnimalGroup(const QString& rowGroup);

// One nutrient of the food sources page ("营养素的食物来源").
struct FoodSourceRow {
    int k = 0;         // record column
    QString label;     // "能量", "维生素B1", ...
    double plant = 0;  // sums of the rows as they hold them
    double animal = 0;
    double total = 0;  // the intake the shares are taken of
    // Shares of the total in percent, unrounded; nullopt unless the total is positive.
    std::optional<double> plantShare;
    std::optional<double> animalShare;

    // The bars: the shares rounded, 0 without a share.
    double plantBar() const;
    double animalBar() const;
};

struct FoodSourcesPage {
    QString title;
    // Computed only over the whole day: with a meal (or food category) chosen the page keeps
    // what it showed before.
    bool computed = false;
    std::array<FoodSourceRow, kFoodSourceNutrients> rows;
};

// Page 4: the nine nutrients of every row with an amount split into animal and plant foods. A
// day's row without a row group is left out; a summary's counts as plant. The totals are the
// whole day's (a summary's averages are multiplied back by its days, as its rows are not
// averaged). nullopt `totals` gives the empty page.
FoodSourcesPage makeFoodSourcesPage(std::span<const DetailRow> rows, const Totals* totals,
                                    const EvaluationScope& scope);

// Stores the rounded shares of every nutrient with a positive total in Options.ini (SWLY Z0 ...
// Z8 plant, D0 ... D8 animal), where the chart report reads them; the others keep theirs. Does
// nothing for a page that was not computed.
bool storeFoodSourceShares(settings::Options& options, const FoodSourcesPage& page);

}  // namespace nutrition
