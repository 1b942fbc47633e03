#include "nutrition/DetailRow.h"
#include "nutrition/Evaluation.h"
#include "nutrition/Totals.h"

#include "TestFolders.h"
#include "settings/Keys.h"
#include "settings/Options.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <gtest/gtest.h>

namespace {

using nutrition::DetailRow;
using nutrition::EvaluationScope;
using store::WorkspaceKind;

constexpr int kEnergy = 2;
constexpr int kProtein = 3;

DetailRow row(const char* name, const char* meal, std::optional<double> amount, double energy,
              double protein = 0, const char* group = "") {
    DetailRow r;
    r.name = QString::fromUtf8(name);
    r.meal = QString::fromUtf8(meal);
    r.amount = amount;
    r.values[kEnergy - 1] = energy;
    r.values[kProtein - 1] = protein;
    r.group = QString::fromUtf8(group);
    return r;
}

// One day: two breakfast foods, lunch with a row that has no food yet, a snack and a row that
// belongs to no meal.
const QList<DetailRow>& day() {
    static const QList<DetailRow> kRows = {
        row("米饭", "早餐", 150, 174, 3.9, "谷类"),      row("鸡蛋", "早餐", 50, 72, 6.7, "蛋类"),
        row("青菜", "午餐", 200, 30, 2.8, "蔬菜类"),     row("", "午餐", 100, 999, 99, "蔬菜类"),
        row("苹果", "加餐", 200, 104, 0.4, "水果类"),    row("牛奶", "全日", 250, 135, 7.5, "奶类"),
        row("面条", "晚餐", std::nullopt, 0, 0, "谷类"),
    };
    return kRows;
}

EvaluationScope scope(const char* meal, const char* category = "") {
    EvaluationScope s;
    s.meal = QString::fromUtf8(meal);
    s.category = QString::fromUtf8(category);
    return s;
}

TEST(EvaluationTotals, MealAndCategoryFiltersChooseTheRows) {
    struct Case {
        const char* what;
        EvaluationScope scope;
        double energy;
        double protein;
        double amount;
        int rows;
    } cases[] = {
        {"whole day takes every named row", scope("全日"), 515, 21.3, 850, 6},
        {"breakfast only", scope("早餐"), 246, 10.6, 200, 2},
        {"a row without a food adds nothing", scope("午餐"), 30, 2.8, 200, 1},
        {"no row of that meal", scope("早加餐"), 0, 0, 0, 0},
        {"category page with 全日", scope("全日", "谷类"), 174, 3.9, 150, 2},
        {"category and meal together", scope("早餐", "蛋类"), 72, 6.7, 50, 1},
    };
    for (const auto& c : cases) {
        const auto t = nutrition::computeTotals(day(), c.scope);
        EXPECT_DOUBLE_EQ(t.value(kEnergy), c.energy) << c.what;
        EXPECT_NEAR(t.value(kProtein), c.protein, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(t.amount, c.amount) << c.what;
        EXPECT_EQ(t.summedRows, c.rows) << c.what;
    }
}

TEST(EvaluationTotals, SummaryAveragesOverItsDays) {
    // Three days summed into one table: 601 kcal of rice at lunch.
    const QList<DetailRow> rows = {row("米饭", "午餐", 450, 601, 13.1),
                                   row("鸡蛋", "早餐", 150, 216, 20)};
    EvaluationScope s;
    s.kind = WorkspaceKind::Summary;
    s.dayCount = 3;
    const auto t = nutrition::computeTotals(rows, s);
    EXPECT_NEAR(t.value(kEnergy), 817.0 / 3, 1e-9);
    EXPECT_EQ(t.text(kEnergy), QStringLiteral("272"));
    EXPECT_EQ(t.text(kProtein), QStringLiteral("11"));  // 33.1 / 3 = 11.0333
    // The amount stays the summed weight; per person per day it is averaged too.
    EXPECT_DOUBLE_EQ(t.amount, 600);
    EXPECT_DOUBLE_EQ(t.amountPerPerson, 200);

    // A day workspace never divides by a day count.
    s.kind = WorkspaceKind::Day;
    EXPECT_DOUBLE_EQ(nutrition::computeTotals(rows, s).value(kEnergy), 817);
}

TEST(EvaluationTotals, AmountPerPersonUsesDinersOrSummaryPeople) {
    struct Case {
        const char* what;
        WorkspaceKind kind;
        int days;
        int people;
        double expect;
    } cases[] = {
        {"one diner", WorkspaceKind::Day, 1, 1, 850},
        {"four diners", WorkspaceKind::Day, 1, 4, 212.5},
        {"no diners divides by nothing", WorkspaceKind::Day, 1, 0, 850},
        {"summary of 2 days for 2 people", WorkspaceKind::Summary, 2, 2, 212.5},
        {"summary without people", WorkspaceKind::Summary, 2, 0, 850},
        {"summary with a broken day count counts one day", WorkspaceKind::Summary, 0, 1, 850},
    };
    for (const auto& c : cases) {
        EvaluationScope s;
        s.kind = c.kind;
        s.dayCount = c.days;
        s.people = c.people;
        EXPECT_DOUBLE_EQ(nutrition::computeTotals(day(), s).amountPerPerson, c.expect) << c.what;
    }
}

TEST(EvaluationTotals, MealSumsIgnoreTheFiltersAndRowsOfNoMeal) {
    const auto t = nutrition::computeTotals(day(), scope("早餐", "蛋类"));
    const auto energy = [&](int meal) { return t.mealSums.at(size_t(meal))[kEnergy - 1]; };
    EXPECT_DOUBLE_EQ(energy(0), 246);  // 早餐
    EXPECT_DOUBLE_EQ(energy(1), 30);   // 午餐, without the row that has no food
    EXPECT_DOUBLE_EQ(energy(2), 0);    // 晚餐
    EXPECT_DOUBLE_EQ(energy(3), 104);  // 加餐
    EXPECT_EQ(nutrition::mealIndex(QStringLiteral("全日")), -1);
}

TEST(EvaluationTotals, ShownTotalsUseTheTotalDecimals) {
    struct Case {
        int k;
        double total;
        const char* text;
    } cases[] = {
        {2, 2130.5, "2130"},                        // energy: whole numbers, half to even
        {2, 2131.5, "2132"},   {9, 0.125, "0.12"},  // B1: two decimals
        {14, 14.456, "14.46"},  // niacin keeps two decimals in the total (one in a row)
        {15, 45.66, "45.7"},    // vitamin C keeps one in the total (two in a row)
        {28, 1.25, "1.2"},      // vitamin D
        {5, -0.04, "0"},        // carbohydrate net of fibre can go below 0; no "-0"
        {5, -0.06, "-0.1"},
    };
    for (const auto& c : cases) {
        nutrition::Totals t;
        t.values.at(size_t(c.k - 1)) = c.total;
        EXPECT_EQ(t.text(c.k), QString::fromUtf8(c.text)) << c.k << " " << c.total;
    }
}

// A nutrient some foods have no measured value of: the rows with one are counted, the total
// reads as a lower bound, and the weight without a value decides whether it can be judged.
TEST(EvaluationTotals, CoverageCountsTheRowsWithMeasuredValuesAndTheWeightWithout) {
    constexpr int kB12 = 12;
    const auto lacking = [](DetailRow r, double b12 = 0) {
        r.values[kB12 - 1] = b12;
        r.measured.reset(kB12 - 1);
        return r;
    };
    DetailRow egg = row("鸡蛋", "早餐", 50, 72, 6.7);
    egg.values[kB12 - 1] = 0.4;
    // Rice, greens, the apple and the noodles (no amount) lack B12; so does the row without a
    // food, which is no food row at all.
    const QList<DetailRow> rows = {
        lacking(row("米饭", "早餐", 150, 174, 3.9)), egg,
        lacking(row("青菜", "午餐", 200, 30, 2.8)),  lacking(row("", "午餐", 100, 999)),
        lacking(row("苹果", "加餐", 200, 104, 0.4)), lacking(row("面条", "晚餐", std::nullopt, 0)),
    };
    struct Case {
        const char* meal;
        int measured;
        int rows;
        double unmeasuredShare;
    } cases[] = {
        {"全日", 1, 5, 550.0 / 600},  // the noodles count as a row but weigh nothing
        {"早餐", 1, 2, 0.75},
        {"午餐", 0, 1, 1.0},
        {"晚餐", 0, 1, 0.0},  // nothing weighed: no share of the weight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meal);
        const auto t = nutrition::computeTotals(rows, scope(c.meal));
        const nutrition::NutrientCoverage& b12 = t.coverageOf(kB12);
        EXPECT_EQ(b12.measured, c.measured);
        EXPECT_EQ(b12.rows, c.rows);
        EXPECT_DOUBLE_EQ(b12.unmeasuredShare(), c.unmeasuredShare);
        EXPECT_TRUE(b12.lowerBound());
        // Energy was measured in every food.
        EXPECT_EQ(t.coverageOf(kEnergy).measured, c.rows);
        EXPECT_FALSE(t.coverageOf(kEnergy).lowerBound());
        EXPECT_EQ(t.boundText(kEnergy), t.text(kEnergy));
        EXPECT_EQ(t.coverageText(kEnergy), QString());
    }
    const auto day = nutrition::computeTotals(rows, scope("全日"));
    EXPECT_EQ(day.boundText(kB12), QStringLiteral("≥0.4"));
    EXPECT_EQ(day.coverageText(kB12), QStringLiteral("5 种食物中 1 种有数据"));
    EXPECT_EQ(nutrition::computeTotals(rows, scope("午餐")).boundText(kB12), QStringLiteral("≥0"));

    // More than a fifth of the weight without a value is too little known to judge.
    const auto incomplete = [&](double measuredGrams, double lackingGrams) {
        const QList<DetailRow> two = {row("鸡蛋", "早餐", measuredGrams, 1),
                                      lacking(row("米饭", "早餐", lackingGrams, 1))};
        return nutrition::computeTotals(two, scope("全日")).coverageOf(kB12).incomplete();
    };
    EXPECT_FALSE(incomplete(80, 20));
    EXPECT_TRUE(incomplete(79, 21));
}

// Detail rows as a workspace table holds them: read from a real table file.
TEST(EvaluationTotals, ReadsRowsOfDetailTables) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("Working/.keep"), "");
    store::Table table;
    ASSERT_TRUE(
        table.create(tmp.path(QStringLiteral("Working/Nuca1_s.dat")), store::layouts::detail())
            .ok());
    ASSERT_TRUE(table
                    .append({{QStringLiteral("BH"), QStringLiteral("01-1-101")},
                             {QStringLiteral("Name"), QStringLiteral("O'Brien's 汤")},
                             {QStringLiteral("用量"), 150.0},
                             {QStringLiteral("Y02"), 174.0},
                             {QStringLiteral("y05"), 38.5},
                             {QStringLiteral("Y28"), 0.5},
                             {QStringLiteral("类别"), QStringLiteral("谷类")},
                             {QStringLiteral("餐别"), QStringLiteral("午餐")},
                             {QStringLiteral("关联"), QStringLiteral("午餐米饭")}})
                    .ok());
    ASSERT_TRUE(table.append({{QStringLiteral("Name"), QStringLiteral("鸡蛋")}}).ok());
    const auto stored = table.rows();
    ASSERT_TRUE(stored.ok());
    const QList<DetailRow> rows = nutrition::detailRowsFromStore(*stored);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, QStringLiteral("O'Brien's 汤"));
    EXPECT_EQ(rows[0].amount, 150.0);
    EXPECT_DOUBLE_EQ(rows[0].value(2), 174);
    EXPECT_DOUBLE_EQ(rows[0].value(5), 38.5);
    EXPECT_DOUBLE_EQ(rows[0].value(28), 0.5);
    EXPECT_DOUBLE_EQ(rows[0].value(3), 0);  // null
    EXPECT_EQ(rows[0].group, QStringLiteral("谷类"));
    EXPECT_EQ(rows[0].meal, QStringLiteral("午餐"));
    EXPECT_EQ(rows[0].link, QStringLiteral("午餐米饭"));
    // An empty amount stays empty; the later pages skip such rows.
    EXPECT_FALSE(rows[1].amount.has_value());
    EXPECT_TRUE(rows[1].meal.isEmpty());

    // A table of the previous format has no Y28: it reads 0, the other columns as usual.
    store::Table old;
    ASSERT_TRUE(
        old.create(tmp.path(QStringLiteral("Working/old.dat")), store::layouts::detail27()).ok());
    ASSERT_TRUE(old.append({{QStringLiteral("Name"), QStringLiteral("米饭")},
                            {QStringLiteral("Y27"), 3.0},
                            {QStringLiteral("餐别"), QStringLiteral("早餐")}})
                    .ok());
    const auto oldRows = old.rows();
    ASSERT_TRUE(oldRows.ok());
    const DetailRow r = nutrition::detailRowFromStore(oldRows->first());
    EXPECT_DOUBLE_EQ(r.value(27), 3);
    EXPECT_DOUBLE_EQ(r.value(28), 0);
    EXPECT_EQ(r.meal, QStringLiteral("早餐"));
}

