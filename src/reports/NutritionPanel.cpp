/*
 * Builds the nutrition information panel of the label workspace's product and draws it as a small
 * report. makePanel scales the product's per-person totals to 100 g or to a portion, converts
 * energy to kilojoules, and passes each nutrient on the panel through the LabelRules declaration
 * and NRV functions to build text rows. productPanel checks for label mode, evaluates the whole
 * workspace and takes the energy and weight unit names from workspace 0's settings. panelReport
 * draws the rows as one framed band and sizes the page to fit it.
 */
#include "reports/NutritionPanel.h"

#include "base/Numbers.h"
#include "nutrition/Catalogue.h"
#include "nutrition/LabelRules.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "reports/Messages.h"

#include <cmath>

namespace reports {

namespace {

constexpr double kKilojoulesPerKcal = 4.184;

// The panel's layout in report pixels (96 to the inch).
constexpr double kWidth = 280;  // 74 mm inside the margins
constexpr double kMarginMm = 2;
constexpr double kTitleHeight = 26;
constexpr double kRowHeight = 19;
constexpr double kPadding = 5;
constexpr double kItemShare = 0.32;    // of the width: 项目
constexpr double kAmountShare = 0.32;  // the content; the rest is NRV%

store::Status failed(const QString& message) {
    return store::Status::failure(store::ErrorCode::InvalidValue, message);
}

// Core nutrients are always shown. Others appear only if their column was ticked, and they follow
// labelNutrients() order rather than the order of `extra`.
bool onPanel(const nutrition::LabelNutrient& n, const PanelOptions& options) {
    return n.core || options.extra.contains(n.column);
}

}  // namespace

store::Result<NutritionPanel> makePanel(const nutrition::Totals& totals, const QString& energyUnit,
                                        const QString& weightUnit, const PanelOptions& options) {
    const double productGrams = totals.amountPerPerson * nutrition::gramsPerUnit(weightUnit);
    // Written as !(x > 0) so that NaN fails too. isfinite also rejects infinities.
    if (!(productGrams > 0) || !std::isfinite(productGrams))
        return failed(messages::kPanelNoProduct);
    NutritionPanel panel;
    double basisGrams = 100;
    if (options.basis == PanelBasis::Portion) {
        if (!(options.portionGrams > 0) || !std::isfinite(options.portionGrams))
            return failed(messages::kPanelBadPortion);
        basisGrams = options.portionGrams;
        panel.basisHeader = messages::panelPerPortion(base::numberText(basisGrams));
    } else {
        panel.basisHeader = messages::kPanelPer100g;
    }
    // For example, a 500 g product per 100 g gives a scale of 0.2, so a total of 1000 becomes 200.
    const double scale = basisGrams / productGrams;
    const nutrition::EnergyUnit unit =
        nutrition::energyUnitFromName(energyUnit).value_or(nutrition::EnergyUnit::Kcal);
    for (const nutrition::LabelNutrient& n : nutrition::labelNutrients()) {
        if (!onPanel(n, options))
            continue;
        double content = totals.value(n.column) * scale;
        // Energy goes from the workspace's unit to kcal and then to kJ. For example, 200 kcal
        // becomes 836.8 kJ.
        if (n.column == nutrition::columns::kEnergy)
            content = nutrition::energyToKcal(content, unit) * kKilojoulesPerKcal;
        PanelRow row;
        row.column = n.column;
        row.declared = nutrition::declaredValue(n, content);
        // The NRV percentage is computed from the rounded declared value, not the raw content, so
        // it matches the printed amount.
        row.nrvPercent = nutrition::nrvPercent(n, row.declared);
        row.item = QString::fromUtf8(n.name);
        row.amount = nutrition::declaredText(n, row.declared);
        row.nrv = QString::number(row.nrvPercent) + QLatin1Char('%');
        panel.rows << row;
    }
    return panel;
}

store::Result<NutritionPanel> productPanel(record::Session& session, const PanelOptions& options) {
    if (!session.labelMode())
        return failed(messages::kPanelOnlyInLabelMode);
    const record::WorkspaceEvaluation evaluated = record::evaluateWholeWorkspace(session);
    if (!evaluated.evaluation.computed)
        return failed(messages::kPanelNoProduct);
    // The units are taken from workspace 0's settings.
    const settings::WorkspaceSettingsFile own = session.workspaces().settings(0);
    return makePanel(evaluated.evaluation.totals, own.energyUnitName(), own.weightUnitName(),
                     options);
}

Report panelReport(const NutritionPanel& panel) {
    const Font body{QStringLiteral("黑体"), 12, false};
    const Font bold{QStringLiteral("黑体"), 12, true};
    const Font title{QStringLiteral("黑体"), 15, true};
    // With 280 pixels, the item and amount columns are 89.6 pixels each, leaving 100.8 for the NRV
    // column.
    const double itemWidth = kWidth * kItemShare;
    const double amountWidth = kWidth * kAmountShare;
    const double nrvWidth = kWidth - itemWidth - amountWidth;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;

    Band band;
    const auto row = [&](double top, const QString& item, const QString& amount, const QString& nrv,
                         const Font& font) {
        // Only the item text is inset from the left edge. The other two columns are centred.
        band.add(Text{QRectF(kPadding, top, itemWidth - kPadding, kRowHeight), item, font, left});
        band.add(Text{QRectF(itemWidth, top, amountWidth, kRowHeight), amount, font, centre});
        band.add(
            Text{QRectF(itemWidth + amountWidth, top, nrvWidth, kRowHeight), nrv, font, centre});
    };
    band.add(
        Text{QRectF(0, 0, kWidth, kTitleHeight), messages::kPanelTitle, title, Qt::AlignCenter});
    band.add(Line{QLineF(0, kTitleHeight, kWidth, kTitleHeight), 1.5});
    row(kTitleHeight, messages::kPanelItem, panel.basisHeader, messages::kPanelNrv, bold);
    double top = kTitleHeight + kRowHeight;
    band.add(Line{QLineF(0, top, kWidth, top), 1});
    top += 2;
    for (const PanelRow& r : panel.rows) {
        row(top, r.item, r.amount, r.nrv, body);
        top += kRowHeight;
    }
    top += 2;
    band.add(Frame{QRectF(0, 0, kWidth, top), 1.5});
    // The band ends one pixel below the frame.
    band.height = top + 1;

    Report report;
    report.documentTitle = messages::kPanelTitle;
    report.marginsMm = QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm);
    const double mmPerPixel = 25.4 / kReportDpi;
    // At 96 pixels per inch, the width is ceil(280 × 0.2646 + 1) + 4 = 80 mm. With three rows, top
    // is 106 and the band is 107 pixels, so the height is ceil(28.3 + 1) + 4 = 34 mm.
    report.pageSizeMm = QSizeF(std::ceil(kWidth * mmPerPixel + 1) + 2 * kMarginMm,
                               std::ceil(band.height * mmPerPixel + 1) + 2 * kMarginMm);
    report.details << band;
    return report;
}

}  // namespace reports
