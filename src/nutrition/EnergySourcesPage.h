#pragma once

#include "nutrition/ResultPages.h"

#include <QString>

#include <array>
#include <optional>

namespace nutrition {

// The caption of the carbohydrate share carries this hint; the "*" beside it, shown when the
// share was taken as the rest of 100 %, opens messages::kCarbohydrateShareNote.
inline const QString kCarbohydrateShareHint =
    QStringLiteral("碳水化合物占能比=100%-(蛋白质%+脂肪%)");

// Protein, fat or carbohydrate on the energy sources page ("三大营养素供能比").
struct EnergySourceRow {
    int k = 0;                      // record column 3, 4 or 5
    QString caption;                // "蛋白质供能百分比"
    QString totalCaption;           // "蛋白质总量(g)"
    QString shareCaption;           // "蛋白质供能占总能量百分比"
    QString total;                  // "72.5 g"
    std::optional<double> percent;  // whole percent of the energy
    QString share;                  // "13 %"
    QString recommended;            // "10～15 %"
};

struct EnergySourcesPage {
    QString title;
    // The cells hold values: the energy unit is known and the energy is positive.
    bool computed = false;
    // The energy unit could not be read: the page tells messages::kEnergyUnitUnread.
    bool unitMissing = false;
    QString headerCaption;  // as on the meal energy page
    QString header;
    double kcal = 0;  // the energy the shares are taken of, in kcal
    // The carbohydrate share is 100 − (protein + fat), since the computed one left less than
    // nothing for it: the caption gets its "*".
    bool carbohydrateAdjusted = false;
    std::array<EnergySourceRow, 3> rows;  // protein, fat, carbohydrate

    const EnergySourceRow& protein() const { return rows[0]; }
    const EnergySourceRow& fat() const { return rows[1]; }
    const EnergySourceRow& carbohydrate() const { return rows[2]; }
};

struct EnergySourcesInput {
    // The totals as the intake page shows them (one decimal); nullopt for an empty cell.
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> carbohydrate;
    double energy = 0;   // the energy to take the shares of, a whole number in the unit
    QString energyUnit;  // as stored
    double age = 111;    // lower bound of the age group
    QString headerCaption;
    QString header;
};

// "50～60％" under 7, "55～65％" from 7 to 17, "55～70％" from 18 on.
QString recommendedCarbohydrateShare(double age);

// Page 3.
EnergySourcesPage makeEnergySourcesPage(const EnergySourcesInput& input);

}  // namespace nutrition
