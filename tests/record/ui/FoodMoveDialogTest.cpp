/*
 * Tests FoodMoveDialog with real mouse clicks on a day the fixture records before each test. The
 * tests check which meals and dishes the dialog's tree offers in each working mode, and how
 * choosing a dish sets the target label and enables OK. They also check that confirming or
 * double-clicking moves the food, and that a move within the food's own meal is refused. The
 * helpers flatten the tree into text and click its items by their on-screen centres. Every dialog
 * is built from the row id that SetUp stored for the bun.
 */
#include "../../foods/ui/QtPrinters.h"
#include "../RecordFixture.h"
#include "record/ui/FoodMoveDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A day of three dishes: 早点 (馒头, 牛奶) for breakfast, 红烧肉 and 米饭 for lunch.
class FoodMoveDialogTest : public test::RecordTest {
  protected:
    // start() comes first so the record exists. Each addFood joins the dish added just before it,
    // which gives the layout described above the class. Selecting breakfast last makes the bun's
    // dish current, and dish mode depends on that to leave it out.
    void SetUp() override {
        test::RecordTest::SetUp();
        start();
        addDish(record::kBreakfast, QStringLiteral("早点"));
        bun = addFood(QStringLiteral("馒头"));
        addFood(QStringLiteral("牛奶"));
        addDish(record::kLunch, QStringLiteral("红烧肉"));
        addFood(QStringLiteral("猪肉（瘦）"));
        addDish(record::kLunch, QStringLiteral("米饭"));
        addFood(QStringLiteral("米饭（蒸）"));
        // The bun's dish is current, as it is when its row is chosen in the food grid.
        ASSERT_TRUE(ws().selectMeal(record::kBreakfast));
    }

    // The dialog must be shown and exposed before clicks, because visualItemRect and mouse events
    // need laid-out, visible widgets.
    static void show(QWidget& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // Produces one line per meal, such as "午餐:红烧肉,米饭", or "晚餐:" for a meal with no dishes. It also
    // expects every meal that has dishes to be expanded, so that its dishes can be clicked.
    static QStringList treeText(const QTreeWidget* tree) {
        QStringList lines;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* meal = tree->topLevelItem(i);
            QStringList dishes;
            for (int j = 0; j < meal->childCount(); ++j) dishes << meal->child(j)->text(0);
            lines << meal->text(0) + QStringLiteral(":") + dishes.join(QLatin1Char(','));
            EXPECT_TRUE(meal->isExpanded() || meal->childCount() == 0) << i;
        }
        return lines;
    }
    // A dish of -1 returns the meal row itself. Otherwise it returns that meal's child, so both
    // indices must exist in the tree.
    static QTreeWidgetItem* item(QTreeWidget* tree, int meal, int dish = -1) {
        QTreeWidgetItem* m = tree->topLevelItem(meal);
        return dish < 0 ? m : m->child(dish);
    }
    // Clicks go to the viewport at the centre of the item's visual rect, because the tree receives
    // its mouse events through the viewport.
    static void click(QTreeWidget* tree, QTreeWidgetItem* it) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(it).center());
    }

    // Row id of 馒头, set in SetUp and passed to every dialog that moves the bun.
    qint64 bun = 0;
};

TEST_F(FoodMoveDialogTest, TreeOffersTheOtherDishesAndTheTargetFollowsTheSelection) {
    test::ScriptedPrompter prompter;
    record::FoodMoveDialog dialog(rec(), bun, prompter);
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("食物移动"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label_Food"))->text(),
              QStringLiteral("馒头"));
    // Dish mode leaves the food's own dish out.
    EXPECT_EQ(treeText(dialog.tree()),
              (QStringList{QStringLiteral("早餐:"), QStringLiteral("午餐:红烧肉,米饭"),
                           QStringLiteral("晚餐:"), QStringLiteral("加餐:")}));

    QLabel* target = dialog.targetLabel();
    QPushButton* ok = dialog.okButton();
    EXPECT_EQ(target->text(), QStringLiteral("将当前食物移到其它菜肴中"));
    EXPECT_FALSE(ok->isEnabled());
    // Row 1 is the 午餐 meal. Choosing a meal clears the target and keeps OK disabled; only choosing
    // a dish under it names a target and enables OK.
    click(dialog.tree(), item(dialog.tree(), 1));
    EXPECT_EQ(target->text(), QString());
    EXPECT_FALSE(ok->isEnabled());
    click(dialog.tree(), item(dialog.tree(), 1, 0));
    EXPECT_EQ(target->text(), QStringLiteral("红烧肉"));
    EXPECT_TRUE(ok->isEnabled());

    // The ingredient list offers every dish, its own too.
    ws().setWorkingMode(record::WorkingMode::IngredientList);
    record::FoodMoveDialog all(rec(), bun, prompter);
    EXPECT_EQ(treeText(all.tree()),
              (QStringList{QStringLiteral("早餐:早点"), QStringLiteral("午餐:红烧肉,米饭"),
                           QStringLiteral("晚餐:"), QStringLiteral("加餐:")}));
}

