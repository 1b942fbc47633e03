// Record entry: the guard, dishes, foods by name and by choice, amounts into nutrient values,
// deleting and moving rows, row colours.

#include "../store/QtPrinters.h"
#include "RecordFixture.h"
#include "foods/QuickLists.h"
#include "record/DietRecord.h"
#include "record/Meals.h"
#include "record/SearchList.h"
#include "store/Transaction.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

using record::Computation;
using record::TypedNameResult;
using record::WorkingMode;
using test::ScriptedPrompter;

// Also names breakfast, the meal the guard switches to.
const QString kWholeDayMessage = QStringLiteral(
    "不能在餐别为“全日”时，录入食物或菜肴。\n点击左边三餐按钮，选择当前餐别。\n\n默认餐别为：早餐");
const QString kCategoryMessage =
    QStringLiteral("不能在“分类”状态中修改或录入食物！\n若要进行此操作，须返回到“选项”状态。");
const QString kSettingsQuestion = QStringLiteral(
    "尚未进行计算设置，点击[Yes]按钮打开设置窗口；点击[No]按钮沿用上次设置。\n\n"
    "点击[Yes]按钮：打开设置窗口；点击[No]按钮：采用默认设置\n");

class Entry : public test::RecordTest {
  protected:
    // Every test begins with a freshly started program.
    void SetUp() override { start(); }

    // The search list that enterTypedName writes, in the order it found the foods.
    QStringList searchListNames() {
        QStringList list;
        for (const record::SearchListEntry& e : record::readSearchList(session->folders()))
            list << e.name;
        return list;
    }
    QStringList quickList(int n) {
        // "<missing>" marks a list that cannot be read, as opposed to an empty one.
        return foods::QuickLists(program.folder()).read(n).value_or(QStringList{"<missing>"});
    }
};

// Under 全日, a row that already has a meal may be entered, but a new row is refused and the meal
// becomes breakfast. The category page refuses every row, is left, and also sets breakfast.
TEST_F(Entry, GuardRefusesWhereNothingMayBeEntered) {
    addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 withMeal = addFood(QStringLiteral("米饭（蒸）"));

    // 全日 refuses a row without meal and selects 早餐; a row with a meal may be entered.
    ASSERT_TRUE(ws().selectMeal(record::kWholeDay));
    ScriptedPrompter p;
    EXPECT_TRUE(rec().entryGuard(withMeal, p));
    p.expectTell(kWholeDayMessage);
    EXPECT_FALSE(rec().entryGuard(0, p));
    EXPECT_EQ(ws().meal(), record::kBreakfast);

    // The category page refuses everything and returns to 早餐.
    ws().setCategoryFilter(QStringLiteral("谷类"));
    p.expectTell(kCategoryMessage);
    EXPECT_FALSE(rec().entryGuard(withMeal, p));
    EXPECT_FALSE(ws().categoryPage());
    EXPECT_EQ(ws().meal(), record::kBreakfast);

    // The same guard stands before the typed-name search and the entry boxes.
    ASSERT_TRUE(ws().selectMeal(record::kWholeDay));
    p.expectTell(kWholeDayMessage);
    EXPECT_EQ(rec().enterTypedName(0, QStringLiteral("MT"), p).outcome,
              TypedNameResult::Outcome::Refused);
    // An empty filter still counts as the category page, so the guard refuses again.
    ws().setCategoryFilter(QString());
    p.expectTell(kCategoryMessage);
    EXPECT_FALSE(rec().prepareEntryBox(withMeal, p));

    // Before an entry box opens in dish mode, the current dish's meal becomes the meal.
    ASSERT_TRUE(ws().selectMeal(record::kWholeDay));
    // The first dish, at lunch, is the current dish, so its meal replaces 全日.
    EXPECT_TRUE(rec().prepareEntryBox(0, p));
    EXPECT_EQ(ws().meal(), record::kLunch);
}

