// Record entry in the main window, driven with keys and clicks on a fresh installation with the
// shipped food table.

#include "../store/QtPrinters.h"
#include "FrameFixture.h"

#include "app/MainMenus.h"
#include "archive/Archive.h"
#include "base/ProgramFolder.h"
#include "dishes/Messages.h"
#include "foods/ui/FoodPicker.h"
#include "foods/ui/FoodPickerPanel.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/ResultBook.h"
#include "record/Meals.h"
#include "record/ui/DishRowsModel.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/RecordGridDelegate.h"
#include "store/Table.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using nutrition::IntakePageView;
using record::FoodRowsModel;

constexpr int kName = FoodRowsModel::kNameColumn;
constexpr int kAmount = FoodRowsModel::kAmountColumn;
constexpr int kEnergyColumn = 2;  // grid column of energy (record column 2)
constexpr int kEnergy = 2;        // record column of energy
constexpr int kProtein = 3;

const QString kWholeDayRefused = QStringLiteral(
    "不能在餐别为“全日”时，录入食物或菜肴。\n点击左边三餐按钮，选择当前餐别。\n\n默认餐别为：早餐");
const QString kNoSettings = QStringLiteral(
    "尚未进行计算设置，点击[Yes]按钮打开设置窗口；点击[No]按钮沿用上次设置。\n\n"
    "点击[Yes]按钮：打开设置窗口；点击[No]按钮：采用默认设置\n");

// Key presses that type the text, Chinese characters included.
void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

using Entry = test::DayEntry;

class RecordEntryTest : public testing::Test {
  protected:
    // What a test changes in the installation before the program starts.
    virtual void beforeStart() {}

    void SetUp() override {
        beforeStart();
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        // The focus the window takes once after it is first shown.
        ASSERT_TRUE(QTest::qWaitFor([this] { return w().firstFocusTaken(); }, 5000));
    }

    app::MainWindow& w() { return f.window(); }
    record::RecordEntry& entry() { return w().recordEntry(); }
    record::Workspaces& ws() { return f.session->workspaces(); }
    QTableView* foodGrid() { return w().foodGrid(); }
    QTableView* dishGrid() { return w().dishGrid(); }
    FoodRowsModel* foods() { return entry().foodModel(); }
    record::DishRowsModel* dishes() { return entry().dishModel(); }

    // Enters a day through the record (settings given first), then shows `meal`.
    void enterDay(const QList<Entry>& day, const QString& meal = record::kWholeDay) {
        f.enterDay(day, meal);
    }

    // Types into the current cell of a grid as a user does - the first key opens the editor,
    // the others go into it - and ends with `end` (Qt::Key_unknown: the editor stays open).
    void typeIntoCell(QTableView* grid, const QString& text, Qt::Key end = Qt::Key_Return,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        grid->setFocus();
        QWidget* target = grid;
        for (const QChar c : text) {
            typeText(target, QString(c));
            target = QApplication::focusWidget();
            ASSERT_TRUE(qobject_cast<QLineEdit*>(target)) << "no editor open";
        }
        if (end != Qt::Key_unknown)
            QTest::keyClick(QApplication::focusWidget(), end, modifiers);
    }

