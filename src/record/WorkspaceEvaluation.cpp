#include "record/WorkspaceEvaluation.h"

#include "foods/FoodTable.h"
#include "nutrition/DetailRow.h"
#include "nutrition/FoodSourcesPage.h"
#include "record/MasterRow.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "record/SettingsOperations.h"

#include <array>

namespace record {

namespace {

// Whether dishes of breakfast, lunch and dinner are all there.
bool hasThreeMeals(const QList<store::Row>& dishes) {
    std::array<bool, 3> found{};
    for (const store::Row& row : dishes) {
        const int meal = nutrition::mealIndex(MasterRow::fromRow(row).meal);
        if (meal >= 0 && meal < 3)
            found.at(static_cast<size_t>(meal)) = true;
    }
    return found[0] && found[1] && found[2];
}

}  // namespace

QString workspaceCaption(const Session& session, int workspace) {
    if (session.labelMode())
        return QStringLiteral("产品名称");
    if (workspace == Workspaces::kSummary)
        return QStringLiteral("汇总");
    return QStringLiteral("周") + dayCharacter(workspace);
}

namespace {

// `whole`: the whole day and every group, not the meal or group chosen.
WorkspaceEvaluation evaluateCurrent(Session& session, bool checkFoods, bool whole) {
    const Workspaces& ws = session.workspaces();
    WorkspaceEvaluation result;
    result.kind = ws.onSummary() ? store::WorkspaceKind::Summary : store::WorkspaceKind::Day;
    result.caption = workspaceCaption(session, ws.current() < 0 ? 0 : ws.current());

    QList<nutrition::DetailRow> rows;
    bool hasDishes = false;
    bool threeMeals = false;
    if (ws.isOpen()) {
        if (const auto stored = ws.detail().rows(store::Filter()))
            rows = nutrition::detailRowsFromStore(*stored);
        if (const auto dishes = ws.master().rows(store::Filter())) {
            hasDishes = !dishes->isEmpty();
            threeMeals = hasThreeMeals(*dishes);
        }
    }

    const settings::Profile settings = ws.settings().read();
    nutrition::EvaluationInput input;
    input.rows = rows;
    input.scope = nutrition::workspaceScope(settings, result.kind, whole ? kWholeDay : ws.meal());
    // On the category page the chosen group narrows the totals; the meal is 全日 there.
    if (ws.categoryPage() && !whole)
        input.scope.category = ws.categoryFilter();
    input.hasDishes = hasDishes;
    input.threeMealDishes = threeMeals;
    input.workspaceCaption = result.caption;
    input.settings = nutrition::readEvaluationSettings(settings, session.options(), session.mode());
    // The day is judged against the person its settings name, in the day's energy unit.
    const DayReference reference = dayReference(session, ws.current());
    input.reference = reference.values;
    if (const std::optional<nutrition::EnergyUnit> unit =
            nutrition::energyUnitFromName(input.settings.energyUnit))
        input.reference.at(0) = nutrition::energyFromKcal(reference.values.at(0), *unit);
    input.referencePerson = reference.person;
    if (reference.upperLevelRecord > 0)
        input.upperLevels = &session.referenceTable().record(reference.upperLevelRecord);
    // The food table is asked only for the rows that need it: an evaluation of a day without
    // such rows does not wait for the foods a start leaves for later.
    if (checkFoods) {
        input.foodExists = [&session](const QString& name) {
            return session.foods().find(name) != nullptr;
        };
    }
    input.foodSubCategory = [&session](const QString& name) {
        const foods::Food* food = session.foods().find(name);
        return food ? food->category2 : QString();
    };
    result.evaluation = nutrition::evaluate(input);
    return result;
}

}  // namespace

WorkspaceEvaluation evaluateWorkspace(Session& session, bool checkFoods) {
    return evaluateCurrent(session, checkFoods, false);
}

WorkspaceEvaluation evaluateWholeWorkspace(Session& session) {
    return evaluateCurrent(session, false, true);
}

bool storeFoodSources(Session& session, const nutrition::FoodSourcesPage& page) {
    return nutrition::storeFoodSourceShares(session.options(), page);
}

}  // namespace record