// Letters match initials without regard to case. Chinese text matches as a substring. A single hit
// fills the row at once, and an apostrophe is an ordinary character. Each search rewrites the
// search list, and a search with no result empties it.
TEST_F(Entry, TypedNameSearchesInitialsThenText) {
    addDish(record::kBreakfast, QStringLiteral("早点"));
    const struct {
        const char* typed;
        TypedNameResult::Outcome outcome;
        QStringList found;
    } cases[] = {
        // Initials M T: 馒头 and 面条（煮）, then every food containing one of them.
        {"MT", TypedNameResult::Outcome::Choose, {"馒头", "面条（煮）", "烤馒头"}},
        {"mt", TypedNameResult::Outcome::Choose, {"馒头", "面条（煮）", "烤馒头"}},
        // "?" is any character: every name whose first character has the initial M.
        {"M?", TypedNameResult::Outcome::Choose, {"馒头", "面条（煮）", "米饭（蒸）", "烤馒头"}},
        {"馒头", TypedNameResult::Outcome::Choose, {"馒头", "烤馒头"}},
        {"O'Brien", TypedNameResult::Outcome::Filled, {"O'Brien's 汤"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompter p;
        const TypedNameResult r = rec().enterTypedName(0, QString::fromUtf8(c.typed), p);
        EXPECT_EQ(r.outcome, c.outcome);
        QStringList found;
        // r.foods holds positions in the session's food list.
        for (int position : r.foods) found << session->foods().at(position).name;
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(searchListNames(), c.found);
        EXPECT_EQ(r.kind, record::ChoiceKind::Food);
    }

    ScriptedPrompter p;
    p.expectTell(QStringLiteral("没有这个食物"));
    EXPECT_EQ(rec().enterTypedName(0, QStringLiteral("羊肉"), p).outcome,
              TypedNameResult::Outcome::NotFound);
    EXPECT_TRUE(searchListNames().isEmpty());
}

// A single hit fills a new row under the current dish with code, name, group, meal and a link made
// of meal and dish name. The amount stays empty. The change holds one added food row and no dish
// change, and change flag 0 becomes 1.
TEST_F(Entry, OneHitFillsTheRowAndTheQuickList) {
    addDish(record::kBreakfast, QStringLiteral("早点"));
    ScriptedPrompter p;
    const TypedNameResult r = rec().enterTypedName(0, QStringLiteral("鸡蛋"), p);
    ASSERT_EQ(r.outcome, TypedNameResult::Outcome::Filled);
    const record::DetailRow row = *ws().foodRow(r.edit.row);
    EXPECT_EQ(row.code, QStringLiteral("11-1-101"));
    EXPECT_EQ(row.name, QStringLiteral("鸡蛋"));
    EXPECT_EQ(row.group, QStringLiteral("蛋类"));
    EXPECT_EQ(row.meal, record::kBreakfast);
    EXPECT_EQ(row.link, QStringLiteral("早餐早点"));
    EXPECT_FALSE(row.amount.has_value());
    // The change holds the new row as the table has it.
    ASSERT_EQ(r.edit.change.details.size(), 1);
    EXPECT_TRUE(r.edit.change.details.first().added());
    EXPECT_EQ(r.edit.change.details.first().after, row);
    EXPECT_TRUE(r.edit.change.masters.isEmpty());
    EXPECT_EQ(options().changeFlag(0), 1);

    // Into its list once: entering it again adds nothing.
    EXPECT_EQ(quickList(7), QStringList{"鸡蛋"});
    // A second entry of the same food fills another row, but list 7 still names it only once.
    ASSERT_EQ(rec().enterTypedName(0, QStringLiteral("鸡蛋"), p).outcome,
              TypedNameResult::Outcome::Filled);
    EXPECT_EQ(quickList(7), QStringList{"鸡蛋"});
}

TEST_F(Entry, ChoiceFromTheSearchListFillsTheCurrentRow) {
    addDish(record::kBreakfast, QStringLiteral("早点"));
    const qint64 row = addFood(QStringLiteral("牛奶"));
    ScriptedPrompter p;
    ASSERT_EQ(rec().enterTypedName(row, QStringLiteral("MT"), p).outcome,
              TypedNameResult::Outcome::Choose);
    // Index 2 is the third search entry, 烤馒头. It replaces the milk in the same row without adding
    // a row. Index 3 is past the three entries and fails.
    const record::Edit e = rec().fillRowFromSearchList(row, 2, p);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.row, row);
    EXPECT_EQ(ws().foodRow(row)->name, QStringLiteral("烤馒头"));
    EXPECT_EQ(ws().foodRow(row)->code, QStringLiteral("01-1-405"));
    EXPECT_EQ(ws().allFoodRows().size(), 1);
    EXPECT_FALSE(rec().fillRowFromSearchList(row, 3, p).ok);
}

TEST_F(Entry, AmountIsComputedWithTheWorkspaceSettings) {
    // 胡萝卜: 40 kcal and 1 g protein per 100 g, edible share 80 %.
    const struct {
        int weightUnit;
        int energyUnit;
        const char* attribute;
        int diners;
        const char* amount;
        double energy;
        double protein;
    } cases[] = {
        {0, 0, "净重", 1, "150", 60, 1.5},
        {3, 0, "净重", 1, "0.4", 80, 2},      // 0.4 斤 = 200 g
        {2, 0, "净重", 2, "4", 40, 1},        // 4 两 = 200 g, for two diners
        {1, 1, "毛重", 1, "0.5", 669, 4},     // 500 g bought, 400 g eaten; 160 kcal = 669 kJ
        {0, 2, "净重", 1, "1000", 1.67, 10},  // 400 kcal = 1.6736 Mj, to 0.01 Mj
        {0, 0, "净重", 1, "0", 0, 0},
        {1, 0, "净重", 1, "10000", 4000000, 100000},  // 10 t, the most a row holds
    };
    addDish(record::kLunch, QStringLiteral("炒胡萝卜"));
    const qint64 row = addFood(QStringLiteral("胡萝卜"));
    // One row is recomputed under each case's settings. The amount is stored as typed, in the
    // workspace's unit: 0.4 stays 0.4, not 200.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        setSettings(c.weightUnit, c.energyUnit, QString::fromUtf8(c.attribute), c.diners);
        ScriptedPrompter p;
        const record::AmountResult r = rec().setAmount(row, QString::fromUtf8(c.amount), p);
        ASSERT_TRUE(r.edit.ok);
        EXPECT_EQ(r.computation, Computation::Computed);
        const record::DetailRow stored = *ws().foodRow(row);
        EXPECT_EQ(stored.amount, QString::fromUtf8(c.amount).toDouble());
        EXPECT_EQ(stored.value(2), c.energy);
        EXPECT_EQ(stored.value(3), c.protein);
    }
}

