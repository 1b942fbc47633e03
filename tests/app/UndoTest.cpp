// Undo and redo of the record's edits in the main window: each kind of edit taken back and made
// again, the 操作 menu's texts, a stack per workspace, and what clears a stack.

#include "FrameFixture.h"

#include "app/MainMenus.h"
#include "dishes/DishLibrary.h"
#include "dishes/Messages.h"
#include "dishes/ui/DishLibraryEditor.h"
#include "dishes/ui/DishListView.h"
#include "dishes/ui/EditorMessages.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/OptionSlidingDialog.h"
#include "nutrition/ui/ResultBook.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/ui/DishRowsModel.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/RecordUndo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

using nutrition::IntakePageView;
using record::FoodRowsModel;

constexpr int kName = FoodRowsModel::kNameColumn;
constexpr int kAmount = FoodRowsModel::kAmountColumn;
constexpr int kEnergy = 2;  // record column of energy

using Entry = test::DayEntry;

// Both tables of a workspace as they stand, row ids included.
struct Rows {
    QList<record::DetailRow> foods;
    QList<record::MasterRow> dishes;
    bool operator==(const Rows&) const = default;
};

// The cases below drive the window through the fixture: its parts are public.
class UndoTest : public testing::Test {
  public:
    void SetUp() override {
        nutrition::OptionSlidingDialog::setAnimated(false);
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w().firstFocusTaken(); }, 5000));
    }
    void TearDown() override { nutrition::OptionSlidingDialog::setAnimated(true); }

    app::MainWindow& w() { return f.window(); }
    record::RecordEntry& entry() { return w().recordEntry(); }
    record::Workspaces& ws() { return f.session->workspaces(); }
    QTableView* foodGrid() { return w().foodGrid(); }
    QTableView* dishGrid() { return w().dishGrid(); }
    QAction* undoItem() { return w().menus().undo; }
    QAction* redoItem() { return w().menus().redo; }
    Rows rows() { return {ws().allFoodRows(), ws().allDishRows()}; }
    QString intake() {
        return w().results()->intakePage()->cell(kEnergy, IntakePageView::kIntake)->text();
    }
    QStringList foodNames() {
        QStringList names;
        for (const record::DetailRow& r : entry().foodModel()->rows()) names << r.name;
        return names;
    }

    // Enters a day through the record itself (no undo step), then shows `meal`.
    void enterDay(const QList<Entry>& day, const QString& meal) { f.enterDay(day, meal); }

    // Types into the current cell of a grid as a user does, ending with Enter.
    void typeIntoCell(QTableView* grid, const QString& text) {
        grid->setFocus();
        QWidget* target = grid;
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(target, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            target = QApplication::focusWidget();
            ASSERT_TRUE(qobject_cast<QLineEdit*>(target)) << "no editor open";
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void selectCell(QTableView* grid, int row, int column) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
    }
    // The grid's pop-up menu for a row, as a right-click opens it; `item` is triggered.
    void popupItem(QTableView* grid, int row, const char* item) {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QContextMenuEvent event(QContextMenuEvent::Mouse, r.center(),
                                grid->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(grid->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        menu->close();
    }
    // Closes a cell editor left open, so that the window's keys reach the window.
    void leaveEditor() {
        if (qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    test::FrameFixture f;
};

const QList<Entry> kDay = {{"晚餐", "汤", "大白菜（代表值）", "100"},
                           {"午餐", "米饭", "米饭（蒸，代表值）", "150"},
                           {"午餐", "米饭", "馒头（代表值）", "50"}};

// Each kind of edit made in the grids, its menus and dialogs: the menu names it, undo brings
// back both tables as they were (row ids too) with the grids and the intake page, redo brings
// the edit back, and the steps stay usable back and forth.
TEST_F(UndoTest, EachEditIsUndoneAndRedoneWithTheGridsAndThePages) {
    struct Case {
        const char* what;  // the step's name in the menu
        std::function<void(UndoTest&)> edit;
    };
    const Case cases[] = {
        {"录入 纯牛奶（代表值，全脂）",
         [](UndoTest& t) {
             t.selectCell(t.foodGrid(), 2, kName);  // the empty row of 米饭
             t.typeIntoCell(t.foodGrid(), QStringLiteral("纯牛奶（代表值，全脂）"));
         }},
        {"用量 米饭（蒸，代表值）",
         [](UndoTest& t) {
             t.selectCell(t.foodGrid(), 0, kAmount);
             t.typeIntoCell(t.foodGrid(), QStringLiteral("300"));
         }},
        {"修改菜名 炒饭",
         [](UndoTest& t) {
             t.selectCell(t.dishGrid(), 0, 0);
             // Search entry offers the library's dish first; declined, the name stays as typed.
             t.f.prompter.expectChoose(dishes::messages::lookupQuestion(QStringLiteral("扬州炒饭")),
                                       1);
             t.typeIntoCell(t.dishGrid(), QStringLiteral("炒饭"));
         }},
        {"添加整套菜肴 扬州炒饭",
         [](UndoTest& t) {
             t.selectCell(t.dishGrid(), 0, 0);
             t.f.prompter.expectChoose(dishes::messages::lookupQuestion(QStringLiteral("扬州炒饭")),
                                       0);
             t.typeIntoCell(t.dishGrid(), QStringLiteral("炒饭"));
         }},
        {"删除 馒头（代表值）", [](UndoTest& t) { t.popupItem(t.foodGrid(), 1, "N1_Delete"); }},
        {"删除 米饭",
         [](UndoTest& t) {
             t.selectCell(t.dishGrid(), 0, 0);
             t.f.prompter.expectAsk(QStringLiteral("确定删除“米饭”吗？"), base::Prompter::Yes);
             QTest::mouseClick(t.w().findChild<QToolButton*>(QStringLiteral("Button_DeleteDish")),
                               Qt::LeftButton);
         }},
        {"移动 米饭", [](UndoTest& t) { t.popupItem(t.dishGrid(), 0, "N2_MoveDish0"); }},
        {"转移 馒头（代表值）",
         [](UndoTest& t) {
             t.f.dialogs.expect(QStringLiteral("Form_SwMove"), [](QDialog& d) {
                 auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
                 const QList<QTreeWidgetItem*> found =
                     tree->findItems(QStringLiteral("汤"), Qt::MatchExactly | Qt::MatchRecursive);
                 ASSERT_EQ(found.size(), 1);
                 tree->setCurrentItem(found.first());
                 QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Button_OK")),
                                   Qt::LeftButton);
             });
             t.popupItem(t.foodGrid(), 1, "N1_MoveFood");
         }},
        {"按餐别重新排序", [](UndoTest& t) { t.w().menus().resort->trigger(); }},
        {"删除当日全部食物",
         [](UndoTest& t) {
             t.f.prompter.expectAsk(
                 record::messages::clearDayQuestion(QStringLiteral("日")) + u'\n',
                 base::Prompter::Yes);
             t.w().menus().clearDay->trigger();
         }},
    };
    for (const Case& c : cases) {
        const QString what = QString::fromUtf8(c.what);
        SCOPED_TRACE(c.what);
        {
            test::ScriptedPrompter quiet;
            quiet.expectAsk(record::messages::clearDayQuestion(QStringLiteral("日")) + u'\n',
                            base::Prompter::Yes);
            ASSERT_TRUE(f.session->record().clearWorkspace(quiet).cleared);
        }
        enterDay(kDay, record::kLunch);
        // Steps of the case before are gone with the rows they knew.
        entry().undoSteps().clearAll();
        ASSERT_EQ(foodNames(), (QStringList{"米饭（蒸，代表值）", "馒头（代表值）"}));
        const Rows before = rows();
        const QString intakeBefore = intake();
        EXPECT_FALSE(undoItem()->isEnabled());
        EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销"));

        c.edit(*this);
        const Rows after = rows();
        const QString intakeAfter = intake();
        const QString mealAfter = w().currentMeal();
        ASSERT_NE(after, before);
        EXPECT_TRUE(undoItem()->isEnabled());
        EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 ") + what);
        EXPECT_FALSE(redoItem()->isEnabled());

        leaveEditor();
        undoItem()->trigger();
        EXPECT_EQ(rows(), before);
        // A move and a re-sort show the whole day; the page shows the meal chosen.
        if (w().currentMeal() != record::kLunch)
            w().selectMeal(record::kLunch);
        EXPECT_EQ(intake(), intakeBefore);
        EXPECT_EQ(entry().foodModel()->rows(), ws().foodRows()) << "the grid follows";
        EXPECT_EQ(entry().dishModel()->rows(), ws().dishRows());
        EXPECT_FALSE(undoItem()->isEnabled());
        EXPECT_TRUE(redoItem()->isEnabled());
        EXPECT_EQ(redoItem()->text(), QStringLiteral("重做 ") + what);

        redoItem()->trigger();
        EXPECT_EQ(rows(), after);
        if (w().currentMeal() != mealAfter)
            w().selectMeal(mealAfter);
        EXPECT_EQ(intake(), intakeAfter);
        EXPECT_EQ(entry().foodModel()->rows(), ws().foodRows());
        // And back once more: the step still knows its rows.
        undoItem()->trigger();
        EXPECT_EQ(rows(), before);
    }
}

// Ctrl+Z and Ctrl+Y from the grid; steps are undone last first.
TEST_F(UndoTest, KeysUndoAndRedoTheLastEditFirst) {
    enterDay(kDay, record::kLunch);
    const Rows start = rows();
    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("300"));
    const Rows one = rows();
    selectCell(foodGrid(), 1, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("80"));
    const Rows two = rows();
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 用量 馒头（代表值）"));

    leaveEditor();
    foodGrid()->setFocus();
    QTest::keyClick(foodGrid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rows(), one);
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 用量 米饭（蒸，代表值）"));
    QTest::keyClick(foodGrid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rows(), start);
    QTest::keyClick(foodGrid(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(foodGrid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rows(), two);
    // A new edit after an undo drops the steps ahead of it.
    undoItem()->trigger();
    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("10"));
    EXPECT_FALSE(redoItem()->isEnabled());
    EXPECT_EQ(redoItem()->text(), QStringLiteral("重做"));
}

// Each workspace has its stack: switching days switches the menu's steps, and an undo takes
// back only the day shown.
TEST_F(UndoTest, EachWorkspaceHasItsOwnStack) {
    enterDay(kDay, record::kLunch);
    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("300"));
    leaveEditor();
    const Rows sunday = rows();

    // A day without settings asks for them when it is first shown.
    f.dialogs.expect(QStringLiteral("TForm_Option"), [](QDialog& d) {
        auto* ok = d.findChild<QAbstractButton*>(QStringLiteral("Button_OK"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(6, ok->height() / 2));
    });
    w().switchToWorkspace(1);
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销"));
    enterDay({{"早餐", "早点", "鸡蛋（代表值）", "50"}}, record::kBreakfast);
    const Rows mondayBefore = rows();
    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("60"));
    leaveEditor();
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 用量 鸡蛋（代表值）"));

    w().switchToWorkspace(0);
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 用量 米饭（蒸，代表值）"));
    undoItem()->trigger();
    EXPECT_NE(rows(), sunday);
    EXPECT_EQ(ws().allFoodRows().at(1).name, QStringLiteral("米饭（蒸，代表值）"));
    EXPECT_EQ(ws().allFoodRows().at(1).amount, 150.0);

    w().switchToWorkspace(1);
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 用量 鸡蛋（代表值）"));
    undoItem()->trigger();
    EXPECT_EQ(rows(), mondayBefore);
}

// Saving keeps the steps; opening a document and a settings change that computes every row
// again clear them.
TEST_F(UndoTest, OpeningAndRecomputingClearTheStackSavingDoesNot) {
    enterDay(kDay, record::kLunch);
    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("300"));
    leaveEditor();

    QDir().mkpath(f.folder.path(QStringLiteral("UserFile")));
    const QString file = f.folder.path(QStringLiteral("UserFile/undo.Uca"));
    f.prompter.expectFile(file);
    Q_EMIT w().menus().fileMenu->aboutToShow();
    w().menus().save->trigger();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(undoItem()->isEnabled()) << "a save keeps the steps";
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 用量 米饭（蒸，代表值）"));

    // New diners: every row computed again.
    f.dialogs.expect(QStringLiteral("TForm_Option_JcRs"), [](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("Spin_Diners"))->setValue(4);
        auto* ok = d.findChild<QAbstractButton*>(QStringLiteral("Button_OK"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(6, ok->height() / 2));
    });
    QTest::mouseClick(w().statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel1")),
                      Qt::LeftButton);
    ASSERT_EQ(w().statusText(1), QStringLiteral(" 就餐人数: 4"));
    EXPECT_FALSE(undoItem()->isEnabled()) << "the steps knew the rows before";

    selectCell(foodGrid(), 0, kAmount);
    typeIntoCell(foodGrid(), QStringLiteral("200"));
    leaveEditor();
    ASSERT_TRUE(undoItem()->isEnabled());
    // The day changed since it was saved: not saved again, the document is read.
    f.prompter.expectFile(file).expectChoose(QStringLiteral("  周日数据已更改，要保存吗？"), 1);
    Q_EMIT w().menus().fileMenu->aboutToShow();
    w().findChild<QAction*>(QStringLiteral("N_Open"))->trigger();
    EXPECT_FALSE(undoItem()->isEnabled()) << "the document replaced the day";
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销"));
}

// ---- the dish library editor ------------------------------------------------------------------

using dishes::DishLibraryEditor;

class LibraryUndoTest : public testing::Test {
  public:
    void SetUp() override {
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        f.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window()));
        f.window().findChild<QAction*>(QStringLiteral("N_DishLibrary"))->trigger();
        e = f.window().dishLibraryEditor();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    }
    void TearDown() override {
        if (DishLibraryEditor* open = f.window().dishLibraryEditor()) {
            open->library().setChanged(false);
            open->close();
        }
    }

    dishes::DishLibrary& library() { return e->library(); }
    QAction* undoItem() { return e->action("N_Undo"); }
    QAction* redoItem() { return e->action("N_Redo"); }
    QStringList dishNames() {
        QStringList names;
        for (int r = 0; r < e->dishGrid()->rowCount(); ++r) names << e->dishGrid()->text(r);
        return names;
    }
    QStringList ingredientNames() {
        QStringList names;
        for (int r = 0; r < e->ingredientGrid()->rowCount(); ++r)
            if (QTableWidgetItem* item =
                    e->ingredientGrid()->item(r, DishLibraryEditor::NameColumn))
                names << item->text();
        return names;
    }

    // 油条饭 of 荤菜类 with 150 g of 油条, made through the library itself, shown and current.
    void makeDish() {
        test::ScriptedPrompter quiet;
        const dishes::Edit dish = library().addDish(1, QStringLiteral("油条饭"), quiet);
        ASSERT_TRUE(dish.ok);
        const dishes::Edit food = library().addIngredient(dish.row, QStringLiteral("油条"), quiet);
        ASSERT_TRUE(food.ok);
        ASSERT_TRUE(library().setAmount(food.row, 150, quiet).ok);
        e->showCategory(1);
        e->selectDish(dish.row);
        e->ingredientGrid()->setCurrentCell(0, DishLibraryEditor::AmountColumn);
        e->undoStack()->clear();
    }

    test::FrameFixture f;
    DishLibraryEditor* e = nullptr;
};

