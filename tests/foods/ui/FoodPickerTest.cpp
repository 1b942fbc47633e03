/*
 * GUI tests of the food picker in its dialog, docked and dish-docked forms over the shipped food
 * table. They cover the category tree, listing with recent foods first, search, picking and the
 * recent-foods file, the dialog's continuous entry, and the edit button. The fixture opens the
 * standard table in a temporary program folder, and its helpers read or write Foodrank.dat through
 * separate RecentFoods instances. Widgets are driven with QTest mouse and key events, so they must
 * be shown and exposed before clicks land.
 */
#include "QtPrinters.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "foods/Categories.h"
#include "foods/FoodTable.h"
#include "foods/Messages.h"
#include "foods/RecentFoods.h"
#include "foods/StandardData.h"
#include "foods/ui/DishFoodPickerPanel.h"
#include "foods/ui/FoodPicker.h"
#include "foods/ui/FoodPickerDialog.h"
#include "foods/ui/FoodPickerPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using foods::FoodPicker;

// A program folder with the shipped food table open in it; Foodrank.dat starts absent.
class FoodPickerTest : public testing::Test {
  protected:
    // An ASSERT in SetUp ends the test before the body runs if the folder or table is unusable.
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        table = std::make_unique<foods::FoodTable>(program.folder());
        test::ScriptedPrompter quiet;
        // The prompter has no scripted expectations while the table opens.
        ASSERT_TRUE(table->openStandard(foods::standardDataArchive(), quiet));
    }

    QString recentPath() const { return table->folders().recentFoods(); }
    // Foodrank.dat as another reader sees it.
    QStringList recentInFile() const {
        // A separate instance reads the file from disk, so the checks see what the picker saved
        // rather than its memory.
        foods::RecentFoods r(recentPath());
        EXPECT_TRUE(r.load().ok());
        return r.names();
    }
    void writeRecent(const QStringList& mostRecentFirst) const {
        foods::RecentFoods r(recentPath());
        // Touches from last to first, so the first element is touched last and ends up most
        // recent. For a,b,c the touches are c, b, a, leaving a on top.
        for (qsizetype i = mostRecentFirst.size() - 1; i >= 0; --i) r.touch(mostRecentFirst.at(i));
        ASSERT_TRUE(r.save().ok());
    }
    // Names of the foods a predicate selects, in table order.
    template <typename Pred>
    QStringList namesWhere(Pred pred) const {
        QStringList names;
        for (const foods::Food& f : table->foods()) {
            if (pred(f))
                names << f.name;
        }
        return names;
    }

    // A fixed size keeps rows and nodes at visible positions. Waiting for exposure is needed
    // before mouse events reach the viewport.
    static void show(QWidget& w) {
        w.resize(900, 460);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    static void clickNode(QTreeWidget* tree, QTreeWidgetItem* item) {
        // Scrolling first puts visualItemRect inside the viewport, so the click at its centre hits
        // the item.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }
    static void doubleClickRow(QTableWidget* grid, int row) {
        grid->scrollToItem(grid->item(row, 0));
        const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
        // A single click selects the row before the double-click, as a user's double-click would.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Returns the first top-level node whose text is `main`, or, when `sub` is given, that node's
    // child with text `sub`. It returns nullptr if no node matches.
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& main,
                                 const QString& sub = QString()) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* m = tree->topLevelItem(i);
            if (m->text(0) != main)
                continue;
            if (sub.isEmpty())
                return m;
            for (int j = 0; j < m->childCount(); ++j) {
                if (m->child(j)->text(0) == sub)
                    return m->child(j);
            }
        }
        return nullptr;
    }

    test::TempProgramFolder program;
    std::unique_ptr<foods::FoodTable> table;
};

// The main category that several tests list and pick from.
const QString kGrains = QStringLiteral("谷类及制品");