TEST_F(Entry, AmountRefusals) {
    setSettings();
    addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 row = addFood(QStringLiteral("米饭（蒸）"), QStringLiteral("100"));
    const qint64 nameless = appendRow(ws().detail().path(), {{"餐别", "午餐"}, {"关联", "午餐饭"}});
    const struct {
        qint64 row;
        const char* text;
        const char* message;
        // Defaults to grams for cases that give no unit.
        int weightUnit = 0;
    } cases[] = {
        {row, "-5", "用量不能是负数（-5）。"},
        {row, "abc", "用量“abc”不是数字，请输入一个数值。"},
        {row, "1,5", "用量“1,5”不是数字，请输入一个数值。"},
        {row, "1e400", "用量“1e400”不是数字，请输入一个数值。"},  // beyond any double
        {0, "100", "菜肴配料不能空缺！"},
        {nameless, "100", "菜肴配料不能空缺！"},
        // More than 10 t in the unit of the workspace; 1e308 g would overflow every value.
        {row, "1e308", "用量“1e308 g”太大：一行最多 10 吨，即 10000000 g。"},
        {row, "10000001", "用量“10000001 g”太大：一行最多 10 吨，即 10000000 g。"},
        {row, "10000.5", "用量“10000.5 kg”太大：一行最多 10 吨，即 10000 kg。", 1},
        {row, "200001", "用量“200001 两”太大：一行最多 10 吨，即 200000 两。", 2},
        {row, "20001", "用量“20001 斤”太大：一行最多 10 吨，即 20000 斤。", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(ws().settings().setWeightUnit(c.weightUnit));
        ScriptedPrompter p;
        p.expectTell(QString::fromUtf8(c.message));
        EXPECT_FALSE(rec().setAmount(c.row, QString::fromUtf8(c.text), p).edit.ok);
        // Every refusal leaves the rice row at 100 g and 116 kcal.
        EXPECT_EQ(ws().foodRow(row)->amount, 100.0);
        EXPECT_EQ(ws().foodRow(row)->value(2), 116);
    }
    // In ingredient-list mode, a missing row is refused for lacking a food name rather than an
    // ingredient.
    ws().setWorkingMode(WorkingMode::IngredientList);
    ScriptedPrompter p;
    p.expectTell(QStringLiteral("食物名称不能空缺！"));
    EXPECT_FALSE(rec().setAmount(0, QStringLiteral("100"), p).edit.ok);

    // An empty amount clears the amount and the values it gave.
    const record::AmountResult cleared = rec().setAmount(row, QString(), p);
    EXPECT_TRUE(cleared.edit.ok);
    EXPECT_FALSE(ws().foodRow(row)->amount.has_value());
    EXPECT_FALSE(ws().foodRow(row)->value(2).has_value());
}

// After the first row, the next row is the second. After the last row, the next row is 0, which
// means a new row. The pickers fill the first empty row, or 0 when there is none.
TEST_F(Entry, AmountAdvancesToTheNextRowOrANewOne) {
    setSettings();
    addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 first = addFood(QStringLiteral("米饭（蒸）"));
    const qint64 second = addFood(QStringLiteral("花生油"));
    ScriptedPrompter p;
    EXPECT_EQ(rec().setAmount(first, QStringLiteral("150"), p).nextRow, second);
    EXPECT_EQ(rec().setAmount(second, QStringLiteral("5"), p).nextRow, 0);
    // The next empty row is what the pickers fill.
    EXPECT_EQ(rec().pickerRow(), 0);
    const qint64 empty = appendRow(ws().detail().path(), {{"餐别", "午餐"}, {"关联", "午餐饭"}});
    EXPECT_EQ(rec().pickerRow(), empty);
}

// Without a settings file, the first amount asks. Yes stores 100 g uncomputed and asks the caller
// for the dialog. No writes the defaults, so 200 g gives 232 kcal.
TEST_F(Entry, WithoutSettingsTheAmountAsksForThem) {
    addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 row = addFood(QStringLiteral("米饭（蒸）"));

    // Yes: the caller opens the settings dialog; nothing is computed without a weight unit.
    ScriptedPrompter p;
    p.expectAsk(kSettingsQuestion, base::Prompter::Yes);
    const record::AmountResult yes = rec().setAmount(row, QStringLiteral("100"), p);
    EXPECT_TRUE(yes.edit.ok);
    EXPECT_TRUE(yes.openSettingsDialog);
    EXPECT_EQ(yes.computation, Computation::NoWeightUnit);
    EXPECT_EQ(ws().foodRow(row)->amount, 100.0);
    EXPECT_FALSE(ws().foodRow(row)->value(2).has_value());

    // No: the defaults of Options.ini (grams, kcal) and the row is computed.
    p.expectAsk(kSettingsQuestion, base::Prompter::No);
    const record::AmountResult no = rec().setAmount(row, QStringLiteral("200"), p);
    EXPECT_FALSE(no.openSettingsDialog);
    EXPECT_EQ(no.computation, Computation::Computed);
    EXPECT_TRUE(ws().settings().exists());
    EXPECT_EQ(ws().foodRow(row)->value(2), 232);

    // A unit the program does not know computes nothing, and does not ask either.
    ASSERT_TRUE(ws().settings().ini().writeString(u"重量单位", u"Name", u"盎司"));
    const record::AmountResult unknown = rec().setAmount(row, QStringLiteral("300"), p);
    EXPECT_EQ(unknown.computation, Computation::NoWeightUnit);
    EXPECT_EQ(ws().foodRow(row)->amount, 300.0);
    EXPECT_EQ(ws().foodRow(row)->value(2), 232);
}

// Defaults given on the first amount may weigh more per unit than grams: the amount is checked
// in the unit it is computed in.
TEST_F(Entry, TheDefaultsGivenOnTheFirstAmountSetItsLimit) {
    // With 斤 as the default, answering No writes 斤 before the check, so 20001 斤 is refused
    // although it is only about 10 kg. 20000 斤 is 10,000,000 g, which gives 116 × 100,000 =
    // 11,600,000 kcal.
    ASSERT_TRUE(options().defaults().setWeightUnit(3));  // 斤
    addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 row = addFood(QStringLiteral("米饭（蒸）"));
    ScriptedPrompter p;
    p.expectAsk(kSettingsQuestion, base::Prompter::No);
    p.expectTell(QStringLiteral("用量“20001 斤”太大：一行最多 10 吨，即 20000 斤。"));
    EXPECT_FALSE(rec().setAmount(row, QStringLiteral("20001"), p).edit.ok);
    EXPECT_FALSE(ws().foodRow(row)->amount.has_value());
    EXPECT_EQ(ws().settings().weightUnitName(), QStringLiteral("斤"));
    EXPECT_EQ(rec().setAmount(row, QStringLiteral("20000"), p).computation, Computation::Computed);
    EXPECT_EQ(ws().foodRow(row)->value(2), 11600000);
}

// An amount stored in grams means a thousand times more once the unit is kg: beyond 10 t the
// row is not computed and keeps its values, and recompute-all goes on past it.
TEST_F(Entry, AmountsBeyondARowAfterTheUnitGrewAreNotComputed) {
    setSettings();
    addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 rice = addFood(QStringLiteral("米饭（蒸）"), QStringLiteral("100"));
    const qint64 big = addFood(QStringLiteral("馒头"), QStringLiteral("20000"));
    ASSERT_EQ(ws().foodRow(big)->value(2), 44600);
    ASSERT_TRUE(ws().settings().setWeightUnit(1));

    ScriptedPrompter p;
    p.expectTell(QStringLiteral("用量“20000 kg”太大：一行最多 10 吨，即 10000 kg。"));
    EXPECT_EQ(rec().recomputeRow(big, p).computation, Computation::TooLarge);

    const record::RecomputeAllResult all = rec().recomputeAll();
    EXPECT_EQ(all.computation, Computation::Computed);
    EXPECT_EQ(all.computed, 1);
    EXPECT_EQ(all.tooLargeRows, QList<qint64>{big});
    EXPECT_EQ(all.tooLargeMessages,
              QStringList{"用量“20000 kg”太大：一行最多 10 吨，即 10000 kg。"});
    EXPECT_EQ(ws().foodRow(rice)->value(2), 116000);
    EXPECT_EQ(ws().foodRow(big)->value(2), 44600);
}

// A row whose name is not in the food table is told by name and left unchanged with its 99 kcal.
// Recompute-all with 2 diners halves the rice to 58 kcal. It reports progress for both rows,
// records one change and sets change flag 0 again.
TEST_F(Entry, FoodsNoLongerInTheTable) {
    setSettings();
    addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 rice = addFood(QStringLiteral("米饭（蒸）"), QStringLiteral("100"));
    const qint64 gone = appendRow(ws().detail().path(), {{"Name", "已删除的食物"},
                                                         {"用量", 50.0},
                                                         {"Y02", 99.0},
                                                         {"餐别", "午餐"},
                                                         {"关联", "午餐饭"}});
    ScriptedPrompter p;
    p.expectTell(QStringLiteral(
        "没有“已删除的食物 ”的营养数据！无法进行营养计算。\n\n可能在食物成分表中，该食物已经改名"
        "或被删除。\n建议先查询到该食物，得到正确名称后再重新录入。"));
    const record::RowComputation missing = rec().recomputeRow(gone, p);
    EXPECT_EQ(missing.computation, Computation::FoodMissing);
    EXPECT_TRUE(missing.change.isEmpty());
    EXPECT_EQ(ws().foodRow(gone)->value(2), 99);

    // Recompute-all goes on past it, reports it, and writes the others in one go.
    settings::WorkspaceSettingsFile s = ws().settings();
    ASSERT_TRUE(s.setDiners(2));
    // Cleared first so that the flag's return to 1 shows the recompute set it.
    options().setChangeFlag(0, 0);
    QList<std::pair<int, int>> progress;
    const record::RecomputeAllResult all = rec().recomputeAll([&](int done, int total) {
        progress.append({done, total});
    });
    EXPECT_EQ(all.computation, Computation::Computed);
    EXPECT_EQ(all.computed, 1);
    EXPECT_EQ(all.missingRows, QList<qint64>{gone});
    EXPECT_EQ(all.missingNames, QStringList{"已删除的食物"});
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(ws().foodRow(rice)->value(2), 58);
    EXPECT_EQ(ws().foodRow(gone)->value(2), 99);
    ASSERT_EQ(all.change.details.size(), 1);
    EXPECT_EQ(all.change.details.first().before->value(2), 116);
    EXPECT_EQ(all.change.details.first().after, ws().foodRow(rice));
    EXPECT_EQ(options().changeFlag(0), 1);
}

// A dish needs a meal: under 全日 it is refused and the meal becomes breakfast. Names may take at
// most 20 GBK bytes. Ten Chinese characters fit. Eleven (22 bytes) do not, nor do 21 ASCII
// characters. An empty name and a character outside GBK are refused.
TEST_F(Entry, Dishes) {
    ScriptedPrompter p;
    // A new dish needs a meal.
    ASSERT_TRUE(ws().selectMeal(record::kWholeDay));
    p.expectTell(kWholeDayMessage);
    EXPECT_FALSE(rec().addDish(QStringLiteral("米饭"), 0, p).ok);
    EXPECT_EQ(ws().meal(), record::kBreakfast);

    // Names of at most 20 GBK bytes.
    const struct {
        const char* name;
        const char* message;  // empty: accepted
    } names[] = {
        {"十个汉字的菜肴名称呀", ""},
        {"十一个汉字的菜肴名称呀",
         "菜肴名称“十一个汉字的菜肴名称呀”太长：最多 20 个字节（10 个汉字）。"},
        {"Fish & Chips 12345678",
         "菜肴名称“Fish & Chips 12345678”太长：最多 20 个字节（10 个汉字）。"},
        {"", "菜肴名称不能空缺！"},
        {"😀", "菜肴名称“😀”中有不能保存的字符。"},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        // A non-empty message marks a name expected to be refused.
        if (*c.message)
            p.expectTell(QString::fromUtf8(c.message));
        EXPECT_EQ(rec().addDish(QString::fromUtf8(c.name), 0, p).ok, !*c.message);
    }
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList{"十个汉字的菜肴名称呀"});
    EXPECT_EQ(ws().allDishRows().first().link, QStringLiteral("早餐十个汉字的菜肴名称呀"));
}

