/*
 * Checks detail-row amounts against plausibility rules. The workspace profile is read once, and
 * each row with an amount and a known food is turned into grams per diner per day, scaled by the
 * edible share when weights are gross. A row is reported when its grams exceed the limit of the
 * rule matching the food's name, categories and group. Label mode, a closed workspace, and a
 * missing or unknown weight unit all yield no warnings.
 */
#include "record/Plausibility.h"

#include "foods/FoodTable.h"
#include "nutrition/Evaluation.h"
#include "nutrition/Plausibility.h"
#include "nutrition/RowComputation.h"
#include "nutrition/Totals.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "settings/WorkspaceSettingsFile.h"

namespace record {

QList<RowWarning> plausibilityWarnings(Session& session, const QList<DetailRow>& rows) {
    QList<RowWarning> warnings;
    const Workspaces& ws = session.workspaces();
    if (session.labelMode() || !ws.isOpen())
        return warnings;
    const settings::Profile profile = ws.settings().read();
    const std::optional<QString> unit = profile.computedWeightUnit();
    if (!unit || !nutrition::isKnownWeightUnit(*unit))
        return warnings;
    const double gramsPerUnit = nutrition::gramsPerUnit(*unit);
    const bool gross = profile.weightAttribute == nutrition::kGrossWeight;
    const nutrition::EvaluationScope scope = nutrition::workspaceScope(
        profile, ws.onSummary() ? store::WorkspaceKind::Summary : store::WorkspaceKind::Day,
        nutrition::kWholeDay);
    // On the summary the people and day count come from the evaluation scope; both are clamped to
    // at least 1, so the division below never divides by zero.
    const int diners = std::max(1, ws.onSummary() ? scope.people : profile.diners);
    const int days = ws.onSummary() ? std::max(1, scope.dayCount) : 1;
    const QList<nutrition::PlausibilityRule>& rules = nutrition::plausibilityRules();
    for (const DetailRow& row : rows) {
        if (!row.amount || row.name.isEmpty())
            continue;
        const foods::Food* food = session.foods().find(row.name);
        if (!food)
            continue;
        // Example: an amount of 900, in a unit worth 1 gram, for 3 diners over 2 days gives 150
        // grams.
        double grams = *row.amount * gramsPerUnit / diners / days;
        if (gross)
            grams *= nutrition::edibleFactor(food->edibleShare);
        const nutrition::PlausibilityRule* rule =
            nutrition::ruleFor(rules, {food->name, food->category1, food->category2, food->group});
        if (rule && grams > rule->grams)
            warnings << RowWarning{row.rowid, row.name, grams,
                                   nutrition::plausibilityReason(*rule, grams)};
    }
    return warnings;
}

}  // namespace record