TEST_F(FoodPickerTest, TreeHoldsTheCategoriesInTreeOrderAndOpensOnTheRadioButtons) {
    test::ScriptedPrompter prompter;
    foods::FoodPickerDialog dialog(*table, prompter);
    show(dialog);
    QTreeWidget* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    ASSERT_NE(tree, nullptr);

    // treeOrder is the reference. The tree must hold all 21 main categories, in that order, each
    // with exactly its sub-categories.
    const std::vector<const foods::MainCategory*> order = foods::treeOrder();
    ASSERT_EQ(tree->topLevelItemCount(), 21);
    ASSERT_EQ(order.size(), 21u);
    for (int i = 0; i < 21; ++i) {
        const QTreeWidgetItem* m = tree->topLevelItem(i);
        EXPECT_EQ(m->text(0), order.at(size_t(i))->name);
        QStringList subs;
        for (int j = 0; j < m->childCount(); ++j) subs << m->child(j)->text(0);
        EXPECT_EQ(subs, order.at(size_t(i))->subs) << i;
    }
    // 糖、蜜饯类 comes before the two drink categories.
    QStringList top;
    for (int i = 0; i < 21; ++i) top << tree->topLevelItem(i)->text(0);
    // Checks one specific ordering that plain table order would not give.
    EXPECT_LT(top.indexOf(QStringLiteral("糖、蜜饯类")), top.indexOf(QStringLiteral("饮料类")));

    // Looked up by object name. The texts checked next are the dialog's wording.
    auto* open = dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton_Expand"));
    auto* fold = dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton_Collapse"));
    ASSERT_TRUE(open && fold);
    EXPECT_EQ(open->text(), QStringLiteral("全部打开"));
    EXPECT_EQ(fold->text(), QStringLiteral("全部折叠"));
    // The 全部打开 button expands every main node and the 全部折叠 button collapses them all.
    QTest::mouseClick(open, Qt::LeftButton);
    for (int i = 0; i < 21; ++i) EXPECT_TRUE(tree->topLevelItem(i)->isExpanded()) << i;
    QTest::mouseClick(fold, Qt::LeftButton);
    for (int i = 0; i < 21; ++i) EXPECT_FALSE(tree->topLevelItem(i)->isExpanded()) << i;

    // The docked forms say it in their own words.
    foods::FoodPickerPanel panel(*table, prompter);
    // The panel is not shown; its widgets exist from construction, with the docked form's own
    // texts.
    EXPECT_EQ(panel.findChild<QRadioButton*>(QStringLiteral("RadioButton_Expand"))->text(),
              QStringLiteral("类别展开"));
    EXPECT_EQ(panel.findChild<QRadioButton*>(QStringLiteral("RadioButton_Collapse"))->text(),
              QStringLiteral("类别折叠"));
    EXPECT_EQ(panel.findChild<QPushButton*>(QStringLiteral("Button_Pick"))->text(),
              QStringLiteral("录入"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("Button_Pick"))->text(),
              QStringLiteral("选定"));
}

