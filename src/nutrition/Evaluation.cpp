/*
 * Runs one evaluation. Totals and row checks are computed only when the workspace has dishes;
 * otherwise each page builder gets null or empty input and keeps only its static and reference
 * cells. Pages are built in order 0 to 5. Page 3 reuses page 2's header and day energy, so the
 * meal energy page must be built first. The two helpers at the end assemble the settings and scope
 * that an EvaluationInput carries.
 */
#include "nutrition/Evaluation.h"

#include "settings/Options.h"
#include "settings/Profile.h"

namespace nutrition {

namespace {

using namespace columns;

// Whether the totals cover every row of the workspace: no meal or food category chosen.
bool wholeDay(const EvaluationScope& scope) {
    return scope.meal == kWholeDay && scope.category.isEmpty();
}

// Pages 2 and 3.
void evaluateMealPages(const EvaluationInput& input, Evaluation& e) {
    const EvaluationScope& scope = input.scope;
    MealEnergyInput meals;
    meals.kind = scope.kind;
    if (e.computed) {
        for (size_t i = 0; i < kMeals; ++i)
            meals.energies[i] = e.totals.mealSums[i][static_cast<size_t>(kEnergy - 1)];
    }
    // Only a summary divides over days; a day workspace counts once.
    meals.dayCount = scope.kind == WorkspaceKind::Summary ? scope.dayCount : 1;
    meals.threeMealDishes = input.threeMealDishes;
    meals.energyUnit = input.settings.energyUnit;
    meals.referenceEnergy = input.reference[0];
    meals.recommended = input.settings.mealRatios;
    e.mealEnergy = makeMealEnergyPage(meals);
    // An empty workspace has nothing to tell.
    if (!e.computed)
        e.mealEnergy.mealsMissing = false;
    e.mealEnergy.title = pageTitle(2, scope.kind, input.workspaceCaption);

    EnergySourcesInput sources;
    // A unit without a stored name is passed as empty text, so the energy sources page fails to
    // read it and reports the unit as missing.
    sources.energyUnit = input.settings.energyUnitNamed ? input.settings.energyUnit : QString();
    sources.age = input.settings.age;
    sources.headerCaption = e.mealEnergy.headerCaption;
    sources.header = e.mealEnergy.header;
    if (e.computed) {
        sources.protein = e.totals.shown(kProtein);
        sources.fat = e.totals.shown(kFat);
        sources.carbohydrate = e.totals.shown(kCarbohydrate);
        // The shares are of the energy of the same rows as the three totals: the day's energy
        // over the meals, or with a meal or category chosen the energy of those rows. A product
        // of the label mode has no meals: its shares are of its whole energy.
        sources.energy = wholeDay(scope) && !input.settings.labelMode ? e.mealEnergy.dayEnergy
                                                                      : e.totals.shown(kEnergy);
    }
    e.energySources = makeEnergySourcesPage(sources);
    e.energySources.title = pageTitle(3, scope.kind, input.workspaceCaption);
}

// Pages 4 and 5.
void evaluateGroupPages(const EvaluationInput& input, Evaluation& e) {
    const EvaluationScope& scope = input.scope;
    // With a meal or category chosen the totals are not the day's: the page keeps what it had.
    if (wholeDay(scope))
        e.sources = makeFoodSourcesPage(input.rows, &e.totals, scope);
    else
        e.sources = makeFoodSourcesPage({}, nullptr, scope);
    e.sources.title = pageTitle(4, scope.kind, input.workspaceCaption);

    if (e.computed) {
        const GroupAmounts amounts = computeGroupAmounts(
            input.rows, scope, gramsPerUnit(input.settings.weightUnit), input.foodSubCategory);
        e.groups = makeFoodGroupPage(&amounts, input.settings.age);
    } else {
        e.groups = makeFoodGroupPage(nullptr, input.settings.age);
    }
    e.groups.title = pageTitle(5, scope.kind, input.workspaceCaption);
}

}  // namespace

Evaluation evaluate(const EvaluationInput& input) {
    // Stands in as an empty record when upperLevels is null, so makeIntakePage always gets a
    // reference to read.
    static const ReferenceRecord kNoRecord;
    const ReferenceRecord& upperLevels = input.upperLevels ? *input.upperLevels : kNoRecord;
    const QString& unit = input.settings.energyUnit;

    Evaluation e;
    e.computed = input.hasDishes;
    if (e.computed) {
        e.totals = computeTotals(input.rows, input.scope);
        // Set after computeTotals, from the unit name: 2 decimals for "Mj", 0 for the other units
        // and for an unknown name.
        e.totals.energyDecimals = energyDecimals(unit);
        RowCheckOptions checks;
        checks.checkMeals = input.settings.checkMeals;
        checks.labelMode = input.settings.labelMode;
        checks.foodExists = input.foodExists;
        e.messages = checkRows(input.rows, input.scope, checks);
    }
    // Null totals tell the intake and share pages to leave their computed cells empty.
    const Totals* totals = e.computed ? &e.totals : nullptr;
    e.intake = makeIntakePage(totals, input.reference, upperLevels, unit);
    e.intake.title = pageTitle(0, input.scope.kind, input.workspaceCaption);
    if (!input.referencePerson.isEmpty())
        e.intake.referenceNote = QStringLiteral("参考：") + input.referencePerson;
    e.shares = makeSharePage(totals, input.reference, unit);
    e.shares.title = pageTitle(1, input.scope.kind, input.workspaceCaption);
    // Must follow the intake and share pages, since the meal pages fill in the rest of the same
    // Evaluation.
    evaluateMealPages(input, e);
    evaluateGroupPages(input, e);
    return e;
}

EvaluationSettings readEvaluationSettings(const settings::Profile& workspace,
                                          const settings::Options& options,
                                          base::names::Mode mode) {
    EvaluationSettings s;
    s.energyUnit = workspace.energyUnitName;
    s.energyUnitNamed = workspace.energyUnitNamed;
    s.age = workspace.ageGroup;
    s.checkMeals = options.checksMeals();
    s.labelMode = mode == base::names::Mode::Label;
    s.weightUnit = workspace.weightUnitName;
    const settings::MealRatios& ratios = workspace.mealRatios;
    s.mealRatios = {ratios.breakfast, ratios.lunch, ratios.dinner};
    return s;
}

// A summary takes its day count from works and its people from summaryPeople. A day takes its
// people from diners and keeps the default day count.
EvaluationScope workspaceScope(const settings::Profile& workspace, WorkspaceKind kind,
                               const QString& meal) {
    EvaluationScope scope;
    scope.kind = kind;
    scope.meal = meal;
    if (kind == WorkspaceKind::Summary) {
        scope.dayCount = workspace.works;
        scope.people = workspace.summaryPeople;
    } else {
        scope.people = workspace.diners;
    }
    return scope;
}

}  // namespace nutrition
