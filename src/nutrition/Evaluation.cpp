#include "nutrition/Evaluation.h"

#include "settings/Options.h"
#include "settings/ProfileSettings.h"

namespace nutrition {

Evaluation evaluate(const EvaluationInput& input) {
    static const ReferenceRecord kNoRecord;
    const ReferenceRecord& upperLevels = input.upperLevels ? *input.upperLevels : kNoRecord;
    const QString& unit = input.settings.energyUnit;

    Evaluation e;
    e.computed = input.hasDishes;
    if (e.computed) {
        e.totals = computeTotals(input.rows, input.scope);
        RowCheckOptions checks;
        checks.checkMeals = input.settings.checkMeals;
        checks.labelMode = input.settings.labelMode;
        checks.foodExists = input.foodExists;
        e.messages = checkRows(input.rows, input.scope, checks);
    }
    const Totals* totals = e.computed ? &e.totals : nullptr;
    e.intake = makeIntakePage(totals, input.reference, upperLevels, unit);
    e.intake.title = pageTitle(0, input.scope.kind, input.workspaceCaption);
    e.shares = makeSharePage(totals, input.reference, unit);
    e.shares.title = pageTitle(1, input.scope.kind, input.workspaceCaption);
    return e;
}

EvaluationSettings readEvaluationSettings(const settings::ProfileSettings& workspace,
                                          const settings::Options& options,
                                          base::names::Mode mode) {
    EvaluationSettings s;
    s.energyUnit = workspace.energyUnitName();
    s.age = workspace.ageGroup();
    s.checkMeals = options.checksMeals();
    s.labelMode = mode == base::names::Mode::Label;
    return s;
}

EvaluationScope workspaceScope(const settings::ProfileSettings& workspace, WorkspaceKind kind,
                               const QString& meal) {
    EvaluationScope scope;
    scope.kind = kind;
    scope.meal = meal;
    if (kind == WorkspaceKind::Summary) {
        scope.dayCount = workspace.works();
        scope.people = workspace.summaryPeople();
    } else {
        scope.people = workspace.diners();
    }
    return scope;
}

}  // namespace nutrition
