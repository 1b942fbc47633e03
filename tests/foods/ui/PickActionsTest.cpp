/*
 * Tests the pick actions that connect the picker to other data. enterIntoRecord writes a picked
 * food into the diet record's meal shown, and addToQuickList appends it to its quick-entry list
 * file. PickActions aliases the record fixture, which supplies start(), session, program, rec(),
 * ws(), names() and mealsAndLinks(). pickByName drives a real picker the way a user would.
 */
#include "../../record/RecordFixture.h"
#include "QtPrinters.h"
#include "foods/Messages.h"
#include "foods/ui/FoodPicker.h"
#include "foods/ui/FoodPickerDialog.h"
#include "foods/ui/FoodPickerPanel.h"
#include "foods/ui/PickActions.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using PickActions = test::RecordTest;

// Lists a food by name in the picker and enters it as a double-click would.
bool pickByName(foods::FoodPicker& picker, const QString& name) {
    // Searches for the name and returns false if the search fails. Otherwise it makes the row with
    // exactly that name current and returns the result of pickCurrent, which is the action's
    // verdict.
    picker.searchBox()->setText(name);
    if (!picker.search())
        return false;
    // indexOf gives -1 when the search results hold no exact match; the EXPECT then flags that
    // name.
    const int row = static_cast<int>(picker.listedNames().indexOf(name));
    EXPECT_GE(row, 0) << name.toStdString();
    picker.grid()->setCurrentCell(row, 0);
    return picker.pickCurrent();
}

TEST_F(PickActions, DietRecordPickFillsARowOfTheMealShownAndRefusesTheWholeDay) {
    start();
    test::ScriptedPrompter prompter;
    foods::FoodPickerPanel panel(session->foods(), prompter);
    QList<qint64> enteredRows;
    // The callback receives each record edit the action makes; the test collects the row numbers.
    panel.picker()->setMode(foods::PickerMode::DietRecord,
                            foods::enterIntoRecord(rec(), prompter, [&](const record::Edit& e) {
                                enteredRows << e.row;
                            }));

    // With the whole-day view shown, the pick is refused with kWholeDayRefused. Afterwards the
    // meal shown is breakfast and no row has been written.
    ASSERT_TRUE(ws().selectMeal(record::kWholeDay));
    prompter.expectTell(foods::messages::kWholeDayRefused);
    EXPECT_FALSE(pickByName(*panel.picker(), QStringLiteral("馒头")));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(ws().meal(), record::kBreakfast);
    EXPECT_TRUE(ws().allFoodRows().isEmpty());
    EXPECT_TRUE(enteredRows.isEmpty());

    // With a meal chosen the food goes into the meal's default dish; the next one follows it.
    EXPECT_TRUE(pickByName(*panel.picker(), QStringLiteral("馒头")));
    // The second food follows the first in the same meal.
    EXPECT_TRUE(pickByName(*panel.picker(), QStringLiteral("牛奶")));
    const QList<record::DetailRow> rows = ws().allFoodRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(names(rows), (QStringList{QStringLiteral("馒头"), QStringLiteral("牛奶")}));
    // Both rows sit in breakfast, linked to the meal's default dish.
    EXPECT_EQ(mealsAndLinks(rows), (QStringList{QStringLiteral("早餐|早餐早餐食谱"),
                                                QStringLiteral("早餐|早餐早餐食谱")}));
    // The row takes its code and group from the food table entry for 馒头.
    EXPECT_EQ(rows.first().code, QStringLiteral("01-1-404"));
    EXPECT_EQ(rows.first().group, QStringLiteral("谷类"));
    // The callback saw both new rows, in entry order.
    EXPECT_EQ(enteredRows, (QList<qint64>{rows.at(0).rowid, rows.at(1).rowid}));
    // The record's own step: the food joined its quick-entry list, without a word.
    EXPECT_EQ(rec().quickLists().read(1), QStringList{QStringLiteral("馒头")});
}

TEST_F(PickActions, QuickListPickAddsToTheFoodsListAndWarnsAboutASecondCopy) {
    start();
    test::ScriptedPrompter prompter;
    // A separate QuickLists on the same folder reads what the action writes.
    const foods::QuickLists lists(program.folder());
    foods::FoodPickerDialog dialog(session->foods(), prompter);
    dialog.picker()->setMode(foods::PickerMode::QuickList, foods::addToQuickList(lists, prompter));

    // 菠菜 goes to list 2; the list is left holding only that name, so it started out empty here.
    EXPECT_TRUE(pickByName(*dialog.picker(), QStringLiteral("菠菜")));
    EXPECT_EQ(lists.read(2), QStringList{QStringLiteral("菠菜")});
    // A second pick of the same food tells the warning naming the list, returns false and leaves
    // the file as it was.
    prompter.expectTell(QStringLiteral("“菠菜”在[嫩茎叶花菜类]中已经存在！"));
    EXPECT_FALSE(pickByName(*dialog.picker(), QStringLiteral("菠菜")));
    EXPECT_EQ(lists.read(2), QStringList{QStringLiteral("菠菜")});

    // A food of no list is said so; a list file that is gone says its own message.
    foods::Food odd = *session->foods().find(QStringLiteral("馒头"));
    // A copy of 馒头 with an unknown main category and no sub-category. The action is called
    // directly, since no picker listing holds this food.
    odd.category1 = QStringLiteral("外星食品");
    odd.category2 = QString();
    prompter.expectTell(QStringLiteral("“馒头”不属于任何一个快速录入列表，未能添加。"));
    EXPECT_FALSE(foods::addToQuickList(lists, prompter)(odd));
    // With list 6's file deleted, picking 猪肉（瘦）, a list 6 food, tells that list's missing-file
    // message and fails.
    ASSERT_TRUE(QFile::remove(lists.path(6)));
    prompter.expectTell(QStringLiteral("文件QLr6.txt没发现!"));
    EXPECT_FALSE(pickByName(*dialog.picker(), QStringLiteral("猪肉（瘦）")));
    // Every scripted message was used.
    EXPECT_TRUE(prompter.done());
}

}  // namespace