    void selectCell(QTableView* grid, int row, int column) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
    }

    QString cell(int row, int column) { return foods()->index(row, column).data().toString(); }
    QStringList foodNames() {
        QStringList names;
        for (const record::DetailRow& r : foods()->rows()) names << r.name;
        return names;
    }
    QStringList dishNames() {
        QStringList names;
        for (const record::MasterRow& r : dishes()->rows()) names << r.dishName;
        return names;
    }
    // "meal|link" of every food row of the workspace, in table order.
    QStringList allLinks() {
        QStringList links;
        for (const record::DetailRow& r : ws().allFoodRows())
            links << r.name + QLatin1Char('|') + r.meal + QLatin1Char('|') + r.link;
        return links;
    }
    QString intake(int k) {
        return w().results()->intakePage()->cell(k, IntakePageView::kIntake)->text();
    }
    QPoint current() {
        const QModelIndex at = foodGrid()->currentIndex();
        return {at.column(), at.row()};
    }
    bool editing() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }

    // The grid's pop-up menu for a row, as a right-click opens it.
    QMenu* popup(QTableView* grid, int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QContextMenuEvent event(QContextMenuEvent::Mouse, r.center(),
                                grid->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(grid->viewport(), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static void click(QMenu* menu, const char* item) {
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }

    test::FrameFixture f;
};

// The whole path of one food: initials, the choice list, the amount, the row's values and the
// intake page; then the cursor waits on the next empty row.
TEST_F(RecordEntryTest, InitialsFindMantouAndTheAmountFillsTheRowAndTheIntakePage) {
    ASSERT_EQ(current(), QPoint(kName, 0)) << "the empty row waits for a name";
    QStringList listed;
    f.dialogs.expect(QStringLiteral("Form_SwList"), [&](QDialog& d) {
        auto* list = d.findChild<QTableWidget*>(QStringLiteral("Grid_List"));
        int row = -1;
        for (int i = 0; i < list->rowCount(); ++i) {
            listed << list->item(i, 0)->text();
            if (listed.last() == QStringLiteral("馒头（标准粉）"))
                row = i;
        }
        ASSERT_GE(row, 0);
        list->setCurrentCell(row, 0);
        QTest::keyClick(list, Qt::Key_Return);
    });
    typeIntoCell(foodGrid(), QStringLiteral("MT"));

    // 馒头 and 面条 share the initials; the list holds every food that contains one of them.
    for (const char* name : {"馒头（代表值）", "馒头（标准粉）", "馒头（富强粉）"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [](const QString& n) { return n.startsWith(QStringLiteral("面条")); }));
    // The first food of a breakfast without dishes gets the default dish.
    EXPECT_EQ(dishNames(), QStringList{"早餐食谱"});
    EXPECT_EQ(allLinks(), QStringList{"馒头（标准粉）|早餐|早餐早餐食谱"});
    EXPECT_EQ(current(), QPoint(kAmount, 0));
    EXPECT_TRUE(editing()) << "the amount is typed next";

    // A workspace without settings asks once; "No" gives it the defaults (g, Kcal, 净重).
    f.prompter.expectAsk(kNoSettings, base::Prompter::No);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_EQ(cell(0, kAmount), QStringLiteral("150"));
    EXPECT_EQ(cell(0, kEnergyColumn), QStringLiteral("354"));  // 236 kcal per 100 g
    EXPECT_EQ(cell(0, kEnergyColumn + 1), QStringLiteral("11.7"));
    EXPECT_EQ(intake(kEnergy), QStringLiteral("354"));
    EXPECT_EQ(intake(kProtein), QStringLiteral("11.7"));
    EXPECT_EQ(w().results()->titleBar(0)->text(), QStringLiteral("周日每人每日营养素摄入量"));
    EXPECT_EQ(w().statusText(0), QStringLiteral(" 重量属性: 净重"));
    EXPECT_EQ(foods()->headerData(kAmount, Qt::Horizontal).toString(), QStringLiteral("用量(g)"));
    // The last row's amount leads to a new row, name column.
    EXPECT_EQ(current(), QPoint(kName, 1));
    EXPECT_EQ(foods()->entryRow(), 1);
    EXPECT_EQ(f.session->options().changeFlag(0), 1);

    // A name that finds nothing is said and comes back for correcting.
    f.prompter.expectTell(QStringLiteral("没有这个食物"));
    typeIntoCell(foodGrid(), QStringLiteral("QQQQ"));
    EXPECT_EQ(foods()->rows().size(), 1);
    ASSERT_TRUE(editing());
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(),
              QStringLiteral("QQQQ"));

    // A Chinese part of a name with one match fills the row at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    typeIntoCell(foodGrid(), QStringLiteral("纯牛奶（代表值，全脂）"));
    EXPECT_EQ(foodNames(), (QStringList{"馒头（标准粉）", "纯牛奶（代表值，全脂）"}));
    EXPECT_EQ(current(), QPoint(kAmount, 1));
    EXPECT_TRUE(f.dialogs.shown() == QStringList{"Form_SwList"});
}

// Enter after an amount: the next row's amount, or after the last row the empty row; 0 is an
// amount, a negative one or one of more than 10 t is refused and the cursor stays, the row
// keeping its amount.
TEST_F(RecordEntryTest, AmountsAdvanceTheCursorAndRefusedAmountsLeaveTheRowAsItWas) {
    enterDay({{"午餐", "米饭", "米饭（蒸，代表值）", "100"},
              {"午餐", "米饭", "馒头（代表值）", "100"},
              {"午餐", "米饭", "鸡蛋（代表值）", "50"}},
             record::kLunch);
    ASSERT_EQ(foodNames(), (QStringList{"米饭（蒸，代表值）", "馒头（代表值）", "鸡蛋（代表值）"}));

    struct Step {
        int row;
        const char* typed;
        QPoint cursorAfter;
        const char* amountAfter;
        const char* message;
    };
    const Step steps[] = {
        {0, "200", {kAmount, 1}, "200", nullptr},
        {1, "-5", {kAmount, 1}, "100", "用量不能是负数（-5）。"},
        {1, "1e308", {kAmount, 1}, "100", "用量“1e308 g”太大：一行最多 10 吨，即 10000000 g。"},
        {1, "0", {kAmount, 2}, "0", nullptr},
        {2, "75", {kName, 3}, "75", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        selectCell(foodGrid(), s.row, kAmount);
        if (s.message)
            f.prompter.expectTell(QString::fromUtf8(s.message));
        typeIntoCell(foodGrid(), QString::fromUtf8(s.typed));
        EXPECT_EQ(current(), s.cursorAfter);
        EXPECT_EQ(cell(s.row, kAmount), QString::fromUtf8(s.amountAfter));
        EXPECT_EQ(ws().foodRow(foods()->rowIdAt(s.row))->amount,
                  QString::fromUtf8(s.amountAfter).toDouble());
    }
    EXPECT_EQ(cell(0, kEnergyColumn), QStringLiteral("232"));
    EXPECT_EQ(cell(1, kEnergyColumn), QStringLiteral("0"));
    // 232 + 0 + 139 × 0.75
    EXPECT_EQ(intake(kEnergy), QStringLiteral("336"));

    // An amount counts too when the cell is left another way than with Enter.
    selectCell(foodGrid(), 1, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("80"), Qt::Key_unknown);
    ASSERT_TRUE(editing());
    QTest::mouseClick(foodGrid()->viewport(), Qt::LeftButton, {},
                      foodGrid()->visualRect(foods()->index(0, kName)).center());
    QTest::qWait(20);
    EXPECT_EQ(cell(1, kAmount), QStringLiteral("80"));
    EXPECT_EQ(cell(1, kEnergyColumn), QStringLiteral("178"));  // 223 × 0.8
    EXPECT_EQ(current(), QPoint(kName, 0));
    EXPECT_EQ(intake(kEnergy), QStringLiteral("514"));
    // ... and so is a refusal: the cell shows the amount the row keeps.
    selectCell(foodGrid(), 1, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("2e7"), Qt::Key_unknown);
    f.prompter.expectTell(QStringLiteral("用量“2e7 g”太大：一行最多 10 吨，即 10000000 g。"));
    QTest::mouseClick(foodGrid()->viewport(), Qt::LeftButton, {},
                      foodGrid()->visualRect(foods()->index(0, kName)).center());
    QTest::qWait(20);
    EXPECT_EQ(cell(1, kAmount), QStringLiteral("80"));
    EXPECT_EQ(ws().foodRow(foods()->rowIdAt(1))->amount, 80.0);
    EXPECT_EQ(intake(kEnergy), QStringLiteral("514"));

    // An amount without a food is refused with the column's caption.
    f.prompter.expectTell(QStringLiteral("菜肴配料不能空缺！"));
    selectCell(foodGrid(), 3, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("10"));
    EXPECT_EQ(current(), QPoint(kName, 3));
}

// A typed amount far beyond what people eat of the food marks its name and amount red and tells
// why in the row's tooltip; entry goes on, and a plausible amount clears the mark.
TEST_F(RecordEntryTest, AnImplausibleAmountIsMarkedWithItsReason) {
    enterDay({{"午餐", "汤", "精盐", "5"}, {"午餐", "汤", "鸡蛋（代表值）", "50"}}, record::kLunch);
    const auto marked = [&](int row) {
        return foods()->index(row, kAmount).data(Qt::ForegroundRole).value<QColor>() ==
               QColor(Qt::red);
    };
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(foods()->index(0, kEnergyColumn).data(Qt::ToolTipRole).toString().isEmpty());

    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("50"));
    EXPECT_EQ(cell(0, kAmount), QStringLiteral("50")) << "entered, not refused";
    EXPECT_TRUE(marked(0));
    EXPECT_TRUE(foods()->index(0, kName).data(Qt::ForegroundRole).value<QColor>() ==
                QColor(Qt::red));
    EXPECT_EQ(foods()->index(0, kEnergyColumn).data(Qt::ToolTipRole).toString(),
              QStringLiteral("每人每日 50 克，食盐通常不超过 20 克"));
    EXPECT_FALSE(marked(1));

    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("6"));
    EXPECT_FALSE(marked(0));
}