// Renaming rewrites the dish's link and the link of each of its two foods. The other dish's food
// is untouched. The change records both foods and the dish, with old and new rows.
TEST_F(Entry, RenameRebuildsTheLinksOfTheDishFoods) {
    const qint64 rice = addDish(record::kLunch, QStringLiteral("米饭"));
    addFood(QStringLiteral("米饭（蒸）"));
    addFood(QStringLiteral("花生油"));
    addDish(record::kLunch, QStringLiteral("青菜"));
    addFood(QStringLiteral("菠菜"));

    ScriptedPrompter p;
    const record::Edit e = rec().renameDish(rice, QStringLiteral("炒饭"), 0, p);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(ws().dishRow(rice)->link, QStringLiteral("午餐炒饭"));
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()),
              QStringList({"午餐|午餐炒饭", "午餐|午餐炒饭", "午餐|午餐青菜"}));
    ASSERT_EQ(e.change.details.size(), 2);
    for (const record::RowChange<record::DetailRow>& d : e.change.details) {
        EXPECT_EQ(d.before->link, QStringLiteral("午餐米饭"));
        EXPECT_EQ(d.after, ws().foodRow(d.rowid()));
    }
    ASSERT_EQ(e.change.masters.size(), 1);
    EXPECT_EQ(e.change.masters.first().before->dishName, QStringLiteral("米饭"));
    EXPECT_EQ(e.change.masters.first().after, ws().dishRow(rice));

    // Quotes in names are values, not filter syntax.
    ASSERT_TRUE(rec().renameDish(rice, QStringLiteral("O'Brien's"), 0, p).ok);
    EXPECT_EQ(ws().allFoodRows().first().link, QStringLiteral("午餐O'Brien's"));
    p.expectTell(QStringLiteral("菜肴名称不能空缺！"));
    EXPECT_FALSE(rec().renameDish(rice, QString(), 0, p).ok);
}