// Seeds Foodrank.dat with two grains and a fruit, then checks how each listed node orders its
// foods.
TEST_F(FoodPickerTest, NodesListTheirFoodsWithTheRecentOnesOnTop) {
    // Two grains late in table order were picked recently, and a fruit that is no grain.
    const QStringList grains =
        namesWhere([](const foods::Food& f) { return f.category1 == kGrains; });
    ASSERT_GT(grains.size(), 50);
    const QString recentGrain1 = grains.at(40);
    QString recentGrain2;
    // The second grain is the first one from index 20 whose sub-category differs from
    // recentGrain1's. That way the sub-category step below lists one recent grain and not the
    // other.
    for (qsizetype i = 20; i < grains.size() && recentGrain2.isEmpty(); ++i) {
        if (table->find(grains.at(i))->category2 != table->find(recentGrain1)->category2)
            recentGrain2 = grains.at(i);
    }
    // recentGrain1 is the most recent, then the apple, then recentGrain2. The apple is no grain,
    // so it is absent from the grain listing.
    writeRecent({recentGrain1, QStringLiteral("苹果（代表值）"), recentGrain2});

    test::ScriptedPrompter prompter;
    foods::FoodPickerPanel panel(*table, prompter);
    show(panel);
    FoodPicker* picker = panel.picker();
    // Shown, the docked picker lists the selected main category at once.
    QStringList expected = grains;
    expected.removeOne(recentGrain1);
    expected.removeOne(recentGrain2);
    expected.prepend(recentGrain2);
    expected.prepend(recentGrain1);
    EXPECT_EQ(picker->listedNames(), expected);
    // The first row starts current, so a pick right away takes the top food.
    EXPECT_EQ(picker->grid()->currentRow(), 0);

    // A sub-category lists its own foods only, the recent ones first here too.
    picker->setTreeExpanded(true);
    const QString sub = table->find(recentGrain2)->category2;
    clickNode(picker->tree(), node(picker->tree(), kGrains, sub));
    // The foods of that sub-category in table order, with recentGrain2 moved first. recentGrain1
    // belongs to another sub-category and is not listed.
    QStringList ofSub = namesWhere([&](const foods::Food& f) { return f.category2 == sub; });
    ASSERT_TRUE(ofSub.contains(recentGrain2));
    ASSERT_FALSE(ofSub.contains(recentGrain1));
    ofSub.removeOne(recentGrain2);
    ofSub.prepend(recentGrain2);
    EXPECT_EQ(picker->listedNames(), ofSub);

    // Another main category: the fruit picked recently comes first.
    const QString fruit = QStringLiteral("水果类及制品");
    // Clicking a main node lists its whole category, with its one recent food on top.
    clickNode(picker->tree(), node(picker->tree(), fruit));
    QStringList fruits = namesWhere([&](const foods::Food& f) { return f.category1 == fruit; });
    fruits.removeOne(QStringLiteral("苹果（代表值）"));
    fruits.prepend(QStringLiteral("苹果（代表值）"));
    EXPECT_EQ(picker->listedNames(), fruits);
}

TEST_F(FoodPickerTest, SearchNarrowsToNamesContainingTheText) {
    struct Case {
        foods::PickerForm form;
        QString emptyWarning;
    } cases[] = {
        {foods::PickerForm::Dialog, QStringLiteral("请输入要查找的食物名")},
        {foods::PickerForm::Docked, QStringLiteral("请输入食物名称或其关键字")},
        {foods::PickerForm::DishDocked, QStringLiteral("请输入食物名称或其关键字")},
    };
    for (const Case& c : cases) {
        // Each form runs the same search steps; only the empty-text warning differs.
        SCOPED_TRACE(static_cast<int>(c.form));
        test::ScriptedPrompter prompter;
        FoodPicker picker(c.form, *table, prompter);
        show(picker);

        // Typed as an input method hands over Chinese text.
        QTest::sendKeyEvent(QTest::Click, picker.searchBox(), Qt::Key_unknown,
                            QStringLiteral("面条"), Qt::NoModifier);
        // The text arrives as input-method text rather than key codes.
        EXPECT_EQ(picker.searchBox()->text(), QStringLiteral("面条"));
        // Return runs the search. Foodrank.dat is absent here, so the results are simply every
        // name containing the text, in table order.
        QTest::keyClick(picker.searchBox(), Qt::Key_Return);
        const QStringList noodles = namesWhere(
            [](const foods::Food& f) { return f.name.contains(QStringLiteral("面条")); });
        ASSERT_GT(noodles.size(), 3);
        EXPECT_EQ(picker.listedNames(), noodles);

        // A fragment of several characters anywhere in the name.
        picker.searchBox()->setText(QStringLiteral("富强粉"));
        // The search button behaves like Return.
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("Button_Search")),
                          Qt::LeftButton);
        EXPECT_EQ(picker.listedNames(), namesWhere([](const foods::Food& f) {
                      return f.name.contains(QStringLiteral("富强粉"));
                  }));

        // When nothing matches, the picker tells 没有此食物 and the grid is emptied.
        prompter.expectTell(QStringLiteral("没有此食物"));
        picker.searchBox()->setText(QStringLiteral("龙肝凤髓"));
        QTest::keyClick(picker.searchBox(), Qt::Key_Return);
        EXPECT_EQ(picker.grid()->rowCount(), 0);

        // Whitespace-only text counts as empty and gets the form's own warning. done() confirms
        // that every scripted message was consumed.
        prompter.expectTell(c.emptyWarning);
        picker.searchBox()->setText(QStringLiteral("  "));
        QTest::keyClick(picker.searchBox(), Qt::Key_Return);
        EXPECT_TRUE(prompter.done());
    }
}