// Returns the rowid of the first row with that name, or 0 when none matches. The callers assert on
// 0.
qint64 rowOf(const QList<record::DetailRow>& rows, const QString& name) {
    for (const record::DetailRow& r : rows) {
        if (r.name == name)
            return r.rowid;
    }
    return 0;
}

// One case confirms with the OK button and the other double-clicks, each moving a breakfast food
// into one of the lunch dishes.
TEST_F(FoodMoveDialogTest, ConfirmOrDoubleClickMovesTheFoodIntoTheChosenDish) {
    struct Case {
        const char* food;
        int dish;  // under 午餐: 0 红烧肉, 1 米饭
        bool doubleClick;
    } cases[] = {{"馒头", 0, false}, {"牛奶", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        // The row is found by name in each case, because the previous case's move re-sorts the
        // record and can change the row ids.
        const qint64 row = rowOf(ws().allFoodRows(), QString::fromUtf8(c.food));
        ASSERT_NE(row, 0);
        test::ScriptedPrompter prompter;
        record::FoodMoveDialog dialog(rec(), row, prompter);
        show(dialog);
        QTreeWidgetItem* dish = item(dialog.tree(), 1, c.dish);
        const QString dishName = dish->text(0);
        // The single click selects the dish before the double click, just as a user's first click
        // would.
        if (c.doubleClick) {
            const QPoint at = dialog.tree()->visualItemRect(dish).center();
            QTest::mouseClick(dialog.tree()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(dialog.tree()->viewport(), Qt::LeftButton, {}, at);
        } else {
            click(dialog.tree(), dish);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_TRUE(dialog.edit().ok);
        // The record was re-sorted: the edit names the row's new id.
        const std::optional<record::DetailRow> moved = ws().foodRow(dialog.edit().row);
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->name, QString::fromUtf8(c.food));
        EXPECT_EQ(moved->meal, record::kLunch);
        // The link is the meal's name followed directly by the dish's name, for example "午餐红烧肉".
        EXPECT_EQ(moved->link, QStringLiteral("午餐") + dishName);
    }
}

// In ingredient-list mode the bun's own dish is offered, but choosing it is refused with a
// message. The record is left unchanged, and the dialog stays open until it is cancelled.
TEST_F(FoodMoveDialogTest, MoveWithinTheOwnMealIsRefusedAndTheDialogStays) {
    ws().setWorkingMode(record::WorkingMode::IngredientList);
    const QList<record::DetailRow> before = ws().allFoodRows();
    test::ScriptedPrompter prompter;
    record::FoodMoveDialog dialog(rec(), bun, prompter);
    show(dialog);
    click(dialog.tree(), item(dialog.tree(), 0, 0));  // 早餐 早点, the bun's own dish
    // The expected message is scripted before the click that raises it, and done() then confirms
    // that the prompter received it.
    prompter.expectTell(QStringLiteral("不能将食物转移到当前餐别中。"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(prompter.done());
    EXPECT_TRUE(dialog.isVisible());
    // After the refusal and again after cancelling, every row keeps its meal and link.
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()), mealsAndLinks(before));

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button_Cancel")),
                      Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(mealsAndLinks(ws().allFoodRows()), mealsAndLinks(before));
}

}  // namespace