TEST(EvaluationTotals, ScopeAndSettingsComeFromTheSettingsFiles) {
    test::TempProgramFolder tmp;
    tmp.writeFile(QStringLiteral("Working/.keep"), "");
    settings::WorkspaceSettingsFile dayFile(tmp.path(QStringLiteral("Working/Nuca1.ini")));
    ASSERT_TRUE(dayFile.setDiners(3));
    ASSERT_TRUE(dayFile.setEnergyUnit(1));
    ASSERT_TRUE(dayFile.setAgeGroup(14, QStringLiteral("14～")));
    settings::Options options(tmp.path(QStringLiteral("Options.ini")));
    ASSERT_TRUE(options.setChecksMeals(true));

    const auto s =
        nutrition::readEvaluationSettings(dayFile.read(), options, base::names::Mode::Calculation);
    EXPECT_EQ(s.energyUnit, QStringLiteral("kJ"));
    EXPECT_DOUBLE_EQ(s.age, 14);
    EXPECT_TRUE(s.checkMeals);
    EXPECT_FALSE(s.labelMode);
    EXPECT_TRUE(nutrition::readEvaluationSettings(dayFile.read(), options, base::names::Mode::Label)
                    .labelMode);

    const auto dayScope =
        nutrition::workspaceScope(dayFile.read(), WorkspaceKind::Day, QStringLiteral("早餐"));
    EXPECT_EQ(dayScope.meal, QStringLiteral("早餐"));
    EXPECT_EQ(dayScope.dayCount, 1);
    EXPECT_EQ(dayScope.people, 3);

    // A summary file without Works averages over 11 days, for one person.
    settings::WorkspaceSettingsFile summaryFile(tmp.path(QStringLiteral("Working/Nuca7.ini")));
    ASSERT_TRUE(summaryFile.setDiners(3));
    auto summary = nutrition::workspaceScope(summaryFile.read(), WorkspaceKind::Summary);
    EXPECT_EQ(summary.dayCount, 11);
    EXPECT_EQ(summary.people, 1);
    EXPECT_EQ(summary.meal, QStringLiteral("全日"));
    ASSERT_TRUE(summaryFile.ini().write(settings::keys::kWorks, 3));
    ASSERT_TRUE(summaryFile.setSummaryPeople(2));
    summary = nutrition::workspaceScope(summaryFile.read(), WorkspaceKind::Summary);
    EXPECT_EQ(summary.dayCount, 3);
    EXPECT_EQ(summary.people, 2);

    // A fresh workspace file: Kcal, age never set, no meal check.
    settings::WorkspaceSettingsFile fresh(tmp.path(QStringLiteral("Working/Nuca2.ini")));
    const auto f = nutrition::readEvaluationSettings(
        fresh.read(), settings::Options(tmp.path(QStringLiteral("none.ini"))),
        base::names::Mode::Calculation);
    EXPECT_EQ(f.energyUnit, QStringLiteral("Kcal"));
    EXPECT_DOUBLE_EQ(f.age, 111);
    EXPECT_FALSE(f.checkMeals);
}

}  // namespace
