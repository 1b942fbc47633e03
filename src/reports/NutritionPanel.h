#pragma once

#include "nutrition/Totals.h"
#include "reports/Report.h"
#include "store/Result.h"

#include <QList>
#include <QString>

namespace record {
class Session;
}

// The nutrition information panel of a pre-packaged food in the 2011 format of GB 28050: the
// table 营养成分表 with the columns 项目, the content per 100 g or per portion, and 营养素参考值%.
// Energy in kJ; the core nutrients first, then those the user ticks; values rounded and declared
// as 0 by the rules of nutrition/LabelRules.h.
namespace reports {

enum class PanelBasis { Per100g, Portion };

struct PanelOptions {
    PanelBasis basis = PanelBasis::Per100g;
    double portionGrams = 0;  // the size of a portion when the panel is per portion
    QList<int> extra;         // record columns of the ticked nutrients, shown in panel order
};

struct PanelRow {
    int column = 0;       // record column
    double declared = 0;  // in the panel's unit
    int nrvPercent = 0;
    QString item;    // "蛋白质"
    QString amount;  // "3.2 g"
    QString nrv;     // "5%"
};

struct NutritionPanel {
    QString basisHeader;  // "每100克", "每份(25克)"
    QList<PanelRow> rows;
};

// The panel of a product whose totals (per person, as the evaluation sums them) are `totals`,
// its energy in the unit named `energyUnit` and its amounts in the weight unit `weightUnit`.
// The product's weight is the sum of the amounts entered. Fails with the message for a product
// without weight and for a portion that is not a positive number of grams.
store::Result<NutritionPanel> makePanel(const nutrition::Totals& totals, const QString& energyUnit,
                                        const QString& weightUnit, const PanelOptions& options);

// The panel of the product in the session's label workspace (every row of it).
store::Result<NutritionPanel> productPanel(record::Session& session, const PanelOptions& options);

// The panel as a report on a page of its own size, for PDF, PNG, SVG, the printer and the
// preview.
Report panelReport(const NutritionPanel& panel);

}  // namespace reports
