/*
 * Tests the row checks that flag rows with no meal or with a food missing from the food table,
 * then whole evaluations of a workspace against reference values. The helpers build rows of amount
 * 100 with one nutrient value, a fixed five-row day, a food table that knows only 米饭 and 牛奶, and
 * an input with energy and sodium references plus an upper-level record. checkRows yields messages
 * in row order and tellRowMessages shows each one through the prompter. evaluate runs the same
 * checks together with the totals, the intake page and the share page.
 */
#include "nutrition/Evaluation.h"
#include "nutrition/Messages.h"
#include "nutrition/RowChecks.h"

#include "ScriptedPrompter.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using nutrition::DetailRow;
using nutrition::EvaluationScope;
using nutrition::RowMessage;
using store::WorkspaceKind;

DetailRow row(const char* name, const char* meal, double energy = 0) {
    DetailRow r;
    r.name = QString::fromUtf8(name);
    r.meal = QString::fromUtf8(meal);
    r.amount = 100;
    // values[1] is summed into totals column 2, which is compared with reference[0]; 500 against
    // 2250 gives 22.2%.
    r.values[1] = energy;
    return r;
}

// A day with a row of no meal, a food that left the food table, a row that has both faults and
// a row without a food.
const QList<DetailRow>& rows() {
    // Counting from 0, row 1 牛奶 has the whole-day meal, row 2 is missing from the food table, row
    // 4 豆浆 has both faults, and the nameless row 3 gets no message.
    static const QList<DetailRow> kRows = {
        row("米饭", "早餐", 116), row("牛奶", "全日", 135), row("旧食物", "午餐", 50),
        row("", "全日"),          row("豆浆", "全日", 31),
    };
    return kRows;
}

nutrition::FoodExists foodTable() {
    return [](const QString& name) {
        static const QSet<QString> kFoods = {QStringLiteral("米饭"), QStringLiteral("牛奶")};
        return kFoods.contains(name);
    };
}

EvaluationScope scope(WorkspaceKind kind, const char* meal = "全日") {
    EvaluationScope s;
    s.kind = kind;
    s.meal = QString::fromUtf8(meal);
    return s;
}

// Turns messages into "meal" or "food" followed by the row index, so a whole case compares as one
// string; any kind other than NoMeal reads as food.
QString describe(const QList<RowMessage>& messages) {
    QStringList out;
    for (const auto& m : messages) {
        out << QStringLiteral("%1%2")
                   .arg(m.kind == RowMessage::Kind::NoMeal ? "meal" : "food")
                   .arg(m.row);
    }
    return out.join(QLatin1Char(' '));
}

TEST(EvaluationChecks, WhichRowsAreReported) {
    struct Case {
        const char* what;
        EvaluationScope scope;
        bool checkMeals;
        bool labelMode;
        bool checkFoods;
        const char* expect;
    } cases[] = {
        {"both checks, in row order", scope(WorkspaceKind::Day), true, false, true,
         "meal1 food2 meal4 food4"},
        {"meals only", scope(WorkspaceKind::Day), true, false, false, "meal1 meal4"},
        {"foods only", scope(WorkspaceKind::Day), false, false, true, "food2 food4"},
        {"nothing asked", scope(WorkspaceKind::Day), false, false, false, ""},
        {"a summary has no meal check", scope(WorkspaceKind::Summary), true, false, true,
         "food2 food4"},
        {"the label mode has no meal check", scope(WorkspaceKind::Day), true, true, false, ""},
        {"only summed rows: lunch", scope(WorkspaceKind::Day, "午餐"), true, false, true, "food2"},
        {"only summed rows: breakfast", scope(WorkspaceKind::Day, "早餐"), true, false, true, ""},
    };
    for (const auto& c : cases) {
        nutrition::RowCheckOptions o;
        o.checkMeals = c.checkMeals;
        o.labelMode = c.labelMode;
        // Leaving foodExists empty turns the food check off.
        if (c.checkFoods)
            o.foodExists = foodTable();
        EXPECT_EQ(describe(nutrition::checkRows(rows(), c.scope, o)), QString::fromUtf8(c.expect))
            << c.what;
    }
}

TEST(EvaluationChecks, MessagesAreShownWithTheirTextsAndIcons) {
    nutrition::RowCheckOptions o;
    o.checkMeals = true;
    o.foodExists = foodTable();
    const auto messages = nutrition::checkRows(rows(), scope(WorkspaceKind::Day), o);

    const QString milkNoMeal = QStringLiteral(
        "发现 “牛奶” 的餐别为[全日]，是一个不属于任何餐别的食物，\n"
        "为避免对三餐营养分析造成影响，建议在食材列表模式下，\n"
        "找到该食物后删除之，再按照正确的餐别重新录入。");
    const QString oldFoodMissing = QStringLiteral(
        "发现 “旧食物 ”在食物成分库中没有此食物！\n"
        "无法对其进行营养计算。\n"
        "此食物可能在食物成分库中已被改名或删除。建议先通过查询找到该\n"
        "食物，再重新输入正确的食物名称。");
    test::ScriptedPrompter prompter;
    // Messages are expected in row order: the two texts shown literally, then 豆浆's through the
    // message builders.
    prompter.expectTell(milkNoMeal)
        .expectTell(oldFoodMissing)
        .expectTell(nutrition::messages::noMealWarning(QStringLiteral("豆浆")))
        .expectTell(nutrition::messages::foodMissingMessage(QStringLiteral("豆浆")));
    nutrition::tellRowMessages(messages, prompter);
    ASSERT_EQ(prompter.shown().size(), 4);
    // Meal warnings use the warning icon, and missing-food messages use the information icon.
    EXPECT_EQ(prompter.shown().at(0).icon, base::Prompter::Icon::Warning);
    EXPECT_EQ(prompter.shown().at(1).icon, base::Prompter::Icon::Information);
}