// Each kind of library edit made in the editor: the 编辑 menu names it, undo brings back every
// row of the library as it was with the list and the grid, redo brings the edit back.
TEST_F(LibraryUndoTest, EachEditIsUndoneAndRedoneInTheEditor) {
    struct Case {
        const char* what;
        std::function<void(LibraryUndoTest&)> edit;
    };
    const Case cases[] = {
        {"添加菜肴 蛋炒饭",
         [](LibraryUndoTest& t) {
             QTest::mouseClick(t.e->findChild<QAbstractButton*>(QStringLiteral("Button_AddDish")),
                               Qt::LeftButton);
             // The new row's editor, once Qt has opened it.
             QTableView* grid = t.e->dishGrid();
             QLineEdit* line = nullptr;
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] {
                     line = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
                     return line && line->isVisible();
                 },
                 2000));
             line->setText(QStringLiteral("蛋炒饭"));
             const QModelIndex at = grid->currentIndex();
             QTest::keyClick(line, Qt::Key_Return);
             ASSERT_TRUE(QTest::qWaitFor([&] { return grid->indexWidget(at) != line; }, 2000));
             QCoreApplication::processEvents();
         }},
        {"录入主料 糙米",
         [](LibraryUndoTest& t) {
             const foods::Food* rice = t.library().foods().find(QStringLiteral("糙米"));
             ASSERT_NE(rice, nullptr);
             ASSERT_TRUE(t.e->enterFood(*rice));
         }},
        {"用量 油条", [](LibraryUndoTest& t) { t.e->enterAmount(0, QStringLiteral("200")); }},
        {"单价 油条", [](LibraryUndoTest& t) { t.e->enterPrice(0, QStringLiteral("12")); }},
        {"删除 油条", [](LibraryUndoTest& t) { t.e->deleteIngredient(dishes::Confirm::DoNotAsk); }},
        {"毛利率 油条饭", [](LibraryUndoTest& t) { t.e->enterMargin(QStringLiteral("50")); }},
        {"文字 油条饭",
         [](LibraryUndoTest& t) {
             auto* taste = t.e->findChild<QLineEdit*>(QStringLiteral("Edit_Taste"));
             ASSERT_NE(taste, nullptr);
             taste->setFocus();
             QTest::keyClicks(taste, QStringLiteral("xian"));
             t.e->dishGrid()->setFocus();
             t.e->commitTexts();
         }},
        {"删除 油条饭", [](LibraryUndoTest& t) { t.e->deleteDish(dishes::Confirm::DoNotAsk); }},
    };
    for (const Case& c : cases) {
        const QString what = QString::fromUtf8(c.what);
        SCOPED_TRACE(c.what);
        {
            // The dish of the case before goes, without a step.
            test::ScriptedPrompter quiet;
            if (const std::optional<dishes::Dish> old =
                    library().findDish(QStringLiteral("油条饭")))
                library().deleteDish(old->rowid, dishes::Confirm::DoNotAsk, quiet);
            if (const std::optional<dishes::Dish> old =
                    library().findDish(QStringLiteral("蛋炒饭")))
                library().deleteDish(old->rowid, dishes::Confirm::DoNotAsk, quiet);
        }
        makeDish();
        const std::optional<dishes::LibraryRows> before = library().rows();
        ASSERT_TRUE(before);
        const QStringList dishesBefore = dishNames();
        const QStringList ingredientsBefore = ingredientNames();
        EXPECT_FALSE(undoItem()->isEnabled());

        c.edit(*this);
        const std::optional<dishes::LibraryRows> after = library().rows();
        ASSERT_NE(after, before);
        EXPECT_TRUE(undoItem()->isEnabled());
        EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 ") + what);

        library().setChanged(false);
        undoItem()->trigger();
        EXPECT_EQ(library().rows(), before);
        EXPECT_TRUE(library().isChanged());
        EXPECT_EQ(dishNames(), dishesBefore) << "the list follows";
        if (e->currentDish() && e->currentDish()->name == QStringLiteral("油条饭"))
            EXPECT_EQ(ingredientNames(), ingredientsBefore) << "the grid follows";
        EXPECT_EQ(redoItem()->text(), QStringLiteral("重做 ") + what);

        redoItem()->trigger();
        EXPECT_EQ(library().rows(), after);
        EXPECT_FALSE(redoItem()->isEnabled());
    }
}