TEST_F(Entry, DefaultDishesForFoodsWithoutDish) {
    // Dish mode, no dish yet: "早餐食谱".
    ASSERT_TRUE(ws().selectMeal(record::kBreakfast));
    addFood(QStringLiteral("牛奶"));
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList{"早餐食谱"});
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()), QStringList{"早餐|早餐早餐食谱"});

    // The ingredient list gathers a meal's foods in "午餐食谱**", made once.
    ws().setWorkingMode(WorkingMode::IngredientList);
    ASSERT_TRUE(ws().selectMeal(record::kLunch));
    addFood(QStringLiteral("米饭（蒸）"));
    addFood(QStringLiteral("花生油"));
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList({"早餐食谱", "午餐食谱**"}));
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()),
              QStringList({"早餐|早餐早餐食谱", "午餐|午餐午餐食谱**", "午餐|午餐午餐食谱**"}));
}

// Only foods linked to lunch 米饭 go: neither 米饭2, whose link begins the same way, nor dinner's 米饭.
// Answering No deletes nothing.
TEST_F(Entry, DeleteDishRemovesExactlyItsFoods) {
    const qint64 rice = addDish(record::kLunch, QStringLiteral("米饭"));
    addFood(QStringLiteral("米饭（蒸）"));
    addFood(QStringLiteral("花生油"));
    addDish(record::kLunch, QStringLiteral("米饭2"));
    addFood(QStringLiteral("菠菜"));
    addDish(record::kDinner, QStringLiteral("米饭"));
    addFood(QStringLiteral("馒头"));

    ScriptedPrompter p;
    p.expectAsk(QStringLiteral("确定删除“米饭”吗？"), base::Prompter::No);
    EXPECT_FALSE(rec().deleteDish(rice, p).ok);
    EXPECT_EQ(ws().allFoodRows().size(), 4);

    p.expectAsk(QStringLiteral("确定删除“米饭”吗？"), base::Prompter::Yes);
    const record::Edit e = rec().deleteDish(rice, p);
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.change.details.size(), 2);
    EXPECT_TRUE(e.change.details.at(0).removed() && e.change.details.at(1).removed());
    EXPECT_EQ(e.change.details.at(0).before->link, QStringLiteral("午餐米饭"));
    ASSERT_EQ(e.change.masters.size(), 1);
    EXPECT_EQ(e.change.masters.first().before->rowid, rice);
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList({"米饭2", "米饭"}));
    EXPECT_EQ(names(ws().allFoodRows()), QStringList({"菠菜", "馒头"}));
}