TEST_F(FoodPickerTest, PickHandsOverTheFoodAndPutsItOnTopOfTheRecentFoods) {
    test::ScriptedPrompter prompter;
    foods::FoodPickerPanel panel(*table, prompter);
    FoodPicker* picker = panel.picker();
    QStringList handed;
    // The action's return value decides whether the pick counts as entered; here it always
    // accepts.
    picker->setMode(foods::PickerMode::DietRecord, [&](const foods::Food& f) {
        handed << f.name;
        return true;
    });
    QStringList signalled;
    // The picked signal carries the food and the action's result.
    QObject::connect(picker, &FoodPicker::picked, [&](const foods::Food& f, bool entered) {
        EXPECT_TRUE(entered);
        signalled << f.name + QStringLiteral("|") + f.code;
    });
    show(panel);

    const QStringList listed = picker->listedNames();
    ASSERT_GT(listed.size(), 5);
    // One double-click runs the action once, emits picked once and saves the food to Foodrank.dat
    // at once.
    doubleClickRow(picker->grid(), 3);
    const foods::Food* third = table->find(listed.at(3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(handed, QStringList{listed.at(3)});
    EXPECT_EQ(signalled, QStringList{third->name + QStringLiteral("|") + third->code});
    EXPECT_EQ(recentInFile(), QStringList{listed.at(3)});

    // Enter in the docked list enters the food of the current row.
    picker->grid()->setCurrentCell(5, 0);
    QTest::keyClick(picker->grid(), Qt::Key_Return);
    EXPECT_EQ(recentInFile(), (QStringList{listed.at(5), listed.at(3)}));

    // Listed again, the two come first, the latest on top; picking the top one again changes
    // nothing.
    picker->showNode(picker->tree()->topLevelItem(0));
    EXPECT_EQ(picker->listedNames().mid(0, 3),
              (QStringList{listed.at(5), listed.at(3), listed.at(0)}));
    // The current row is now listed.at(5), already on top, so the recent list is unchanged. The
    // action still runs, making three calls in all.
    QTest::mouseClick(picker->pickButton(), Qt::LeftButton);
    EXPECT_EQ(recentInFile(), (QStringList{listed.at(5), listed.at(3)}));
    EXPECT_EQ(handed.size(), 3);
}

// The action refuses every food, so pickCurrent returns false and picked reports entered as false.
// The food still goes to the top of the recent list.
TEST_F(FoodPickerTest, RefusedPickStillCountsAsRecent) {
    test::ScriptedPrompter prompter;
    FoodPicker picker(foods::PickerForm::Docked, *table, prompter);
    picker.setMode(foods::PickerMode::QuickList, [](const foods::Food&) { return false; });
    bool entered = true;
    QObject::connect(&picker, &FoodPicker::picked,
                     [&](const foods::Food&, bool e) { entered = e; });
    // Lists the grains without showing the widget; pickCurrent then takes the current first row.
    picker.showMainCategory(kGrains);
    EXPECT_FALSE(picker.pickCurrent());
    EXPECT_FALSE(entered);
    EXPECT_EQ(recentInFile(), QStringList{picker.listedNames().first()});
}

TEST_F(FoodPickerTest, DialogClosesAfterAPickUnlessEntryContinues) {
    test::ScriptedPrompter prompter;
    {
        // Scoped so that this dialog is destroyed before the second one is built.
        foods::FoodPickerDialog dialog(*table, prompter);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("食物选定录入"));
        dialog.picker()->showMainCategory(kGrains);
        show(dialog);
        QTest::mouseClick(dialog.picker()->pickButton(), Qt::LeftButton);
        // Without continuous entry, one pick hides the dialog as Accepted and records one entered
        // name.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.enteredNames().size(), 1);
    }
    foods::FoodPickerDialog dialog(*table, prompter);
    // keptOpen fires once for each pick that leaves the dialog open.
    QSignalSpy kept(&dialog, &foods::FoodPickerDialog::keptOpen);
    dialog.picker()->showMainCategory(kGrains);
    show(dialog);
    QCheckBox* continuous = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox_Continuous"));
    ASSERT_NE(continuous, nullptr);
    EXPECT_EQ(continuous->text(), QStringLiteral("连续录入"));
    QTest::mouseClick(continuous, Qt::LeftButton);
    ASSERT_TRUE(continuous->isChecked());
    QLabel* badge = dialog.findChild<QLabel*>(QStringLiteral("Label_Badge"));
    ASSERT_NE(badge, nullptr);
    // The badge stays hidden until an entry is made.
    EXPECT_FALSE(badge->isVisible());

    const QStringList listed = dialog.picker()->listedNames();
    // Three double-clicks on rows 0, 2 and 4; each keeps the dialog open.
    for (int row : {0, 2, 4}) doubleClickRow(dialog.picker()->grid(), row);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(kept.size(), 3);
    EXPECT_EQ(dialog.enteredNames(), (QStringList{listed.at(0), listed.at(2), listed.at(4)}));
    // The recent list is latest first, so rows 4, 2 and 0 come in that order.
    EXPECT_EQ(recentInFile(), (QStringList{listed.at(4), listed.at(2), listed.at(0)}));
    EXPECT_TRUE(badge->isVisible());
    // The badge names the latest entry.
    EXPECT_EQ(badge->text(), QStringLiteral("“") + listed.at(4) + QStringLiteral("”录入完成"));
    // The badge hides by itself; the test allows up to 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !badge->isVisible(); }, 5000));

    // Esc closes it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Esc closes the dialog as Rejected.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(FoodPickerTest, EditAsksAsEachFormDoesAndOpensTheEditorOnlyWhenThereIsOne) {
    struct Case {
        foods::PickerForm form;
        QString question;  // empty: no question
    } cases[] = {
        {foods::PickerForm::Dialog, QStringLiteral("将要关闭本窗口，打开食物成分库窗口，确定吗？")},
        {foods::PickerForm::Docked,
         QStringLiteral("在打开食物成分编辑窗口前，需关闭食物录入窗口，确定吗？")},
        {foods::PickerForm::DishDocked, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        test::ScriptedPrompter prompter;
        FoodPicker picker(c.form, *table, prompter);
        show(picker);
        // Counts closeRequested, which should fire only when an editor actually opens.
        QSignalSpy closing(&picker, &FoodPicker::closeRequested);
        auto* edit = picker.findChild<QPushButton*>(QStringLiteral("Button_Edit"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("编辑"));

        // The dialog and docked forms ask first; the dish-docked form does not ask.
        if (!c.question.isEmpty()) {
            // No: nothing happens.
            prompter.expectAsk(c.question, base::Prompter::No);
            // Answering No ends the click with no message and no close request.
            QTest::mouseClick(edit, Qt::LeftButton);
            EXPECT_TRUE(prompter.done());
            EXPECT_EQ(closing.size(), 0);
            // Queues a Yes for the next click, which then reaches the editor check.
            prompter.expectAsk(c.question, base::Prompter::Yes);
        }
        // Without a food editor the picker says so and stays.
        prompter.expectTell(foods::messages::kEditorNotAvailable);
        // With no editor opener set, the picker tells kEditorNotAvailable and stays open without
        // asking to close.
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_TRUE(prompter.done());
        EXPECT_EQ(closing.size(), 0);
        EXPECT_TRUE(picker.isVisible());

        // With one, it opens and the picker goes.
        int opened = 0;
        // Once an opener is set, the next click calls it.
        picker.setFoodEditorOpener([&] { ++opened; });
        if (!c.question.isEmpty())
            prompter.expectAsk(c.question, base::Prompter::Yes);
        // After the question, if the form asks one, the opener runs once and closeRequested fires
        // once.
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(closing.size(), 1);
    }
}

}  // namespace