// A dish of the record stored while the editor is open is a step of the editor; opening a
// library file starts the steps anew, saving keeps them.
TEST_F(LibraryUndoTest, StoringIsAStepOpeningClearsTheStepsSavingKeepsThem) {
    f.enterDay({{"午餐", "油条泡饭", "油条", "100"}}, record::kLunch);
    const std::optional<dishes::LibraryRows> before = library().rows();

    f.prompter.expectTell(dishes::messages::kStored);
    f.window().menus().storeDish.at(2)->trigger();
    ASSERT_TRUE(library().findDish(QStringLiteral("油条泡饭")));
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销 存入菜肴库 油条泡饭"));
    undoItem()->trigger();
    EXPECT_EQ(library().rows(), before);
    EXPECT_FALSE(library().findDish(QStringLiteral("油条泡饭")));
    redoItem()->trigger();
    ASSERT_TRUE(library().findDish(QStringLiteral("油条泡饭")));

    e->action("N_Save")->trigger();
    EXPECT_FALSE(library().isChanged());
    EXPECT_TRUE(undoItem()->isEnabled()) << "a save keeps the steps";

    f.prompter.expectFile(f.folder.path(QStringLiteral("UserFile/用户菜肴库.Cys")));
    e->openLibrary();
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_EQ(undoItem()->text(), QStringLiteral("撤销"));
}

}  // namespace