// A named food is asked about by name, and a nameless one with a general question. Passing false
// deletes without asking. Only the nameless row, kept by the No answer, remains.
TEST_F(Entry, DeleteFoodAsksWithItsName) {
    addDish(record::kLunch, QStringLiteral("饭"));
    const qint64 rice = addFood(QStringLiteral("米饭（蒸）"));
    const qint64 nameless = appendRow(ws().detail().path(), {{"餐别", "午餐"}, {"关联", "午餐饭"}});
    const qint64 oil = addFood(QStringLiteral("花生油"));
    ScriptedPrompter p;
    p.expectAsk(QStringLiteral("确定删除“米饭（蒸）”吗？"), base::Prompter::Yes);
    EXPECT_TRUE(rec().deleteFood(rice, true, p).ok);
    p.expectAsk(QStringLiteral("要删除当前记录吗？"), base::Prompter::No);
    EXPECT_FALSE(rec().deleteFood(nameless, true, p).ok);
    EXPECT_TRUE(rec().deleteFood(oil, false, p).ok);  // the popup item does not ask
    EXPECT_EQ(ws().allFoodRows().size(), 1);
    EXPECT_FALSE(ws().allFoodRows().first().hasName());
}

// Moving rewrites the dish's meal and link and those of its foods, and leaves the other lunch dish
// alone. Moving to the meal it already has, or to an unknown meal name, fails.
TEST_F(Entry, MoveDishToAnotherMeal) {
    const qint64 dish = addDish(record::kLunch, QStringLiteral("炒饭"));
    addFood(QStringLiteral("米饭（蒸）"));
    addFood(QStringLiteral("鸡蛋"));
    addDish(record::kLunch, QStringLiteral("汤"));
    addFood(QStringLiteral("菠菜"));
    const record::Edit e = rec().moveDishToMeal(dish, record::kDinner);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(ws().dishRow(dish)->meal, record::kDinner);
    EXPECT_EQ(ws().dishRow(dish)->link, QStringLiteral("晚餐炒饭"));
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()),
              QStringList({"晚餐|晚餐炒饭", "晚餐|晚餐炒饭", "午餐|午餐汤"}));
    EXPECT_FALSE(rec().moveDishToMeal(dish, record::kDinner).ok);
    EXPECT_FALSE(rec().moveDishToMeal(dish, QStringLiteral("早加餐")).ok);
}

