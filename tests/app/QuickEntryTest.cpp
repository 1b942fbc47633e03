// The quick-entry lists and the dish search in the main window, on a fresh installation with
// the shipped food table, quick-entry lists and dish library.

#include "FrameFixture.h"

#include "dishes/DishLibrary.h"
#include "dishes/ui/DishSearchDialog.h"
#include "dishes/ui/SearchChoices.h"
#include "foods/QuickLists.h"
#include "foods/ui/FoodPickerDialog.h"
#include "foods/ui/QuickListDialog.h"
#include "foods/ui/QuickListPanel.h"
#include "record/Meals.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/RecordGridDelegate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using foods::QuickLists;
using record::FoodRowsModel;

constexpr int kName = FoodRowsModel::kNameColumn;
constexpr int kAmount = FoodRowsModel::kAmountColumn;
constexpr int kEnergyColumn = 2;

const QString kWholeDayRefused = QStringLiteral(
    "不能在餐别为“全日”时，录入食物或菜肴。\n点击左边三餐按钮，选择当前餐别。\n\n默认餐别为：早餐");
const QString kNoSettings = QStringLiteral(
    "尚未进行计算设置，点击[Yes]按钮打开设置窗口；点击[No]按钮沿用上次设置。\n\n"
    "点击[Yes]按钮：打开设置窗口；点击[No]按钮：采用默认设置\n");

class QuickEntryTest : public testing::Test {
  protected:
    virtual void beforeStart() {}

    void SetUp() override {
        beforeStart();
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w().firstFocusTaken(); }, 5000));
        f.session->workspaces().initialiseSettings();
    }

    app::MainWindow& w() { return f.window(); }
    record::RecordEntry& entry() { return w().recordEntry(); }
    QTableView* foodGrid() { return w().foodGrid(); }
    FoodRowsModel* foods() { return entry().foodModel(); }
    QuickLists lists() const { return QuickLists(f.folder.folder()); }

    QString cell(int row, int column) { return foods()->index(row, column).data().toString(); }
    QStringList foodNames() {
        QStringList names;
        for (const record::DetailRow& r : foods()->rows()) names << r.name;
        return names;
    }
    QPoint current() {
        const QModelIndex at = foodGrid()->currentIndex();
        return {at.column(), at.row()};
    }
    bool editing() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }

    // The docked lists, opened with the quick-entry button.
    foods::QuickListPanel* openDocked() {
        QTest::mouseClick(w().quickEntryButton(), Qt::LeftButton);
        foods::QuickListPanel* panel = entry().quickList();
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(w().entryBoxOpen());
        EXPECT_EQ(w().entryBox(), panel);
        return panel;
    }
    static void doubleClick(QTableWidget* grid, int row, int column) {
        const QPoint at = grid->visualItemRect(grid->item(row, column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    test::FrameFixture f;
};

// "速录食物" docks the eight installed lists; a double-click enters the food into the current
// meal and the cursor waits in its amount; the button again closes the lists.
TEST_F(QuickEntryTest, DockedListsEnterTheChosenFood) {
    w().selectMeal(record::kBreakfast);
    foods::QuickListPanel* panel = openDocked();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), QStringLiteral("Form_YYQSwlr"));
    EXPECT_FALSE(entry().foodDelegate()->ellipsisShown());
    QTableWidget* grid = panel->lists()->grid();
    EXPECT_EQ(grid->rowCount(), 20);  // the longest installed list has 6 names
    for (int n = 1; n <= QuickLists::kCount; ++n)
        EXPECT_EQ(panel->lists()->column(n), lists().read(n).value()) << n;

    const QString bun = lists().read(1)->at(1);
    EXPECT_EQ(bun, QStringLiteral("馒头（代表值）"));
    doubleClick(grid, 1, 0);
    EXPECT_EQ(foodNames(), QStringList{bun});
    EXPECT_EQ(current(), QPoint(kAmount, 0));
    EXPECT_TRUE(editing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cell(0, kEnergyColumn), QStringLiteral("223"));
    // Entering from the lists leaves them as they were.
    EXPECT_EQ(lists().read(1)->size(), 5);

    // Enter in the grid enters too, into a new row of the same meal.
    panel->lists()->choose(1, 6);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(foodNames(), (QStringList{bun, lists().read(6)->at(0)}));
    EXPECT_EQ(f.session->workspaces().foodRow(foods()->rowIdAt(1))->meal, record::kBreakfast);

    QTest::mouseClick(w().quickEntryButton(), Qt::LeftButton);
    EXPECT_FALSE(w().entryBoxOpen());
    EXPECT_TRUE(entry().foodDelegate()->ellipsisShown());

    // The menu item opens them again, the food picker's button puts the picker in their place.
    w().findChild<QAction*>(QStringLiteral("N_QuickFood"))->trigger();
    EXPECT_EQ(w().entryBox(), panel);
    QTest::mouseClick(w().entryButton(), Qt::LeftButton);
    EXPECT_NE(w().entryBox(), panel);
    EXPECT_FALSE(panel->isVisible());
}