// The meal buttons narrow the ingredient list and the evaluation to one meal.
TEST_F(RecordEntryTest, MealButtonsFilterTheListAndTheIntakePage) {
    enterDay({{"早餐", "早点", "馒头（代表值）", "100"},
              {"午餐", "米饭", "米饭（蒸，代表值）", "200"},
              {"午餐", "炒蛋", "鸡蛋（代表值）", "100"}});
    w().setWorkingMode(false);
    struct Case {
        const char* button;
        QStringList rows;
        const char* energy;
    };
    const Case cases[] = {
        {"Button_Meal1", {"米饭（蒸，代表值）", "鸡蛋（代表值）"}, "371"},
        {"Button_Meal0", {"馒头（代表值）"}, "223"},
        {"Button_Meal3", {}, "0"},
        {"Button_Meal4", {"馒头（代表值）", "米饭（蒸，代表值）", "鸡蛋（代表值）"}, "594"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QTest::mouseClick(w().findChild<QPushButton*>(QString::fromLatin1(c.button)),
                          Qt::LeftButton);
        EXPECT_EQ(foodNames(), c.rows);
        EXPECT_EQ(intake(kEnergy), QString::fromUtf8(c.energy));
    }
    // In the ingredient list a row has its meal's colour, the current row a darker shade; in
    // dish mode only the current row is shaded.
    struct Colours {
        bool dishMode;
        QColor breakfastRow;  // row 0, not current
        QColor currentLunchRow;
    };
    const Colours colours[] = {
        {false, QColor(188, 254, 190), QColor(229, 174, 155)},
        {true, QColor(242, 248, 231), QColor(245, 190, 171)},
    };
    for (const Colours& c : colours) {
        w().setWorkingMode(c.dishMode);
        w().selectMeal(record::kWholeDay);
        // Dish mode shows one dish at a time: 米饭 of lunch and its food.
        if (c.dishMode)
            selectCell(dishGrid(), 1, 0);
        const int lunchRow = c.dishMode ? 0 : 1;
        selectCell(foodGrid(), lunchRow, kName);
        const QImage shot = foodGrid()->viewport()->grab().toImage();
        // The left edge of an energy cell: its number stands at the right.
        auto colourAt = [&](int row) {
            const QRect r = foodGrid()->visualRect(foods()->index(row, kEnergyColumn));
            return shot.pixelColor(r.left() + 3, r.center().y());
        };
        EXPECT_EQ(colourAt(lunchRow), c.currentLunchRow);
        if (!c.dishMode) {
            EXPECT_EQ(colourAt(0), c.breakfastRow);
        } else {
            EXPECT_EQ(colourAt(1), c.breakfastRow) << "the empty row keeps the grid colour";
        }
    }
}

// The category page lists the day's food groups; a group narrows the list and the totals, and
// editing there is refused until 选项 is back.
TEST_F(RecordEntryTest, CategoryPageNarrowsToAGroupAndRefusesEditing) {
    enterDay({{"早餐", "早点", "馒头（代表值）", "100"},
              {"早餐", "早点", "纯牛奶（代表值，全脂）", "250"},
              {"午餐", "米饭", "米饭（蒸，代表值）", "200"},
              {"晚餐", "水果", "苹果（代表值）", "150"}});
    auto* pages = w().findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(1);
    const QList<QPushButton*> buttons =
        w().categoryPanel()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    QStringList groups;
    for (const QPushButton* b : buttons) groups << b->text();
    EXPECT_EQ(groups, (QStringList{"谷类", "奶类", "水果类"}));
    EXPECT_EQ(foods()->rowCount(), 4) << "every food, no empty row";

    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    EXPECT_EQ(foodNames(), (QStringList{"馒头（代表值）", "米饭（蒸，代表值）"}));
    EXPECT_EQ(intake(kEnergy), QStringLiteral("455"));  // 223 + 232
    EXPECT_EQ(w().findChild<QLabel*>(QStringLiteral("Label_Weight"))->text(),
              QStringLiteral("食物总量\n300 g"));

    f.prompter.expectTell(
        QStringLiteral("不能在“分类”状态中修改或录入食物！\n若要进行此操作，须返回到“选项”状态。"));
    selectCell(foodGrid(), 0, kAmount);
    QTest::keyClick(foodGrid(), '5');
    EXPECT_FALSE(editing());
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(w().currentMeal(), QStringLiteral("早餐"));
    EXPECT_EQ(cell(0, kAmount), QStringLiteral("100"));
}

// Renaming a dish gives its foods the new link; the dish of the other meal keeps its own.
TEST_F(RecordEntryTest, RenamingADishRebuildsTheLinksOfItsFoods) {
    enterDay({{"午餐", "米饭", "米饭（蒸，代表值）", "150"},
              {"午餐", "米饭", "馒头（代表值）", "50"},
              {"晚餐", "米饭", "米饭（蒸，代表值）", "100"}},
             record::kLunch);
    ASSERT_EQ(dishNames(), QStringList{"米饭"});
    selectCell(dishGrid(), 0, 0);
    // Search entry (the installation's setting) finds the library's 扬州炒饭 first; declined,
    // the dish is renamed as typed.
    f.prompter.expectChoose(dishes::messages::lookupQuestion(QStringLiteral("扬州炒饭")), 1);
    typeIntoCell(dishGrid(), QStringLiteral("炒饭"));

    EXPECT_EQ(dishNames(), QStringList{"炒饭"});
    EXPECT_EQ(allLinks(),
              (QStringList{"米饭（蒸，代表值）|午餐|午餐炒饭", "馒头（代表值）|午餐|午餐炒饭",
                           "米饭（蒸，代表值）|晚餐|晚餐米饭"}));
    // The food grid shows the renamed dish, ready for its next food.
    EXPECT_EQ(foodNames(), (QStringList{"米饭（蒸，代表值）", "馒头（代表值）"}));
    EXPECT_TRUE(foodGrid()->hasFocus());
    EXPECT_EQ(current(), QPoint(kName, 2));
}

// A dish added with a double-click and a name; the delete button removes exactly its foods.
TEST_F(RecordEntryTest, DishesAreAddedByDoubleClickAndDeletedWithTheirFoodsOnly) {
    // Typing into the empty dish grid names the first dish of the meal.
    dishGrid()->setFocus();
    typeText(dishGrid(), QStringLiteral("粥"));
    // Search entry finds several dishes of the library with 粥: the choice list offers them;
    // closed, the name stays as typed.
    f.dialogs.expect(QStringLiteral("Form_SwList"), [](QDialog& dialog) { dialog.reject(); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dishNames(), QStringList{"粥"});
    EXPECT_EQ(ws().currentDishRow()->link, QStringLiteral("早餐粥"));

    enterDay(
        {{"午餐", "米饭", "米饭（蒸，代表值）", "150"}, {"午餐", "炒蛋", "鸡蛋（代表值）", "100"}},
        record::kLunch);
    QTest::mouseDClick(dishGrid()->viewport(), Qt::LeftButton, {},
                       QPoint(20, dishGrid()->viewport()->height() - 5));
    ASSERT_TRUE(editing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("tang"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dishNames(), (QStringList{"米饭", "炒蛋", "tang"}));
    EXPECT_EQ(ws().currentDishRow()->link, QStringLiteral("午餐tang"));
    EXPECT_EQ(current(), QPoint(kName, 0)) << "the new dish waits for its first food";

    // Esc on a new dish row leaves no dish behind.
    QTest::mouseDClick(dishGrid()->viewport(), Qt::LeftButton, {},
                       QPoint(20, dishGrid()->viewport()->height() - 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dishNames(), (QStringList{"米饭", "炒蛋", "tang"}));
    EXPECT_FALSE(dishes()->newRowShown());

    selectCell(dishGrid(), 0, 0);
    f.prompter.expectAsk(QStringLiteral("确定删除“米饭”吗？"), base::Prompter::Yes);
    QTest::mouseClick(w().findChild<QToolButton*>(QStringLiteral("Button_DeleteDish")),
                      Qt::LeftButton);
    EXPECT_EQ(dishNames(), (QStringList{"炒蛋", "tang"}));
    EXPECT_EQ(allLinks(), QStringList{"鸡蛋（代表值）|午餐|午餐炒蛋"});
    EXPECT_EQ(intake(kEnergy), QStringLiteral("139"));
}

// The dish grid's pop-up menu moves a dish and its foods to another meal.
TEST_F(RecordEntryTest, PopupMovesADishToAnotherMeal) {
    enterDay({{"午餐", "炒饭", "米饭（蒸，代表值）", "150"},
              {"午餐", "炒饭", "鸡蛋（代表值）", "50"},
              {"午餐", "汤", "大白菜（代表值）", "100"}},
             record::kWholeDay);
    ASSERT_EQ(dishNames(), (QStringList{"炒饭", "汤"}));
    QMenu* menu = popup(dishGrid(), 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("N2_MoveDish"))->text(),
              QStringLiteral("“炒饭” 移到其它餐别中..."));
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("N2_MoveDish1"))->isEnabled());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("N2_AddDishSet"))->isEnabled());
    menu->findChild<QAction*>(QStringLiteral("N2_MoveDish2"))->trigger();
    menu->close();

    EXPECT_EQ(allLinks(),
              (QStringList{"米饭（蒸，代表值）|晚餐|晚餐炒饭", "鸡蛋（代表值）|晚餐|晚餐炒饭",
                           "大白菜（代表值）|午餐|午餐汤"}));
    EXPECT_EQ(dishes()->rows().first().link, QStringLiteral("晚餐炒饭"));
}