// A dish and its foods change together: when the foods cannot be committed (another program
// reads them), the dish stays as it was too.
TEST_F(Entry, DishEditsThatCannotBeCommittedChangeNothing) {
    // While a reader holds the food table, rename, delete and move each fail and leave the dish
    // and every food link as they were. Only rename and delete show the busy message.
    const QString busy = QStringLiteral("“Nuca0_s.dat”正在被使用");
    const struct {
        const char* name;
        std::function<bool(qint64 dish, ScriptedPrompter& p)> run;
    } cases[] = {
        {"rename",
         [&](qint64 dish, ScriptedPrompter& p) {
             p.expectTell(busy);
             return rec().renameDish(dish, QStringLiteral("炒饭"), 0, p).ok;
         }},
        {"delete",
         [&](qint64 dish, ScriptedPrompter& p) {
             p.expectAsk(QStringLiteral("确定删除“米饭”吗？"), base::Prompter::Yes)
                 .expectTell(busy);
             return rec().deleteDish(dish, p).ok;
         }},
        {"move", [&](qint64 dish,
                     ScriptedPrompter&) { return rec().moveDishToMeal(dish, record::kDinner).ok; }},
    };
    const qint64 dish = addDish(record::kLunch, QStringLiteral("米饭"));
    addFood(QStringLiteral("米饭（蒸）"));
    addFood(QStringLiteral("花生油"));
    const QList<record::MasterRow> dishes = ws().allDishRows();
    const QStringList links = mealsAndLinks(ws().allFoodRows());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            store::Table reader;
            ASSERT_TRUE(
                reader.open(program.path("Working/Nuca0_s.dat"), store::OpenMode::Scratch).ok());
            store::Transaction reading(reader);
            ASSERT_TRUE(reader.count().ok());
            ScriptedPrompter p;
            EXPECT_FALSE(c.run(dish, p));
        }
        ASSERT_EQ(ws().allDishRows().size(), 1);
        EXPECT_EQ(ws().allDishRows().first().dishName, dishes.first().dishName);
        EXPECT_EQ(ws().allDishRows().first().link, dishes.first().link);
        EXPECT_EQ(mealsAndLinks(ws().allFoodRows()), links);
    }
}