// A food is added to its list through the food picker; one that is there already warns. With
// 全日 chosen, entering a food into a row without meal is refused and 早餐 becomes the meal.
TEST_F(QuickEntryTest, AddThroughThePickerAndTheWholeDayRefusal) {
    w().selectMeal(record::kBreakfast);
    foods::QuickListPanel* panel = openDocked();
    ASSERT_NE(panel, nullptr);
    QString pick;
    auto pickIn = [&](QDialog& d) {
        auto& picker = dynamic_cast<foods::FoodPickerDialog&>(d);
        picker.picker()->searchBox()->setText(pick);
        ASSERT_TRUE(picker.picker()->search());
        picker.picker()->grid()->setCurrentCell(
            static_cast<int>(picker.picker()->listedNames().indexOf(pick)), 0);
        QTest::mouseClick(picker.picker()->pickButton(), Qt::LeftButton);
    };
    pick = QStringLiteral("小米");
    f.dialogs.expect(QStringLiteral("Form_SWIn"), pickIn);
    f.prompter.expectTell(QStringLiteral("“小米”在[谷薯豆类]中已经存在！"));
    panel->gridMenu()->findChild<QAction*>(QStringLiteral("N_Add"))->trigger();
    EXPECT_EQ(lists().read(1)->count(QStringLiteral("小米")), 1);

    pick = QStringLiteral("香菇（鲜）[香蕈，冬菇]");
    ASSERT_NE(f.session->foods().find(pick), nullptr);
    f.dialogs.expect(QStringLiteral("Form_SWIn"), pickIn);
    panel->gridMenu()->findChild<QAction*>(QStringLiteral("N_AddFromFoods"))->trigger();
    EXPECT_EQ(lists().read(4)->last(), pick);  // 菌类 joins the 根茎菌藻 list
    EXPECT_EQ(panel->lists()->column(4).last(), pick);

    w().selectMeal(record::kWholeDay);
    f.prompter.expectTell(kWholeDayRefused);
    panel->lists()->choose(static_cast<int>(lists().read(4)->size()), 4);
    QTest::mouseClick(panel->enterButton(), Qt::LeftButton);
    EXPECT_TRUE(foodNames().isEmpty());
    EXPECT_EQ(w().currentMeal(), record::kBreakfast);
    EXPECT_TRUE(f.prompter.done());
}

