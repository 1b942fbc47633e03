#include "record/WorkspaceEvaluation.h"

#include "nutrition/DetailRow.h"
#include "record/Meals.h"
#include "record/Session.h"

namespace record {

QString workspaceCaption(const Session& session, int workspace) {
    if (session.labelMode())
        return QStringLiteral("产品名称");
    if (workspace == Workspaces::kSummary)
        return QStringLiteral("汇总");
    return QStringLiteral("周") + dayCharacter(workspace);
}

WorkspaceEvaluation evaluateWorkspace(Session& session, bool checkFoods) {
    Workspaces& ws = session.workspaces();
    WorkspaceEvaluation result;
    result.kind =
        ws.onSummary() ? nutrition::WorkspaceKind::Summary : nutrition::WorkspaceKind::Day;
    result.caption = workspaceCaption(session, ws.current() < 0 ? 0 : ws.current());

    QList<nutrition::DetailRow> rows;
    bool hasDishes = false;
    if (ws.isOpen()) {
        if (const auto stored = ws.detail().rows(store::Filter()))
            rows = nutrition::detailRowsFromStore(*stored);
        const store::Result<qint64> dishes = ws.master().count(store::Filter());
        hasDishes = dishes && *dishes > 0;
    }

    const settings::WorkspaceSettings settings = ws.settings();
    nutrition::EvaluationInput input;
    input.rows = rows;
    input.scope = nutrition::workspaceScope(settings, result.kind, ws.meal());
    // On the category page the chosen group narrows the totals; the meal is 全日 there.
    if (ws.categoryPage())
        input.scope.category = ws.categoryFilter();
    input.hasDishes = hasDishes;
    input.workspaceCaption = result.caption;
    input.settings = nutrition::readEvaluationSettings(settings, session.options(), session.mode());
    if (session.profile())
        input.reference = session.profile()->reference;
    const int record = session.upperLevelRecord();
    if (record > 0)
        input.upperLevels = &session.referenceTable().record(record);
    if (checkFoods) {
        const foods::FoodTable& foods = session.foods();
        input.foodExists = [&foods](const QString& name) { return foods.find(name) != nullptr; };
    }
    result.evaluation = nutrition::evaluate(input);
    return result;
}

}  // namespace record