// In dish mode the move tree leaves out the current dish and lists every meal, even meals with no
// dish. In ingredient-list mode breakfast lists both of its dishes.
TEST_F(Entry, MoveFoodToAnotherDish) {
    const qint64 porridge = addDish(record::kBreakfast, QStringLiteral("粥"));
    const qint64 egg = addFood(QStringLiteral("鸡蛋"));
    const qint64 bun = addDish(record::kBreakfast, QStringLiteral("馒头"));
    addFood(QStringLiteral("馒头"));
    const qint64 pork = addDish(record::kLunch, QStringLiteral("红烧肉"));
    addFood(QStringLiteral("猪肉（瘦）"));

    // Dish mode leaves the current dish out of the tree.
    ASSERT_TRUE(ws().selectMeal(record::kBreakfast));
    ASSERT_TRUE(ws().setCurrentDish(porridge));
    QStringList tree;
    for (const record::MoveTarget& t : rec().moveTargets())
        tree << t.meal + QLatin1Char(':') + dishNames(t.dishes).join(QLatin1Char(','));
    EXPECT_EQ(tree, QStringList({"早餐:馒头", "午餐:红烧肉", "晚餐:", "加餐:"}));
    ws().setWorkingMode(WorkingMode::IngredientList);
    EXPECT_EQ(dishNames(rec().moveTargets().first().dishes), QStringList({"粥", "馒头"}));

    ScriptedPrompter p;
    p.expectTell(QStringLiteral("不能将食物转移到当前餐别中。"));
    // A food cannot move to a dish of its current meal, and its link stays unchanged.
    EXPECT_FALSE(rec().moveFoodToDish(egg, bun, p).ok);
    EXPECT_EQ(ws().foodRow(egg)->link, QStringLiteral("早餐粥"));

    const record::Edit e = rec().moveFoodToDish(egg, pork, p);
    ASSERT_TRUE(e.ok);
    // The moved row is read back through e.row, the row the edit reports.
    const record::DetailRow moved = *ws().foodRow(e.row);
    EXPECT_EQ(moved.name, QStringLiteral("鸡蛋"));
    EXPECT_EQ(moved.meal, record::kLunch);
    EXPECT_EQ(moved.link, QStringLiteral("午餐红烧肉"));
    // Re-sorted: the egg is among the foods of its new dish, in table order.
    EXPECT_EQ(names(ws().allFoodRows()), QStringList({"馒头", "鸡蛋", "猪肉（瘦）"}));
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()).at(1), QStringLiteral("午餐|午餐红烧肉"));
    EXPECT_TRUE(e.change.rewritten());
}

// An empty meal and 全日 share the default colours. Breakfast and snack use the same current colour
// in both modes, while lunch and dinner have their own colour in dish mode.
TEST(RowColours, ByMealAndMode) {
    using record::Rgb;
    const struct {
        const char* meal;
        Rgb normal;
        Rgb current;
        Rgb dishModeCurrent;
    } cases[] = {
        {"早餐", {188, 254, 190}, {160, 225, 140}, {160, 225, 140}},
        {"午餐", {254, 216, 207}, {229, 174, 155}, {245, 190, 171}},
        {"晚餐", {202, 223, 255}, {164, 190, 238}, {167, 201, 252}},
        {"加餐", {247, 247, 166}, {231, 235, 82}, {231, 235, 82}},
        {"", {242, 248, 231}, {141, 188, 107}, {141, 188, 107}},
        {"全日", {242, 248, 231}, {141, 188, 107}, {141, 188, 107}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meal);
        const QString meal = QString::fromUtf8(c.meal);
        EXPECT_EQ(record::mealColour(meal), c.normal);
        EXPECT_EQ(record::currentMealColour(meal), c.current);
        EXPECT_EQ(record::currentDishModeColour(meal), c.dishModeCurrent);
    }
    // 188, 254, 190 in hex.
    EXPECT_EQ(record::mealColour(record::kBreakfast).name(), QStringLiteral("#bcfebe"));
    // The grid colour equals the normal colour of the empty meal, 242, 248, 231.
    EXPECT_EQ(record::kGridColour.name(), QStringLiteral("#f2f8e7"));
}

}  // namespace