// The food grid's pop-up menu: a food moves into a dish of another meal; a food is deleted
// without a question.
TEST_F(RecordEntryTest, PopupMovesAFoodIntoAnotherDishAndDeletesAFood) {
    enterDay({{"早餐", "早点", "馒头（代表值）", "100"},
              {"早餐", "早点", "鸡蛋（代表值）", "50"},
              {"午餐", "红烧肉", "猪肉（瘦）", "100"}},
             record::kBreakfast);
    ASSERT_EQ(foodNames(), (QStringList{"馒头（代表值）", "鸡蛋（代表值）"}));
    QMenu* menu = popup(foodGrid(), 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("N1_MoveFood"))->text(),
              QStringLiteral("“鸡蛋（代表值）” 移到其它菜肴中"));
    f.dialogs.expect(QStringLiteral("Form_SwMove"), [](QDialog& d) {
        auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QStringLiteral("红烧肉"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentItem(found.first());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Button_OK")), Qt::LeftButton);
    });
    click(menu, "N1_MoveFood");
    EXPECT_EQ(allLinks(),
              (QStringList{"馒头（代表值）|早餐|早餐早点", "鸡蛋（代表值）|午餐|午餐红烧肉",
                           "猪肉（瘦）|午餐|午餐红烧肉"}));

    // The move re-sorted the day and shows it whole; the food that is left goes without a word.
    EXPECT_EQ(w().currentMeal(), QStringLiteral("全日"));
    selectCell(dishGrid(), 0, 0);
    ASSERT_EQ(foodNames(), QStringList{"馒头（代表值）"});
    menu = popup(foodGrid(), 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("N1_Delete"))->text(),
              QStringLiteral("删除 \"馒头（代表值）\""));
    click(menu, "N1_Delete");
    EXPECT_EQ(allLinks(),
              (QStringList{"鸡蛋（代表值）|午餐|午餐红烧肉", "猪肉（瘦）|午餐|午餐红烧肉"}));
}