// ---- one whole evaluation -----------------------------------------------------------------

nutrition::ReferenceRecord adultUpperLevels() {
    nutrition::ReferenceRecord r;
    r.set(QStringLiteral("维生素A(UL)"), 3000.0);
    r.set(QStringLiteral("维生素B6(UL)"), QVariant());
    return r;
}

nutrition::EvaluationInput input(const QList<DetailRow>& rows,
                                 const nutrition::ReferenceRecord& upper) {
    nutrition::EvaluationInput in;
    in.rows = rows;
    in.workspaceCaption = QStringLiteral("周一");
    // All references other than energy and sodium are zero.
    in.reference.fill(0);
    in.reference[0] = 2250;   // energy
    in.reference[21] = 1500;  // sodium
    // The record is pointed to, not copied, so it must outlive the input.
    in.upperLevels = &upper;
    return in;
}

TEST(Evaluation, BreakfastIsJudgedAgainstTheDailyReference) {
    const QList<DetailRow> day = {row("米饭", "早餐", 500), row("面条", "午餐", 800),
                                  row("鱼", "晚餐", 700)};
    const auto upper = adultUpperLevels();
    auto in = input(day, upper);
    in.scope.meal = QStringLiteral("早餐");
    // Only breakfast rows are summed, yet the share still divides by the daily reference: 500 /
    // 2250 = 22.2%, marked Down.
    const auto e = nutrition::evaluate(in);
    ASSERT_TRUE(e.computed);
    EXPECT_EQ(e.intake.ofColumn(2).intake, QStringLiteral("500"));
    EXPECT_EQ(e.shares.ofColumn(2)->percentText(), QStringLiteral("22.2"));
    EXPECT_EQ(e.shares.ofColumn(2)->mark, nutrition::ShareMark::Down);
    EXPECT_EQ(e.intake.ofColumn(8).upperLevel, QStringLiteral("3000"));
    EXPECT_EQ(e.intake.ofColumn(11).upperLevel, QStringLiteral("－"));
    EXPECT_EQ(e.intake.title, QStringLiteral("周一每人每日营养素摄入量"));
    EXPECT_EQ(e.shares.title, QStringLiteral("周一营养素摄入量占参考值的百分比"));
}

TEST(Evaluation, SummaryOfThreeDays) {
    // 米饭 at lunch on three days, merged into one summary row.
    const QList<DetailRow> summary = {row("米饭", "午餐", 2100), row("鸡蛋", "早餐", 4650)};
    const auto upper = adultUpperLevels();
    auto in = input(summary, upper);
    in.scope.kind = WorkspaceKind::Summary;
    in.scope.dayCount = 3;
    in.workspaceCaption = QStringLiteral("汇总");
    in.settings.checkMeals = true;
    const auto e = nutrition::evaluate(in);
    EXPECT_DOUBLE_EQ(e.totals.value(2), 2250);
    EXPECT_EQ(e.intake.ofColumn(2).intake, QStringLiteral("2250"));
    EXPECT_EQ(e.shares.ofColumn(2)->percentText(), QStringLiteral("100"));
    EXPECT_EQ(e.intake.title, QStringLiteral("平均每人每日营养素摄入量"));
    EXPECT_EQ(e.shares.title, QStringLiteral("平均每人每日营养素摄入量占参考值百分比"));
    // No messages appear because summaries skip the meal check and no foodExists was given.
    EXPECT_TRUE(e.messages.isEmpty());
}

TEST(Evaluation, WorkspaceWithoutDishesLeavesThePagesCleared) {
    const auto upper = adultUpperLevels();
    auto in = input(rows(), upper);
    // Without dishes, nothing is summed and no checks run, even though both checks are asked for.
    in.hasDishes = false;
    in.settings.checkMeals = true;
    in.foodExists = foodTable();
    const auto e = nutrition::evaluate(in);
    EXPECT_FALSE(e.computed);
    EXPECT_EQ(e.totals.summedRows, 0);
    EXPECT_TRUE(e.messages.isEmpty());
    for (const auto& p : e.intake.panels) EXPECT_TRUE(p.intake.isEmpty()) << p.k;
    // The reference column is filled all the same.
    EXPECT_EQ(e.intake.ofColumn(2).reference, QStringLiteral("2250"));
    EXPECT_EQ(e.intake.ofColumn(8).upperLevel, QStringLiteral("3000"));
    for (const auto& r : e.shares.rows) EXPECT_FALSE(r.percent.has_value()) << r.k;
    EXPECT_EQ(e.intake.title, QStringLiteral("周一每人每日营养素摄入量"));
}

TEST(Evaluation, ChecksRunWithTheEvaluationAndRowsStillCount) {
    const auto upper = adultUpperLevels();
    auto in = input(rows(), upper);
    in.settings.checkMeals = true;
    in.foodExists = foodTable();
    const auto e = nutrition::evaluate(in);
    EXPECT_EQ(describe(e.messages), QStringLiteral("meal1 food2 meal4 food4"));
    // Rows with faults are still summed: all four energy values, the nameless row adding zero.
    EXPECT_DOUBLE_EQ(e.totals.value(2), 116 + 135 + 50 + 31);

    // Without an upper-level record every UL is missing.
    in.upperLevels = nullptr;
    const auto bare = nutrition::evaluate(in);
    EXPECT_EQ(bare.intake.ofColumn(8).upperLevel, QStringLiteral("－"));
    EXPECT_EQ(bare.intake.ofColumn(11).upperLevel, QStringLiteral("－"));
}

}  // namespace
