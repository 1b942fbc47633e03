#include "record/WorkspaceEvaluation.h"

#include "base/FileNames.h"
#include "foods/FoodTable.h"
#include "nutrition/DetailRow.h"
#include "nutrition/FoodSourcesPage.h"
#include "record/MasterRow.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "record/SettingsOperations.h"
#include "record/Workspaces.h"
#include "store/Table.h"

#include <QFileInfo>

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

// The rows of a workspace and what it is evaluated for.
struct Evaluated {
    int workspace = 0;
    store::WorkspaceKind kind = store::WorkspaceKind::Day;
    QList<nutrition::DetailRow> rows;
    QList<store::Row> dishes;
    settings::Profile settings;
    QString meal = kWholeDay;
    QString category;  // the category page's food group; empty for all
};

// The rows as read, each with the nutrients its food in the working food table has measured
// values of.
QList<nutrition::DetailRow> withMeasuredValues(Session& session,
                                               const QList<nutrition::DetailRow>& rows) {
    QList<nutrition::DetailRow> marked = rows;
    for (nutrition::DetailRow& row : marked) {
        if (row.name.isEmpty())
            continue;
        const foods::Food* food = session.foods().find(row.name);
        if (!food)
            continue;
        for (int k = 1; k <= nutrition::kRecordColumns; ++k)
            row.measured.set(static_cast<size_t>(k - 1), food->nutrientMeasured(k));
    }
    return marked;
}

WorkspaceEvaluation evaluateRows(Session& session, const Evaluated& what, bool checkFoods) {
    WorkspaceEvaluation result;
    result.kind = what.kind;
    result.caption = workspaceCaption(session, what.workspace);
    nutrition::EvaluationInput input;
    const QList<nutrition::DetailRow> rows = withMeasuredValues(session, what.rows);
    input.rows = rows;
    input.scope = nutrition::workspaceScope(what.settings, result.kind, what.meal);
    input.scope.category = what.category;
    input.hasDishes = !what.dishes.isEmpty();
    input.threeMealDishes = hasThreeMeals(what.dishes);
    input.workspaceCaption = result.caption;
    input.settings =
        nutrition::readEvaluationSettings(what.settings, session.options(), session.mode());
    // The day is judged against the person its settings name, in the day's energy unit.
    const DayReference reference = dayReference(session, what.workspace);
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

// `whole`: the whole day and every group, not the meal or group chosen.
WorkspaceEvaluation evaluateCurrent(Session& session, bool checkFoods, bool whole) {
    const Workspaces& ws = session.workspaces();
    Evaluated what;
    what.workspace = ws.current() < 0 ? 0 : ws.current();
    what.kind = ws.onSummary() ? store::WorkspaceKind::Summary : store::WorkspaceKind::Day;
    if (ws.isOpen()) {
        if (const auto stored = ws.detail().rows(store::Filter()))
            what.rows = nutrition::detailRowsFromStore(*stored);
        if (const auto dishes = ws.master().rows(store::Filter()))
            what.dishes = *dishes;
    }
    what.settings = ws.settings().read();
    what.meal = whole ? kWholeDay : ws.meal();
    // On the category page the chosen group narrows the totals; the meal is 全日 there.
    if (ws.categoryPage() && !whole)
        what.category = ws.categoryFilter();
    return evaluateRows(session, what, checkFoods);
}

// The rows of one table file of a day, read-only; nullopt when it cannot be read.
std::optional<QList<store::Row>> readTableFile(const QString& path) {
    store::Table table;
    if (!table.open(path, store::OpenMode::ReadOnly))
        return std::nullopt;
    store::Result<QList<store::Row>> rows = table.rows(store::Filter());
    if (!rows)
        return std::nullopt;
    return std::move(*rows);
}

}  // namespace

WorkspaceEvaluation evaluateWorkspace(Session& session, bool checkFoods) {
    return evaluateCurrent(session, checkFoods, false);
}

WorkspaceEvaluation evaluateWholeWorkspace(Session& session) {
    return evaluateCurrent(session, false, true);
}

std::optional<DayEvaluation> evaluateDay(Session& session, int day) {
    const Workspaces& ws = session.workspaces();
    if (day < 0 || day >= Workspaces::kDayCount || ws.labelMode())
        return std::nullopt;
    const base::ProgramFolder& folder = ws.folder();
    const QString detail = folder.path(base::names::workspaceDetail(ws.mode(), day));
    const QString master = folder.path(base::names::workspaceMaster(ws.mode(), day));
    if (!QFileInfo::exists(detail) || !QFileInfo::exists(master))
        return std::nullopt;
    const std::optional<QList<store::Row>> rows = readTableFile(detail);
    const std::optional<QList<store::Row>> dishes = readTableFile(master);
    if (!rows || !dishes || dishes->isEmpty())
        return std::nullopt;
    Evaluated what;
    what.workspace = day;
    what.rows = nutrition::detailRowsFromStore(*rows);
    what.dishes = *dishes;
    what.settings = ws.settings(day).read();
    DayEvaluation result;
    result.dishes = *dishes;
    result.evaluated = evaluateRows(session, what, false);
    return result;
}

bool storeFoodSources(Session& session, const nutrition::FoodSourcesPage& page) {
    return nutrition::storeFoodSourceShares(session.options(), page);
}

}  // namespace record