// With 全日 selected a food cannot be entered into a row without meal: the message, and
// breakfast is chosen.
TEST_F(RecordEntryTest, WholeDayRefusesEntryAndSelectsBreakfast) {
    QTest::mouseClick(w().findChild<QPushButton*>(QStringLiteral("Button_Meal4")), Qt::LeftButton);
    ASSERT_EQ(w().currentMeal(), QStringLiteral("全日"));
    f.prompter.expectTell(kWholeDayRefused);
    selectCell(foodGrid(), 0, kName);
    typeIntoCell(foodGrid(), QStringLiteral("MT"));
    EXPECT_EQ(w().currentMeal(), QStringLiteral("早餐"));
    EXPECT_EQ(w().findChild<QLabel*>(QStringLiteral("Panel_CB"))->text(), QStringLiteral("早餐"));
    EXPECT_TRUE(ws().allFoodRows().isEmpty());
    EXPECT_TRUE(f.dialogs.shown().isEmpty());
}

// The amount's button opens the calculator; its value, rounded to one decimal, is the amount.
TEST_F(RecordEntryTest, CalculatorFillsTheAmount) {
    enterDay({{"晚餐", "面", "馒头（标准粉）", "100"}}, record::kDinner);
    f.dialogs.expect(QStringLiteral("Form_Calculator"), [](QDialog& d) {
        auto* line = d.findChild<QLineEdit*>(QStringLiteral("Edit_Expression"));
        QTest::keyClicks(line, QStringLiteral("(2*75+30)/3"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label_Result"))->text(),
                  QStringLiteral("= 60"));
        QTest::keyClicks(line, QStringLiteral("/2.5"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label_Result"))->text(),
                  QStringLiteral("= 24"));
        QTest::keyClicks(line, QStringLiteral("+1.26"));
        QTest::keyClick(line, Qt::Key_Return);
    });
    selectCell(foodGrid(), 0, kAmount);
    QTest::keyClick(foodGrid(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(cell(0, kAmount), QStringLiteral("25.3"));      // 25.26 to one decimal
    EXPECT_EQ(cell(0, kEnergyColumn), QStringLiteral("60"));  // 236 × 0.253
    EXPECT_EQ(current(), QPoint(kName, 1));

    // The empty row has no food to weigh.
    f.prompter.expectTell(QStringLiteral(" 请先录入食物名称！"));
    selectCell(foodGrid(), 1, kAmount);
    QTest::keyClick(foodGrid(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(current(), QPoint(kName, 1));

    // From the help menu it only computes.
    f.dialogs.expect(QStringLiteral("Form_Calculator"), [](QDialog& d) {
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Button_Use")), nullptr);
        auto* line = d.findChild<QLineEdit*>(QStringLiteral("Edit_Expression"));
        QTest::keyClicks(line, QStringLiteral("1/3"));
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(line->text(), QStringLiteral("0.333333333333"));
    });
    w().menus().calculator->trigger();
}

// New settings compute every row again, with the progress bar, and evaluate once at the end.
TEST_F(RecordEntryTest, SettingsGivenOnTheFirstAmountComputeEveryRowWithOneEvaluation) {
    // Rows entered before the workspace had settings have no values yet.
    test::ScriptedPrompter quiet;
    ws().selectMeal(record::kLunch);
    const QStringList names = {"米饭（蒸，代表值）", "鸡蛋（代表值）", "苹果（代表值）"};
    for (const QString& name : names) {
        const record::Edit e = f.session->record().fillRow(
            0, record::FoodChoice::of(*f.session->foods().find(name)), quiet);
        ASSERT_TRUE(e.ok);
        store::Table detail;
        ASSERT_TRUE(detail.open(ws().detail().path(), store::OpenMode::Scratch).ok());
        ASSERT_TRUE(detail.update(e.row, {{QStringLiteral("用量"), 100.0}}).ok());
    }
    w().selectMeal(record::kLunch);
    ASSERT_EQ(cell(1, kEnergyColumn), QString());

    QSignalSpy evaluated(&entry(), &record::RecordEntry::evaluated);
    QSignalSpy progress(w().progressBar(), &QProgressBar::valueChanged);
    f.prompter.expectAsk(kNoSettings, base::Prompter::Yes);
    f.dialogs.expect(QStringLiteral("TForm_Option"), [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Button_OK")), Qt::LeftButton);
    });
    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("200"));

    EXPECT_EQ(evaluated.count(), 1);
    EXPECT_EQ(progress.count() > 0 ? progress.last().at(0).toInt() : -1, 3);
    EXPECT_TRUE(w().progressBar()->isHidden());
    EXPECT_EQ(cell(0, kEnergyColumn), QStringLiteral("232"));
    EXPECT_EQ(cell(1, kEnergyColumn), QStringLiteral("139"));
    EXPECT_EQ(cell(2, kEnergyColumn), QStringLiteral("53"));
    EXPECT_EQ(intake(kEnergy), QStringLiteral("424"));
    EXPECT_EQ(current(), QPoint(kAmount, 1));
}

// The entry button docks the food picker; a pick enters the food and puts the cursor into its
// amount; the button again closes the picker.
TEST_F(RecordEntryTest, EntryButtonDocksTheFoodPicker) {
    enterDay({{"早餐", "粥", "米饭（蒸，代表值）", "100"}}, record::kBreakfast);
    QTest::mouseClick(w().entryButton(), Qt::LeftButton);
    ASSERT_TRUE(w().entryBoxOpen());
    foods::FoodPickerPanel* panel = entry().foodPicker();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(w().entryBox(), panel);
    EXPECT_FALSE(entry().foodDelegate()->ellipsisShown());

    foods::FoodPicker* picker = panel->picker();
    typeText(picker->searchBox(), QStringLiteral("鸡蛋（代表值）"));
    QTest::keyClick(picker->searchBox(), Qt::Key_Return);
    ASSERT_EQ(picker->listedNames().value(0), QStringLiteral("鸡蛋（代表值）"));
    picker->grid()->setCurrentCell(0, 0);
    QTest::mouseClick(picker->pickButton(), Qt::LeftButton);

    EXPECT_EQ(foodNames(), (QStringList{"米饭（蒸，代表值）", "鸡蛋（代表值）"}));
    EXPECT_EQ(current(), QPoint(kAmount, 1));
    EXPECT_TRUE(editing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cell(1, kEnergyColumn), QStringLiteral("70"));  // 139 × 0.5, half to even

    QTest::mouseClick(w().entryButton(), Qt::LeftButton);
    EXPECT_FALSE(w().entryBoxOpen());
    EXPECT_TRUE(entry().foodDelegate()->ellipsisShown());
}

// The mouse wheel moves the cursor of the food grid while it has the focus.
TEST_F(RecordEntryTest, MouseWheelMovesTheCurrentRow) {
    enterDay({{"加餐", "水果", "苹果（代表值）", "200"},
              {"加餐", "水果", "苹果（代表值）", "100"},
              {"加餐", "水果", "苹果（代表值）", "50"}},
             record::kSnack);
    selectCell(foodGrid(), 0, kAmount);
    auto wheel = [&](int delta) {
        const QPoint at = foodGrid()->viewport()->rect().center();
        QWheelEvent event(at, foodGrid()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(foodGrid()->viewport(), &event);
    };
    wheel(-120);  // towards the user
    EXPECT_EQ(current(), QPoint(kAmount, 1));
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(current(), QPoint(kAmount, 3));
    wheel(120);
    EXPECT_EQ(current(), QPoint(kAmount, 2));
}

// After entering, the close asks about the changed day; "不保存" ends the run and Working/ is
// empty.
TEST_F(RecordEntryTest, CloseAfterEntryEmptiesWorking) {
    enterDay({{"早餐", "早点", "馒头（代表值）", "100"}}, record::kBreakfast);
    const QString working = f.folder.path("Working");
    ASSERT_FALSE(QDir(working).entryList(QDir::Files).isEmpty());
    f.prompter.expectChoose(QStringLiteral("  周日数据已更改，要保存吗？"), 2);
    EXPECT_TRUE(w().close());
    EXPECT_TRUE(QDir(working).entryList(QDir::Files).isEmpty());
}

// What is typed into a cell without Enter counts before every command that reads or replaces
// the record: the command already sees it, and nothing of it comes in later.
class PendingEditTest : public RecordEntryTest {
  protected:
    void beforeStart() override { f.session->options().setAsksSettingsForNewWorkspace(false); }

    // "name amount" of the rows of a table file (a workspace's or a document's).
    static QStringList rowsIn(const QString& path) {
        store::Table t;
        EXPECT_TRUE(t.open(path, store::OpenMode::ReadOnly).ok()) << path.toStdString();
        QStringList out;
        const auto rows = t.rows();
        for (const store::Row& r : rows ? *rows : QList<store::Row>())
            out << r.text(QStringLiteral("Name")) + QLatin1Char(' ') +
                       r.text(QStringLiteral("用量"));
        return out;
    }
    QStringList sunday() { return rowsIn(f.folder.path("Working/Nuca0_s.dat")); }
    QStringList sundayDishes() {
        store::Table t;
        EXPECT_TRUE(t.open(f.folder.path("Working/Nuca0_M.dat"), store::OpenMode::ReadOnly).ok());
        const store::Result<QList<store::Row>> rows = t.rows();
        QStringList out;
        for (const store::Row& r : rows ? *rows : QList<store::Row>())
            out << r.text(QStringLiteral("饭菜名称"));
        return out;
    }
    // The foods of a one-day document.
    QStringList documentRows(const QString& file) {
        QTemporaryDir unpacked;
        test::ScriptedPrompter quiet;
        EXPECT_TRUE(archive::restore(file, unpacked.path(), quiet));
        return rowsIn(base::resolveInFolder(unpacked.path(), QStringLiteral("Nuca_S.Dat")));
    }
    void clickTab(int index) {
        QTabBar* tabs = w().workspaceTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
};

TEST_F(PendingEditTest, AnAmountLeftInItsCellCountsBeforeEachCommand) {
    const QString rice = QStringLiteral("米饭（蒸，代表值）");
    const QString document = f.folder.path("UserFile/周日.Uca");
    QDir().mkpath(f.folder.path("UserFile"));
    enterDay({{"午餐", "米饭", "米饭（蒸，代表值）", "70"}}, record::kLunch);
    const struct {
        const char* name;
        std::function<void()> expect;  // the messages the command brings
        std::function<void()> command;
        bool changed;  // the day is left changed
    } cases[] = {
        {"保存", [&] { f.prompter.expectFile(document); }, [&] { w().menus().save->trigger(); },
         false},
        {"another day's tab", [] {}, [&] { clickTab(1); }, true},
        {"a meal button", [] {},
         [&] { QTest::mouseClick(w().findChild<QPushButton*>("Button_Meal0"), Qt::LeftButton); },
         true},
        {"模式", [] {}, [&] { QTest::mouseClick(w().modeButton(), Qt::LeftButton); }, true},
        {"汇总", [&] { f.prompter.expectTell(QStringLiteral("要有两天以上的数据才能汇总")); },
         [&] { QTest::mouseClick(w().summaryButton(), Qt::LeftButton); }, true},
        {"the settings menu, then 放弃",
         [&] {
             f.dialogs.expect(QStringLiteral("TForm_Option"), [&](QDialog& d) {
                 // The dialog opens on the amount typed, not on the one before.
                 EXPECT_EQ(sunday(), QStringList{rice + " 999"});
                 auto* cancel = d.findChild<QAbstractButton*>(QStringLiteral("Button_Cancel"));
                 ASSERT_NE(cancel, nullptr);
                 cancel->click();
             });
         },
         [&] {
             for (QAction* a : w().menus().items()) {
                 if (a->objectName() == QLatin1String("N_Settings"))
                     a->trigger();
             }
         },
         true},
        {"closing, then 取消",
         [&] { f.prompter.expectChoose(QStringLiteral("  周日数据已更改，要保存吗？"), 3); },
         [&] { EXPECT_FALSE(w().close()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 周日, lunch, 70 g and saved as far as the flags go.
        clickTab(0);
        w().setWorkingMode(true);
        test::ScriptedPrompter quiet;
        const qint64 row = ws().allFoodRows().first().rowid;
        ASSERT_TRUE(f.session->record().setAmount(row, QStringLiteral("70"), quiet).edit.ok);
        f.session->options().setChangeFlag(0, 0);
        w().selectMeal(record::kLunch);
        ASSERT_EQ(sunday(), QStringList{rice + " 70"});

        selectCell(foodGrid(), 0, kAmount);
        typeIntoCell(foodGrid(), QStringLiteral("999"), Qt::Key_unknown);
        ASSERT_TRUE(editing());
        c.expect();
        c.command();
        EXPECT_TRUE(f.prompter.done());
        // The command ran on the amount typed.
        EXPECT_EQ(sunday(), QStringList{rice + " 999"});
        QTest::qWait(50);
        EXPECT_EQ(sunday(), QStringList{rice + " 999"});
        EXPECT_EQ(f.session->options().isChanged(0), c.changed);
    }
    EXPECT_EQ(documentRows(document), QStringList{rice + " 999"});
}

TEST_F(PendingEditTest, NamesLeftInTheirCellsCountBeforeACommand) {
    enterDay({{"午餐", "米饭", "米饭（蒸，代表值）", "70"}}, record::kLunch);
    const auto typeName = [this](const QString& name) {
        selectCell(foodGrid(), foods()->entryRow(), kName);
        typeIntoCell(foodGrid(), name, Qt::Key_unknown);
    };
    const struct {
        const char* name;
        std::function<void()> type;
        QStringList messages;
        QStringList added;  // foods the day gains
        QStringList dishes;
    } cases[] = {
        {"a name that matches nothing",
         [&] { typeName(QStringLiteral("QQQQ")); },
         {"没有这个食物"},
         {},
         {"米饭"}},
        {"a food's name",
         [&] { typeName(QStringLiteral("纯牛奶（代表值，全脂）")); },
         {},
         {"纯牛奶（代表值，全脂） "},
         {"米饭"}},
        {"a dish's name",
         [&] {
             selectCell(dishGrid(), 0, 0);
             typeIntoCell(dishGrid(), QStringLiteral("炒饭"), Qt::Key_unknown);
             // Search entry finds the library's 扬州炒饭; declined, the name stays as typed.
             f.prompter.expectChoose(dishes::messages::lookupQuestion(QStringLiteral("扬州炒饭")),
                                     1);
         },
         {},
         {},
         {"炒饭"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickTab(0);
        w().setWorkingMode(true);
        w().selectMeal(record::kLunch);
        const QStringList before = sunday();
        c.type();
        ASSERT_TRUE(editing());
        for (const QString& m : c.messages) f.prompter.expectTell(m);
        clickTab(1);
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(ws().current(), 1);
        QTest::qWait(50);
        EXPECT_EQ(sunday(), before + c.added);
        EXPECT_EQ(sundayDishes(), c.dishes);
    }
}

// Label mode: one product, its ingredients entered in 全日 and evaluated against the label's
// reference values.
class LabelModeEntryTest : public RecordEntryTest {
  protected:
    void beforeStart() override { f.session->options().setReferenceMethod(3); }
};

TEST_F(LabelModeEntryTest, IngredientsOfAProductAreEnteredInTheWholeDay) {
    ASSERT_TRUE(w().labelMode());
    selectCell(foodGrid(), 0, kName);
    typeIntoCell(foodGrid(), QStringLiteral("纯牛奶（代表值，全脂）"));
    f.prompter.expectAsk(kNoSettings, base::Prompter::No);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_EQ(allLinks(), QStringList{"纯牛奶（代表值，全脂）|全日|全日全日食谱"});
    EXPECT_EQ(w().currentMeal(), QStringLiteral("全日"));
    EXPECT_EQ(intake(kEnergy), QStringLiteral("65"));
    EXPECT_EQ(w().results()->titleBar(0)->text(), QStringLiteral("产品名称每人每日营养素摄入量"));
    QMenu* menu = popup(dishGrid(), 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("N2_Clear"))->text(),
              QStringLiteral("清空产品名称列表"));
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("N2_MoveDish"))->isVisible());
    menu->close();
}

}  // namespace