// The name column's button opens the lists as a window of their own; with "连续录入" checked
// each name goes into a new row of the same dish and the window stays until it is closed.
TEST_F(QuickEntryTest, ListsWindowEntersOneFoodAfterTheOther) {
    w().selectMeal(record::kLunch);
    QStringList entered;
    f.dialogs.expect(QStringLiteral("Form_QSwlr"), [&](QDialog& d) {
        auto& dialog = dynamic_cast<foods::QuickListDialog&>(d);
        dialog.continuous()->setChecked(true);
        for (int list : {6, 2, 8}) {
            dialog.lists()->choose(1, list);
            entered << dialog.lists()->currentName();
            QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
        }
        dialog.reject();
    });
    foodGrid()->setFocus();
    foodGrid()->setCurrentIndex(foods()->index(0, kName));
    QTest::keyClick(foodGrid(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.dialogs.shown(), QStringList{"Form_QSwlr"});
    EXPECT_EQ(foodNames(), entered);
    QStringList links;
    for (const record::DetailRow& r : f.session->workspaces().allFoodRows()) links << r.link;
    EXPECT_EQ(links, QStringList(3, QStringLiteral("午餐午餐食谱")));
    EXPECT_EQ(current(), QPoint(kAmount, 2));

    // Without it, the window closes after the first name.
    f.dialogs.expect(QStringLiteral("Form_QSwlr"), [](QDialog& d) {
        auto& dialog = dynamic_cast<foods::QuickListDialog&>(d);
        dialog.lists()->choose(2, 7);
        QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    foodGrid()->setCurrentIndex(foods()->index(3, kName));
    QTest::keyClick(foodGrid(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(foodNames().size(), 4);
    EXPECT_EQ(foodNames().last(), lists().read(7)->at(1));
}

// In ingredient-list mode the food grid shows every food of the meal. While the lists window
// stays open with "连续录入", it shows only the dish the names go into, and the whole meal again
// once the window closes.
TEST_F(QuickEntryTest, ContinuousEntryShowsOnlyTheDishBeingFilled) {
    w().selectMeal(record::kLunch);
    QString first;
    f.dialogs.expect(QStringLiteral("Form_QSwlr"), [&](QDialog& d) {
        auto& dialog = dynamic_cast<foods::QuickListDialog&>(d);
        dialog.lists()->choose(1, 1);
        first = dialog.lists()->currentName();
        QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
    });
    foodGrid()->setFocus();
    foodGrid()->setCurrentIndex(foods()->index(0, kName));
    QTest::keyClick(foodGrid(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(foodNames(), QStringList{first});

    // The ingredient list enters into a dish of its own, 午餐食谱**.
    w().setWorkingMode(false);
    w().selectMeal(record::kLunch);
    ASSERT_EQ(foodNames(), QStringList{first});
    QStringList entered;
    f.dialogs.expect(QStringLiteral("Form_QSwlr"), [&](QDialog& d) {
        auto& dialog = dynamic_cast<foods::QuickListDialog&>(d);
        dialog.continuous()->setChecked(true);
        for (int row : {1, 2}) {
            dialog.lists()->choose(row, 6);
            entered << dialog.lists()->currentName();
            QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
            EXPECT_EQ(foodNames(), entered);
            EXPECT_TRUE(f.session->workspaces().foodsNarrowed());
        }
        dialog.reject();
    });
    foodGrid()->setCurrentIndex(foods()->index(foods()->rowCount() - 1, kName));
    QTest::keyClick(foodGrid(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(f.session->workspaces().foodsNarrowed());
    EXPECT_EQ(foodNames(), (QStringList{first, entered.at(0), entered.at(1)}));
    QStringList links;
    for (const record::DetailRow& r : f.session->workspaces().allFoodRows()) links << r.link;
    EXPECT_EQ(links, (QStringList{QStringLiteral("午餐午餐食谱"), QStringLiteral("午餐午餐食谱**"),
                                  QStringLiteral("午餐午餐食谱**")}));
    EXPECT_EQ(current(), QPoint(kAmount, 2));
}

// A missing list file is said when the lists open; the other columns are shown.
class MissingListTest : public QuickEntryTest {
  protected:
    void beforeStart() override {
        ASSERT_TRUE(QFile::remove(QuickLists(f.folder.folder()).path(2)));
    }
};

TEST_F(MissingListTest, ListsOpenWithoutTheMissingFile) {
    w().selectMeal(record::kDinner);
    f.prompter.expectTell(QStringLiteral("文件QLr2.txt没发现!"));
    foods::QuickListPanel* panel = openDocked();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_TRUE(panel->lists()->column(2).isEmpty());
    EXPECT_EQ(panel->lists()->column(3), lists().read(3).value());
    EXPECT_FALSE(QFile::exists(lists().path(2)));
}

// The dish search of the run's dish library: the dishes whose names hold the text, whatever
// their category; without text or match it says so and stays open.
TEST_F(QuickEntryTest, DishSearchMarksTheMatches) {
    dishes::DishLibrary& library = w().dishLibrary();
    ASSERT_TRUE(library.open(f.prompter));
    test::ScriptedPrompter quiet;
    for (const auto& [category, name] :
         {std::pair{0, "青椒炒藕丝"}, std::pair{4, "藕丝炒面"}, std::pair{9, "鱼香藕丝"}}) {
        ASSERT_TRUE(library.addDish(category, QString::fromUtf8(name), quiet).ok);
    }
    dishes::DishSearchDialog dialog(library, f.prompter, &w());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    f.prompter.expectTell(QStringLiteral("请输入食物名称！"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());

    f.prompter.expectTell(QStringLiteral("没有此食物"));
    dialog.nameBox()->setText(QStringLiteral("没有这道菜"));
    QTest::keyClick(dialog.nameBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.progressBar()->isVisible());

    dialog.nameBox()->setText(QStringLiteral("藕丝"));
    QTest::keyClick(dialog.nameBox(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The sample library may hold such dishes too: all of them, in table order.
    QStringList expected;
    for (const dishes::DishEntry& e : library.dishList(dishes::Categories::kAll)) {
        if (e.name.contains(QStringLiteral("藕丝")))
            expected << e.name;
    }
    QStringList found;
    for (const dishes::DishEntry& e : library.searchMatches()) found << e.name;
    EXPECT_EQ(found, expected);
    for (const char* mine : {"青椒炒藕丝", "藕丝炒面", "鱼香藕丝"})
        EXPECT_TRUE(found.contains(QString::fromUtf8(mine))) << mine;
    EXPECT_EQ(dialog.matches().size(), found.size());
    EXPECT_TRUE(f.prompter.done());
}

// The choice list for the dish library's searches: kind 1 puts the chosen food into the dish
// being edited, kind 2 hands the first library dish of the chosen name (whole library, table
// order) to the copy into the record.
TEST_F(QuickEntryTest, ChoiceListTakesAnIngredientOrALibraryDish) {
    dishes::DishLibrary& library = w().dishLibrary();
    ASSERT_TRUE(library.open(f.prompter));
    test::ScriptedPrompter quiet;
    const qint64 soup = library.addDish(2, QStringLiteral("试做藕丝汤"), quiet).row;
    ASSERT_NE(soup, 0);
    QList<record::SearchListEntry> foodsFound;
    for (const char* name : {"鸡蛋（代表值）", "馒头（代表值）"}) {
        const foods::Food* food = f.session->foods().find(QString::fromUtf8(name));
        ASSERT_NE(food, nullptr) << name;
        foodsFound.append({food->code, food->name, food->category1, food->category2, food->group});
    }
    QList<qint64> edited;
    record::SearchResultDialog ingredient(
        foodsFound, record::ChoiceKind::Ingredient,
        dishes::takeIngredient(library, foodsFound, soup, 0, f.prompter,
                               [&](const dishes::Edit& e) { edited << e.row; }),
        &w());
    ingredient.grid()->setCurrentCell(1, 0);
    ingredient.takeCurrent();
    const QList<dishes::Ingredient> rows = library.ingredients(*library.dish(soup));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).food, QStringLiteral("馒头（代表值）"));
    EXPECT_EQ(rows.at(0).code, foodsFound.at(1).code);
    EXPECT_EQ(rows.at(0).category, QStringLiteral("2"));
    EXPECT_EQ(edited, QList<qint64>{rows.at(0).rowid});

    // Two dishes of one name in two categories: the one first in the table is taken.
    const qint64 first = library.addDish(7, QStringLiteral("试做同名菜"), quiet).row;
    quiet.expectAsk(QStringLiteral("在“") + library.categoryName(7) +
                        QStringLiteral("”类别中，已有同名菜肴，要继续录入吗？"),
                    base::Prompter::Yes);
    ASSERT_NE(library.addDish(3, QStringLiteral("试做同名菜"), quiet).row, 0);
    const QList<record::SearchListEntry> dishesFound = {
        {QString(), QStringLiteral("试做藕丝汤"), {}, {}, {}},
        {QString(), QStringLiteral("试做同名菜"), {}, {}, {}}};
    QList<qint64> copied;
    record::SearchResultDialog dish(
        dishesFound, record::ChoiceKind::Dish,
        dishes::takeDish(library, dishesFound, [&](const dishes::Dish& d) { copied << d.rowid; }),
        &w());
    dish.grid()->setCurrentCell(1, 0);
    dish.takeCurrent();
    EXPECT_EQ(copied, QList<qint64>{first});
}

}  // namespace
