// The dish library editor in the main window, driven with keys and clicks on a fresh installation
// with the shipped food table and dish library.

#include "../dishes/DishFixture.h"
#include "FrameFixture.h"

#include "app/MainMenus.h"
#include "base/Numbers.h"
#include "dishes/DishLibrary.h"
#include "dishes/DishValues.h"
#include "dishes/Messages.h"
#include "dishes/ui/CategoryEditorDialog.h"
#include "dishes/ui/DishLibraryEditor.h"
#include "dishes/ui/DishListView.h"
#include "dishes/ui/DishPicker.h"
#include "dishes/ui/DishPickerDialog.h"
#include "dishes/ui/DishSearchDialog.h"
#include "dishes/ui/EditorMessages.h"
#include "dishes/ui/LargeTextDialog.h"
#include "dishes/ui/MoveDishDialog.h"
#include "exchange/Messages.h"
#include "exchange/XlsxReader.h"
#include "foods/ui/DishFoodPickerPanel.h"
#include "foods/ui/FoodPicker.h"
#include "foods/ui/QuickListDialog.h"
#include "foods/ui/QuickListPanel.h"
#include "record/ui/RecordGridDelegate.h"
#include "record/ui/SearchResultDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using dishes::DishLibraryEditor;
using Editor = DishLibraryEditor;

// Rows of the nutrient panel: energy first, the dish total last.
constexpr int kEnergyRow = 0;
constexpr int kTotalRow = 28;

// Key presses that type the text, Chinese characters included.
void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class DishLibraryEditorTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        f.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window()));
    }
    void TearDown() override {
        // Whatever a test left changed is given up without a question.
        if (Editor* e = f.window().dishLibraryEditor()) {
            e->library().setChanged(false);
            e->close();
        }
    }

    // "成品菜肴库" of the main window's menu.
    Editor* open() {
        QAction* item = f.window().findChild<QAction*>(QStringLiteral("N_DishLibrary"));
        EXPECT_TRUE(item && item->isEnabled());
        if (item)
            item->trigger();
        Editor* e = f.window().dishLibraryEditor();
        EXPECT_NE(e, nullptr);
        if (e) {
            e->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
        }
        return e;
    }
    void clickCategory(Editor* e, int n) {
        const QString name = n == dishes::Categories::kAll
                                 ? QStringLiteral("Button_AllDishes")
                                 : QStringLiteral("Button_Category%1").arg(n);
        auto* b = e->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void click(QWidget* parent, const char* name) {
        auto* b = parent->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The cell editor open in `grid`; waits for it, since Enter moves on through a queued step.
    static QLineEdit* cellEditor(QTableView* grid) {
        QLineEdit* line = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                line = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
                return line && line->isVisible();
            },
            2000);
        return line;
    }
    // Types into the open cell editor and presses Enter; returns once the editor has closed.
    static void enter(QTableView* grid, const QString& text) {
        QLineEdit* line = cellEditor(grid);
        ASSERT_NE(line, nullptr) << "no cell editor open for " << text.toStdString();
        line->selectAll();
        typeText(line, text);
        const QModelIndex at = grid->currentIndex();
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid->indexWidget(at) != line; }, 2000));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static QStringList dishNames(Editor* e) {
        QStringList names;
        for (int r = 0; r < e->dishGrid()->rowCount(); ++r) names << e->dishGrid()->text(r);
        return names;
    }
    static QString panel(Editor* e, int row, int column) {
        QTableWidgetItem* item = e->nutrientGrid()->item(row, column);
        return item ? item->text() : QString();
    }

    // A click on the button of an ingredient cell, the cell made current first.
    static void clickCellButton(QTableWidget* grid, int row, int column) {
        grid->setCurrentCell(row, column);
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          record::RecordGridDelegate::buttonRect(cell).center());
        QCoreApplication::processEvents();
    }

    // A dish named `name` in category `category`, added as the user does.
    void addDish(Editor* e, int category, const QString& name) {
        clickCategory(e, category);
        click(e, "Button_AddDish");
        enter(e->dishGrid(), name);
    }

    test::FrameFixture f;
};

// A dish built in the editor: its name, two ingredients typed into the grid with Enter from name
// to amount to price and on to the next row; the totals, the set-total column and the price.
// Saved, it is in the library at rest and in the program's dish names, and found on reopening.
TEST_F(DishLibraryEditorTest, BuildsADishWithTheGridAndFindsItAfterSavingAndReopening) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    const QString dish = QStringLiteral("油条糙米饭");
    addDish(e, 1, dish);
    ASSERT_TRUE(e->currentDish());
    EXPECT_EQ(e->currentDish()->name, dish);
    EXPECT_EQ(e->currentDish()->category, QStringLiteral("1"));
    EXPECT_EQ(e->marginBox()->text(), QStringLiteral("45"));
    EXPECT_TRUE(dishNames(e).contains(dish));

    QTableWidget* grid = e->ingredientGrid();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton);
    enter(grid, QStringLiteral("油条"));
    EXPECT_EQ(grid->currentColumn(), Editor::AmountColumn) << "Enter moves on to the amount";
    enter(grid, QStringLiteral("150"));
    EXPECT_EQ(grid->currentColumn(), Editor::PriceColumn);
    enter(grid, QStringLiteral("20"));
    EXPECT_EQ(grid->currentRow(), 1) << "a new row waits for the next food";
    EXPECT_EQ(grid->currentColumn(), Editor::NameColumn);
    enter(grid, QStringLiteral("糙米"));
    enter(grid, QStringLiteral("100"));
    enter(grid, QStringLiteral("10"));
    QTest::keyClick(cellEditor(grid), Qt::Key_Escape);
    QCoreApplication::processEvents();

    const dishes::Dish d = *e->currentDish();
    const QList<dishes::Ingredient> rows = e->library().ingredients(d);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).food, QStringLiteral("油条"));
    EXPECT_EQ(rows.at(1).food, QStringLiteral("糙米"));
    EXPECT_EQ(panel(e, kTotalRow, 1), QStringLiteral("250"));
    const double energy = *rows.at(0).value(2) + *rows.at(1).value(2);
    EXPECT_GT(energy, 0);
    EXPECT_EQ(panel(e, kEnergyRow, 1), base::numberText(energy));
    // The set total (100 g) holds 100/250 of the dish.
    EXPECT_EQ(e->nutrientGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("100"));
    EXPECT_EQ(panel(e, kEnergyRow, 2), base::numberText(base::roundHalfEven(energy * 0.4, 0)));
    // Cost 20 x 0.15 + 10 x 0.1 = 4 yuan at 45 %.
    EXPECT_EQ(e->priceLabel()->text(), QStringLiteral("7.27"));

    // The margin typed into the cost box: 4 / 0.5.
    e->marginBox()->setFocus();
    e->marginBox()->selectAll();
    typeText(e->marginBox(), QStringLiteral("50"));
    QTest::keyClick(e->marginBox(), Qt::Key_Return);
    EXPECT_EQ(e->priceLabel()->text(), QStringLiteral("8"));
    EXPECT_TRUE(e->library().isChanged());

    e->action("N_Save")->trigger();
    EXPECT_FALSE(e->library().isChanged());
    EXPECT_TRUE(f.session->dishNames().contains(dish)) << "the main window's dish names follow";
    e->close();
    ASSERT_EQ(f.window().dishLibraryEditor(), nullptr) << "a saved library closes without asking";

    Editor* again = open();
    ASSERT_NE(again, nullptr);
    clickCategory(again, 1);
    const int row = static_cast<int>(dishNames(again).indexOf(dish));
    ASSERT_GE(row, 0);
    again->dishGrid()->setCurrentCell(row, 0);
    EXPECT_EQ(again->ingredientGrid()->rowCount(), 2);
    EXPECT_EQ(again->ingredientGrid()->item(0, Editor::AmountColumn)->text(),
              QStringLiteral("150"));
    EXPECT_EQ(again->priceLabel()->text(), QStringLiteral("8"));
    EXPECT_EQ(again->statusText(),
              QStringLiteral(" 荤菜类 %1 种菜肴").arg(again->dishGrid()->rowCount()));
}

// A typed name that several foods contain opens the choice list; the food chosen fills the row.
// A name no food contains is refused and leaves no row.
TEST_F(DishLibraryEditorTest, TypedIngredientNameOpensTheChoiceListOrIsRefused) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    addDish(e, 0, QStringLiteral("两样馒头"));
    QStringList listed;
    f.dialogs.expect(QStringLiteral("Form_SwList"), [&](QDialog& d) {
        auto& list = static_cast<record::SearchResultDialog&>(d);
        for (const record::SearchListEntry& entry : list.entries()) listed << entry.name;
        list.grid()->setCurrentCell(1, 0);
        list.takeCurrent();
    });
    QTableWidget* grid = e->ingredientGrid();
    e->startIngredient();
    enter(grid, QStringLiteral("馒头"));
    ASSERT_GT(listed.size(), 1);
    for (const QString& name : listed)
        EXPECT_TRUE(name.contains(QStringLiteral("馒头"))) << name.toStdString();
    ASSERT_EQ(e->library().ingredients(*e->currentDish()).size(), 1);
    EXPECT_EQ(e->library().ingredients(*e->currentDish()).at(0).food, listed.at(1));
    QTest::keyClick(cellEditor(grid), Qt::Key_Escape);
    QCoreApplication::processEvents();

    f.prompter.expectTell(dishes::messages::kNoSuchFood);
    e->startIngredient();
    enter(grid, QStringLiteral("没有这种东西"));
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(e->library().ingredients(*e->currentDish()).size(), 1);
}

// "录入主料" docks the food picker in the entry panel; a pick adds an ingredient to the current
// dish. "速录主料" docks what the quick-entry factory makes in its place.
TEST_F(DishLibraryEditorTest, DockedPickerAddsIngredientsAndGivesWayToTheQuickList) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    addDish(e, 3, QStringLiteral("油条拌菜"));
    click(e, "Button_EnterIngredient");
    auto* panel = qobject_cast<foods::DishFoodPickerPanel*>(e->entryBox());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), QStringLiteral("Form_CYswIn"));
    EXPECT_TRUE(panel->isVisible());
    foods::FoodPicker* picker = panel->picker();
    picker->searchBox()->setText(QStringLiteral("油条"));
    ASSERT_TRUE(picker->search());
    const int row = static_cast<int>(picker->listedNames().indexOf(QStringLiteral("油条")));
    ASSERT_GE(row, 0);
    picker->grid()->setCurrentCell(row, 0);
    ASSERT_TRUE(picker->pickCurrent());
    const QList<dishes::Ingredient> rows = e->library().ingredients(*e->currentDish());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).food, QStringLiteral("油条"));
    EXPECT_EQ(e->ingredientGrid()->rowCount(), 1);

    QPointer<QWidget> pickerPanel = panel;
    e->setQuickEntryFactory([](Editor& editor) {
        auto* list = new QLabel(QStringLiteral("速录"));
        list->setObjectName(QStringLiteral("QuickList"));
        EXPECT_TRUE(editor.currentDish());
        return list;
    });
    click(e, "Button_QuickIngredient");
    ASSERT_NE(e->entryBox(), nullptr);
    EXPECT_EQ(e->entryBox()->objectName(), QStringLiteral("QuickList"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pickerPanel.isNull()) << "one entry box at a time";
}

// The name cell's button opens the quick-entry lists as a window of their own: the name chosen
// replaces the food of the current ingredient, which keeps its amount and price and is computed
// for the new food; with "连续录入" the names after the first are added. The amount cell's button
// opens the calculator, whose value (one decimal) becomes the amount; a row without a food is
// refused.
TEST_F(DishLibraryEditorTest, CellButtonsOpenTheQuickListsAndTheCalculator) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    addDish(e, 3, QStringLiteral("换料拌菜"));
    QTableWidget* grid = e->ingredientGrid();
    e->startIngredient();
    enter(grid, QStringLiteral("油条"));
    enter(grid, QStringLiteral("150"));
    enter(grid, QStringLiteral("20"));
    QTest::keyClick(cellEditor(grid), Qt::Key_Escape);
    QCoreApplication::processEvents();
    const qint64 dish = e->currentDishRow();
    const auto rows = [&] { return e->library().ingredients(*e->library().dish(dish)); };
    ASSERT_EQ(rows().size(), 1);
    const dishes::Ingredient before = rows().at(0);
    e->library().setChanged(false);

    QString chosen;
    f.dialogs.expect(QStringLiteral("Form_QSwlr"), [&](QDialog& d) {
        auto& window = dynamic_cast<foods::QuickListDialog&>(d);
        EXPECT_FALSE(window.continuous()->isChecked());
        window.lists()->choose(2, 1);
        chosen = window.lists()->currentName();
        QTest::mouseClick(window.pickButton(), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    clickCellButton(grid, 0, Editor::NameColumn);
    EXPECT_EQ(f.dialogs.shown(), QStringList{"Form_QSwlr"});
    ASSERT_EQ(rows().size(), 1);
    const dishes::Ingredient replaced = rows().at(0);
    EXPECT_EQ(replaced.rowid, before.rowid);
    EXPECT_EQ(replaced.food, chosen);
    EXPECT_EQ(replaced.amount, 150);
    EXPECT_EQ(replaced.unitPrice, 20);
    const foods::Food* food = e->library().foods().find(chosen);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(replaced.code, food->code);
    EXPECT_EQ(replaced.values, dishes::ingredientValues(*food, 150));
    EXPECT_NE(replaced.values, before.values);
    EXPECT_EQ(grid->item(0, Editor::NameColumn)->text(), chosen);
    EXPECT_EQ(panel(e, kEnergyRow, 1), base::numberText(*replaced.value(2)));
    EXPECT_TRUE(e->library().isChanged());

    // Kept open: the first name replaces, the next one is a new ingredient. Ctrl+Enter in the
    // cell's editor is the button too.
    QStringList names;
    f.dialogs.expect(QStringLiteral("Form_QSwlr"), [&](QDialog& d) {
        auto& window = dynamic_cast<foods::QuickListDialog&>(d);
        window.continuous()->setChecked(true);
        for (int row : {1, 2}) {
            window.lists()->choose(row, 6);
            names << window.lists()->currentName();
            QTest::mouseClick(window.pickButton(), Qt::LeftButton);
            EXPECT_TRUE(window.isVisible());
        }
        window.reject();
    });
    grid->setCurrentCell(0, Editor::NameColumn);
    grid->editItem(grid->item(0, Editor::NameColumn));
    QTest::keyClick(cellEditor(grid), Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows().at(0).rowid, before.rowid);
    EXPECT_EQ(rows().at(0).food, names.at(0));
    EXPECT_EQ(rows().at(1).food, names.at(1));
    EXPECT_FALSE(rows().at(1).amount);

    f.dialogs.expect(QStringLiteral("Form_Calculator"), [](QDialog& d) {
        auto* line = d.findChild<QLineEdit*>(QStringLiteral("Edit_Expression"));
        QTest::keyClicks(line, QStringLiteral("2*40+0.04"));
        QTest::keyClick(line, Qt::Key_Return);
    });
    clickCellButton(grid, 1, Editor::AmountColumn);
    EXPECT_EQ(rows().at(1).amount, 80);
    EXPECT_EQ(panel(e, kTotalRow, 1), QStringLiteral("230"));
    EXPECT_EQ(grid->item(1, Editor::AmountColumn)->text(), QStringLiteral("80"));

    // The row being typed has no food yet.
    e->startIngredient();
    ASSERT_EQ(grid->rowCount(), 3);
    f.prompter.expectTell(dishes::editor::kEnterFoodFirst);
    clickCellButton(grid, 2, Editor::AmountColumn);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(f.dialogs.shown().count(QStringLiteral("Form_Calculator")), 1);
    EXPECT_TRUE(f.prompter.done());
}

// As the main window sets the editor up: "速录主料" docks the dish form of the quick-entry lists,
// whose names become ingredients of the current dish, and "查询" shows only the dishes found.
TEST_F(DishLibraryEditorTest, QuickListsAndDishSearchWorkOnTheEditorsLibrary) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    addDish(e, 3, QStringLiteral("速录面点"));
    const qint64 dish = e->currentDishRow();
    ASSERT_NE(dish, 0);
    click(e, "Button_QuickIngredient");
    auto* lists = qobject_cast<foods::QuickListPanel*>(e->entryBox());
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->form(), foods::QuickListForm::Dish);
    const QString first = lists->lists()->column(1).value(0);
    ASSERT_FALSE(first.isEmpty()) << "QLr1.txt lists no food";
    lists->lists()->choose(1, 1);
    ASSERT_TRUE(lists->lists()->enterCurrent());
    const QList<dishes::Ingredient> rows = e->library().ingredients(*e->library().dish(dish));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).food, first);

    QAction* search = e->findChild<QAction*>(QStringLiteral("N_Search"));
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isEnabled());
    f.dialogs.expect(QStringLiteral("Form_SWCX"), [](QDialog& d) {
        auto& dialog = static_cast<dishes::DishSearchDialog&>(d);
        dialog.nameBox()->setText(QStringLiteral("速录面"));
        EXPECT_TRUE(dialog.search());
    });
    // A dish of another category whose name does not hold the text is current before.
    clickCategory(e, 1);
    ASSERT_NE(e->currentDishRow(), dish);
    search->trigger();
    EXPECT_EQ(dishNames(e), QStringList{QStringLiteral("速录面点")});
    EXPECT_EQ(e->currentDishRow(), dish);
    ASSERT_EQ(e->library().searchMatches().size(), 1);
    EXPECT_EQ(e->library().searchMatches().at(0).rowid, dish);
    // A category chosen shows that category again.
    clickCategory(e, 3);
    EXPECT_TRUE(dishNames(e).size() > 1);
}

// The category the user left the editor on is where a picker opens, and the other way round.
TEST_F(DishLibraryEditorTest, EditorAndPickersShareTheCurrentCategory) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    clickCategory(e, 5);
    const QStringList shown = dishNames(e);
    ASSERT_FALSE(shown.isEmpty());
    e->close();
    ASSERT_EQ(f.window().dishLibraryEditor(), nullptr);

    QStringList listed;
    f.dialogs.expect(QStringLiteral("TForm_CYName"), [&](QDialog& d) {
        dishes::DishPicker* picker = static_cast<dishes::DishPickerDialog&>(d).picker();
        listed = picker->listedNames();
        click(picker, "Button_Category2");
        d.reject();
    });
    f.window().menus().addDishSet->trigger();
    EXPECT_EQ(listed, shown);

    Editor* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->category(), 2);
}

// Adding a dish needs a category, a name, and ingredients need a named dish.
TEST_F(DishLibraryEditorTest, AddingRefusesWithoutCategoryOrName) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    clickCategory(e, dishes::Categories::kAll);
    f.prompter.expectTell(dishes::messages::kChooseCategory);
    click(e, "Button_AddDish");

    clickCategory(e, 2);
    const int before = e->dishGrid()->rowCount();
    click(e, "Button_AddDish");
    f.prompter.expectTell(dishes::messages::kDishNameEmpty);
    enter(e->dishGrid(), QString());
    EXPECT_EQ(e->dishGrid()->rowCount(), before) << "the empty row is gone";
    EXPECT_FALSE(e->library().isChanged());

    // A new library has no dishes; its first dish row waits for a name.
    f.prompter.expectAsk(dishes::messages::clearQuestion(dishes::messages::kNewText),
                         base::Prompter::Yes);
    e->action("N_New")->trigger();
    QTest::keyClick(cellEditor(e->dishGrid()), Qt::Key_Escape);
    QCoreApplication::processEvents();
    f.prompter.expectTell(dishes::messages::kIngredientsNeedDish);
    click(e, "Button_EnterIngredient");
}

// The five text pages and the auxiliary box keep what is typed into them; the preparation method
// keeps its formatting.
TEST_F(DishLibraryEditorTest, TextBoxesWriteTheirFields) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    addDish(e, 4, QStringLiteral("拌黄瓜丝"));
    const qint64 dish = e->currentDishRow();
    auto* method = e->findChild<QTextEdit*>(QStringLiteral("Memo_Method"));
    method->setFocus();
    typeText(method, QStringLiteral("切丝，凉拌"));
    struct Box {
        const char* name;
        QString text;
    };
    const QList<Box> boxes = {{"Memo_Features", QStringLiteral("清爽")},
                              {"Edit_Taste", QStringLiteral("酸甜")},
                              {"Edit_Nature", QStringLiteral("性凉")},
                              {"Memo_Effects", QStringLiteral("清热")},
                              {"Edit_Suitable", QStringLiteral("夏季")},
                              {"Edit_Unsuitable", QStringLiteral("脾胃虚寒")},
                              {"Memo_Seasonings", QStringLiteral("醋、蒜")}};
    for (const Box& b : boxes) {
        auto* w = e->findChild<QWidget*>(QString::fromLatin1(b.name));
        ASSERT_NE(w, nullptr) << b.name;
        w->setFocus();
        typeText(w, b.text);
    }
    e->dishGrid()->setFocus();
    e->commitTexts();
    const dishes::DishText t = e->library().text(*e->library().dish(dish));
    EXPECT_EQ(t.methodText, QStringLiteral("切丝，凉拌"));
    EXPECT_EQ(t.features, QStringLiteral("清爽"));
    EXPECT_EQ(t.taste, QStringLiteral("酸甜"));
    EXPECT_EQ(t.nature, QStringLiteral("性凉"));
    EXPECT_EQ(t.effects, QStringLiteral("清热"));
    EXPECT_EQ(t.suitable, QStringLiteral("夏季"));
    EXPECT_EQ(t.unsuitable, QStringLiteral("脾胃虚寒"));
    EXPECT_EQ(t.seasonings, QStringLiteral("醋、蒜"));

    // Another dish shows its own texts, and this one its own again.
    e->dishGrid()->setCurrentCell(0, 0);
    EXPECT_NE(e->currentDishRow(), dish);
    e->selectDish(dish);
    EXPECT_EQ(e->findChild<QLineEdit*>(QStringLiteral("Edit_Taste"))->text(),
              QStringLiteral("酸甜"));
}

// The large text window: the text it starts with does not enable "保存"; a change does, and
// "返回" asks whether to keep it.
TEST_F(DishLibraryEditorTest, LargeTextWindowSavesOnlyWhatTheUserChanged) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    addDish(e, 4, QStringLiteral("番茄拌白糖"));
    const qint64 dish = e->currentDishRow();
    ASSERT_TRUE(e->library()
                    .setText(dish, dishes::TextField::Features, QStringLiteral("酸甜"), f.prompter)
                    .ok);
    e->selectDish(0);
    e->selectDish(dish);

    f.dialogs.expect(QStringLiteral("TForm_ShowTXT"), [](QDialog& d) {
        auto& w = static_cast<dishes::LargeTextDialog&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("菜肴特点"));
        EXPECT_EQ(w.textBox()->toPlainText(), QStringLiteral("酸甜"));
        EXPECT_FALSE(w.saveButton()->isEnabled());
        w.close();
    });
    auto* features = e->findChild<QPlainTextEdit*>(QStringLiteral("Memo_Features"));
    QTest::mouseDClick(features->viewport(), Qt::LeftButton);

    f.dialogs.expect(QStringLiteral("TForm_ShowTXT"), [](QDialog& d) {
        auto& w = static_cast<dishes::LargeTextDialog&>(d);
        w.textBox()->moveCursor(QTextCursor::End);
        typeText(w.textBox(), QStringLiteral("可口"));
        EXPECT_TRUE(w.saveButton()->isEnabled());
        click(&w, "Button_Return");
    });
    f.prompter.expectAsk(dishes::editor::kTextChanged, base::Prompter::Yes);
    e->openLargeText(2);
    EXPECT_EQ(e->library().text(*e->library().dish(dish)).features, QStringLiteral("酸甜可口"));
    EXPECT_EQ(features->toPlainText(), QStringLiteral("酸甜可口"));
}

// The picture: loaded from a PNG file through the picture's menu, shown, and cleared; a file that
// is no picture is refused.
TEST_F(DishLibraryEditorTest, PictureLoadsFromAFileAndClears) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    addDish(e, 6, QStringLiteral("招牌鸭"));
    const qint64 dish = e->currentDishRow();
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = f.folder.path(QStringLiteral("duck.png"));
    ASSERT_TRUE(image.save(png, "PNG"));
    f.prompter.expectFile(png);
    e->loadPicture();
    EXPECT_FALSE(e->library().text(*e->library().dish(dish)).picture.isEmpty());
    EXPECT_FALSE(e->pictureLabel()->pixmap().isNull());

    const QString text = f.folder.writeFile(QStringLiteral("duck.txt"), "not a picture");
    f.prompter.expectFile(text);
    f.prompter.expectTell(dishes::messages::kPictureFormat);
    e->loadPicture();
    EXPECT_FALSE(e->library().text(*e->library().dish(dish)).picture.isEmpty());

    e->clearPicture();
    EXPECT_TRUE(e->library().text(*e->library().dish(dish)).picture.isEmpty());
    EXPECT_TRUE(e->pictureLabel()->pixmap().isNull());
}

// Emptying a category box renumbers the later categories while the dishes keep their numbers:
// before that is done the editor says how many dishes would show under another name, and No
// goes back to the boxes. Cases on a new library with one dish in each of categories 0, 2, 3.
TEST_F(DishLibraryEditorTest, CategoryEditorWarnsBeforeDishesChangeCategoryName) {
    struct Case {
        int emptied;  // box index emptied
        int renamed;  // dishes that would show under another name; 0: no question
    };
    const QList<Case> cases = {
        {1, 2},  // 荤菜类 has no dish: those of 素菜类 and 荤素菜类 move up a name
        {0, 3},  // every dish
        {7, 0},  // the last box: no dish there, nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptied);
        Editor* e = open();
        ASSERT_NE(e, nullptr);
        f.prompter.expectAsk(dishes::messages::clearQuestion(dishes::messages::kNewText),
                             base::Prompter::Yes);
        e->action("N_New")->trigger();
        QTest::keyClick(cellEditor(e->dishGrid()), Qt::Key_Escape);
        QCoreApplication::processEvents();
        for (int n : {0, 2, 3})
            ASSERT_TRUE(e->library().addDish(n, QStringLiteral("菜%1").arg(n), f.prompter).ok);
        const QStringList before = e->library().categories().lines();
        QStringList expected = before;
        expected.removeAt(c.emptied);

        if (c.renamed > 0) {
            // No: the dialog stays open and nothing is written; then Yes.
            f.dialogs.expect(QStringLiteral("TForm_EditCyLB"), [&](QDialog& d) {
                auto& w = static_cast<dishes::CategoryEditorDialog&>(d);
                w.box(c.emptied)->clear();
                click(&w, "Button_OK");
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(e->library().categories().lines(), before);
                click(&w, "Button_OK");
                EXPECT_EQ(w.result(), QDialog::Accepted);
            });
            const QString question = dishes::messages::categoriesRenumbered(c.renamed);
            f.prompter.expectAsk(question, base::Prompter::No);
            f.prompter.expectAsk(question, base::Prompter::Yes);
        } else {
            f.dialogs.expect(QStringLiteral("TForm_EditCyLB"), [&](QDialog& d) {
                auto& w = static_cast<dishes::CategoryEditorDialog&>(d);
                w.box(c.emptied)->clear();
                click(&w, "Button_OK");
                EXPECT_EQ(w.result(), QDialog::Accepted);
            });
        }
        e->action("N_EditCategories")->trigger();
        EXPECT_EQ(e->library().categories().lines(), expected);
        EXPECT_EQ(e->categoryButtons().size(), expected.size() + 1) << "and 全部菜肴";
        EXPECT_EQ(e->categoryButtons().at(0)->text(), expected.at(0));
        e->library().setChanged(false);
        e->close();
    }
}

// "恢复默认类别" then "放弃" leaves the categories as they were.
TEST_F(DishLibraryEditorTest, CategoryEditorDefaultsThenCancelChangeNothing) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    const QStringList before = e->library().categories().lines();
    f.dialogs.expect(QStringLiteral("TForm_EditCyLB"), [](QDialog& d) {
        auto& w = static_cast<dishes::CategoryEditorDialog&>(d);
        click(&w, "Button_Defaults");
        EXPECT_EQ(w.names(), dishes::editor::kEditorDefaultCategories);
        click(&w, "Button_Cancel");
    });
    e->action("N_EditCategories")->trigger();
    EXPECT_EQ(e->library().categories().lines(), before);
    EXPECT_FALSE(e->library().isChanged());
}

// Moving the current dish into another category: the page shown loses it, the other gains it;
// the dish's own category is refused.
TEST_F(DishLibraryEditorTest, MoveDishToAnotherCategory) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    addDish(e, 1, QStringLiteral("待移动的鱼"));
    const QString name = e->currentDish()->name;
    EXPECT_EQ(e->action("N_MoveDish")->text(), QStringLiteral("“待移动的鱼”移动到..."));

    f.dialogs.expect(QStringLiteral("TForm_RenCYLB"), [](QDialog& d) {
        auto& w = static_cast<dishes::MoveDishDialog&>(d);
        w.choose(1);
        click(&w, "Button_OK");
    });
    f.prompter.expectTell(dishes::messages::kMoveToSameCategory);
    e->moveDish();
    EXPECT_TRUE(dishNames(e).contains(name));

    f.dialogs.expect(QStringLiteral("TForm_RenCYLB"), [](QDialog& d) {
        auto& w = static_cast<dishes::MoveDishDialog&>(d);
        click(&w, "Button_OK");
        EXPECT_TRUE(w.isVisible()) << "nothing chosen: 确定 does nothing";
        w.choose(3);
        click(&w, "Button_OK");
    });
    e->moveDish();
    EXPECT_FALSE(dishNames(e).contains(name));
    clickCategory(e, 3);
    EXPECT_TRUE(dishNames(e).contains(name));
    EXPECT_EQ(e->library().findDish(name)->link, QStringLiteral("3") + name);
}

// The set-total dialog refuses totals below 1 g and the panel follows a stored one.
TEST_F(DishLibraryEditorTest, SetTotalDialogStoresWholeGrams) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    f.dialogs.expect(QStringLiteral("TForm_OptionCYZL"), [](QDialog& d) {
        auto* box = d.findChild<QDoubleSpinBox*>(QStringLiteral("Edit_Total"));
        box->setValue(0);
        click(&d, "Button_OK");
        EXPECT_TRUE(d.isVisible());
        box->setValue(250);
        click(&d, "Button_OK");
    });
    f.prompter.expectTell(dishes::editor::kTotalTooSmall);
    e->action("N_SetTotal")->trigger();
    EXPECT_EQ(f.session->options().defaultDishTotal(), 250);
    EXPECT_EQ(e->nutrientGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("250"));

    // The panel's own box: "设定总量" opens it, Enter takes a value above 0, anything else is
    // ignored.
    auto* box = e->findChild<QLineEdit*>(QStringLiteral("Edit_SetTotal"));
    auto* button = e->findChild<QPushButton*>(QStringLiteral("Button_SetTotal"));
    for (const auto& [typed, stored] : {std::pair{"0", 250}, std::pair{"120", 120}}) {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(button->text(), QStringLiteral("确定更改"));
        box->selectAll();
        typeText(box, QString::fromLatin1(typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(f.session->options().defaultDishTotal(), stored) << typed;
        EXPECT_EQ(e->nutrientGrid()->horizontalHeaderItem(2)->text(), QString::number(stored));
    }
}

// Renaming through the list follows the name rule: a name of the dish's own category is
// refused, one of another category asks and on Yes is taken.
TEST_F(DishLibraryEditorTest, RenameInTheListFollowsTheNameRule) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    clickCategory(e, 1);
    const QStringList meat = dishNames(e);
    ASSERT_GE(meat.size(), 2);
    clickCategory(e, 0);
    const QString rice = dishNames(e).value(0);
    e->dishGrid()->setCurrentCell(1, 0);
    const QString own = dishNames(e).value(1);
    const qint64 dish = e->currentDishRow();

    f.prompter.expectTell(dishes::messages::kNameInOwnCategory);
    click(e, "Button_RenameDish");
    enter(e->dishGrid(), rice);
    EXPECT_EQ(e->library().dish(dish)->name, own);
    EXPECT_EQ(dishNames(e).value(1), own);

    f.prompter.expectAsk(dishes::messages::nameInOtherCategory(QStringLiteral("荤菜类")),
                         base::Prompter::Yes);
    e->dishGrid()->setCurrentCell(1, 0);
    click(e, "Button_RenameDish");
    enter(e->dishGrid(), meat.at(0));
    EXPECT_EQ(e->library().dish(dish)->name, meat.at(0));
    EXPECT_EQ(e->library().dish(dish)->link, QStringLiteral("0") + meat.at(0));
    EXPECT_TRUE(dishNames(e).contains(meat.at(0)));
}

// The wheel over the focused dish list moves one row per notch.
TEST_F(DishLibraryEditorTest, WheelMovesOneDishPerNotch) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    clickCategory(e, 3);
    dishes::DishListView* list = e->dishGrid();
    ASSERT_GE(list->rowCount(), 4);
    list->setFocus();
    list->setCurrentCell(0, 0);
    const auto wheel = [&](int notches) {
        const QPoint at(10, 10);
        QWheelEvent event(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &event);
    };
    wheel(-1);
    EXPECT_EQ(list->currentRow(), 1);
    wheel(-2);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(e->currentDishRow(), e->library().dishList(3).at(3).rowid) << "the dish follows";
    wheel(5);
    EXPECT_EQ(list->currentRow(), 0);
}

// The status bar for every kind of page.
TEST_F(DishLibraryEditorTest, StatusBarNamesThePageShown) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    const int all = e->library().dishCount(dishes::Categories::kAll);
    const int cold = e->library().dishCount(4);
    struct Case {
        int category;
        QString status;
    };
    const QList<Case> cases = {
        {dishes::Categories::kAll, QStringLiteral(" 全部 %1 种菜肴").arg(all)},
        {4, QStringLiteral(" 冷菜类 %1 种菜肴").arg(cold)},
        // Beyond the 9 lines of the category file.
        {10, QStringLiteral(" 分类11(暂未命名) 0 种菜肴")},
    };
    for (const Case& c : cases) {
        e->showCategory(c.category);
        EXPECT_EQ(e->statusText(), c.status) << c.category;
    }
}

// Merge-open a second library and copy one of its categories: dishes the target category has
// already ask "不追加", "全不追加" or "取消"; the others are copied with their ingredients.
TEST_F(DishLibraryEditorTest, MergeCopiesACategoryAndAsksAboutDuplicates) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    // The second library: the shipped one, saved as a file of its own.
    const QString second = f.folder.path(QStringLiteral("UserFile/第二菜肴库.Cys"));
    f.prompter.expectFile(second);
    ASSERT_TRUE(e->saveAs());
    // Two dishes of 荤菜类 are gone from the working library; they are the ones to copy back.
    clickCategory(e, 1);
    const QStringList meat = dishNames(e);
    ASSERT_GE(meat.size(), 5);
    for (const int row : {3, 1}) {
        e->dishGrid()->setCurrentCell(row, 0);
        e->deleteDish(dishes::Confirm::DoNotAsk);
    }
    EXPECT_FALSE(e->library().findDish(meat.at(3)));

    f.prompter.expectFile(second);
    e->action("N_MergeOpen")->trigger();
    ASSERT_TRUE(e->mergePageShown());
    EXPECT_FALSE(e->action("N_Delete")->isEnabled()) << "the library's commands wait";
    ASSERT_GE(e->mergeButtons().size(), 2);
    QTest::mouseClick(e->mergeButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(dishNames(e), meat) << "the second library's 荤菜类";
    EXPECT_EQ(e->statusText(), dishes::editor::mergeStatus(e->mergeButtons().at(1)->text(),
                                                           static_cast<int>(meat.size())));
    QMenu* menu = e->mergeMenu();
    QAction* into = menu->findChild<QAction*>(QStringLiteral("N_MergeInto1"));
    ASSERT_NE(into, nullptr);
    EXPECT_EQ(into->text(), dishes::editor::mergeItem(1, QStringLiteral("荤菜类")));
    // Dish 0 exists: skip it; dish 2 exists: skip it and all later ones without asking.
    f.prompter.expectChoose(dishes::messages::dishExists(meat.at(0)), 0);
    f.prompter.expectChoose(dishes::messages::dishExists(meat.at(2)), 1);
    f.prompter.expectTell(dishes::messages::dishesMerged(2));
    into->trigger();

    click(e, "Button_ClosePage");
    EXPECT_FALSE(e->mergePageShown());
    clickCategory(e, 1);
    QStringList now = dishNames(e);
    EXPECT_EQ(now.size(), meat.size());
    for (const QString& name : meat) EXPECT_TRUE(now.contains(name)) << name.toStdString();
    const std::optional<dishes::Dish> back = e->library().findDish(meat.at(3));
    ASSERT_TRUE(back);
    EXPECT_FALSE(e->library().ingredients(*back).isEmpty()) << "with its ingredients";
    EXPECT_TRUE(e->library().isChanged());

    // All of them there now: nothing is copied, and nothing is said at the end.
    f.prompter.expectFile(second);
    e->action("N_MergeOpen")->trigger();
    QTest::mouseClick(e->mergeButtons().at(1), Qt::LeftButton);
    f.prompter.expectChoose(dishes::messages::dishExists(meat.at(0)), 2);
    e->mergeMenu()->findChild<QAction*>(QStringLiteral("N_MergeInto1"))->trigger();
}

// A library file of an older layout is converted as it opens, behind the panel "正在更新数据结构，
// 请稍候..." whose bar counts the rows converted; the editor's controls wait meanwhile. A file of
// the current layouts opens without it.
TEST_F(DishLibraryEditorTest, OlderFileIsConvertedBehindTheProgressPanel) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    namespace layouts = store::layouts;
    QTemporaryDir staging;
    const auto at = [&](const char* file) { return staging.filePath(QString::fromUtf8(file)); };
    test::writeRows(at("CYBaseM.dat"), layouts::dishes27(),
                    {{{QStringLiteral("Name"), QStringLiteral("老汤")},
                      {QStringLiteral("类别"), QStringLiteral("汤煲类")},
                      {QStringLiteral("关联"), QStringLiteral("汤煲类老汤")},
                      {QStringLiteral("总量"), 300.0}}});
    test::writeRows(at("CYBaseS.dat"), layouts::ingredients27(),
                    {{{QStringLiteral("原料名称"), QStringLiteral("冬瓜")},
                      {QStringLiteral("用量"), 200.0},
                      {QStringLiteral("关联"), QStringLiteral("汤煲类老汤")}},
                     {{QStringLiteral("原料名称"), QStringLiteral("小米")},
                      {QStringLiteral("用量"), 100.0},
                      {QStringLiteral("关联"), QStringLiteral("汤煲类老汤")}}});
    test::writeRows(at("CYBaseT.dat"), layouts::dishTextsMemo(), {});
    const QString old = f.folder.path(QStringLiteral("UserFile/老菜肴库.Cys"));
    test::packLibrary({{QStringLiteral("Working\\CYBaseM.dat"), at("CYBaseM.dat")},
                       {QStringLiteral("Working\\CYBaseS.dat"), at("CYBaseS.dat")},
                       {QStringLiteral("Working\\CYBaseT.dat"), at("CYBaseT.dat")}},
                      old);

    struct Seen {
        int done;
        int total;
        bool panelShown;
        bool controlsEnabled;
    };
    QList<Seen> seen;
    QProgressBar* bar = e->conversionBar();
    QObject::connect(bar, &QProgressBar::valueChanged, e, [&](int value) {
        seen.append(Seen{value, bar->maximum(), e->conversionPanel()->isVisible(),
                         e->centralWidget()->isEnabled() || e->menuBar()->isEnabled()});
    });
    f.prompter.expectFile(old);
    e->action("N_Open")->trigger();
    ASSERT_EQ(seen.size(), 4);
    for (int i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen.at(i).done, i);
        EXPECT_EQ(seen.at(i).total, 3);
        EXPECT_TRUE(seen.at(i).panelShown);
        EXPECT_FALSE(seen.at(i).controlsEnabled);
    }
    EXPECT_FALSE(e->conversionPanel()->isVisible());
    EXPECT_TRUE(e->centralWidget()->isEnabled());
    EXPECT_TRUE(e->menuBar()->isEnabled());
    clickCategory(e, 5);
    EXPECT_EQ(dishNames(e), QStringList{QStringLiteral("老汤")});
    EXPECT_EQ(e->ingredientGrid()->rowCount(), 2);

    // Saved in the current layouts, it opens again without converting.
    const QString current = f.folder.path(QStringLiteral("UserFile/新菜肴库.Cys"));
    f.prompter.expectFile(current);
    ASSERT_TRUE(e->saveAs());
    seen.clear();
    f.prompter.expectFile(current);
    e->action("N_Open")->trigger();
    EXPECT_TRUE(seen.isEmpty());
    clickCategory(e, 5);
    EXPECT_EQ(dishNames(e), QStringList{QStringLiteral("老汤")});
}

// "新建", then "保存" asks for a file name; "清空菜肴库" empties the library and "打开" brings the
// saved file back, with its categories, as the current file.
TEST_F(DishLibraryEditorTest, NewSaveClearAndOpenAgain) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    f.prompter.expectAsk(dishes::messages::clearQuestion(dishes::messages::kNewText),
                         base::Prompter::Yes);
    e->action("N_New")->trigger();
    EXPECT_EQ(e->categoryButtons().size(), dishes::Categories::defaults().count() + 1);
    enter(e->dishGrid(), QStringLiteral("新库第一道菜"));
    EXPECT_EQ(e->library().dishCount(dishes::Categories::kAll), 1);

    const QString file = f.folder.path(QStringLiteral("UserFile/新的菜肴库.Cys"));
    f.prompter.expectFile(file);
    EXPECT_TRUE(e->save());
    EXPECT_EQ(f.prompter.fileRequests().last().caption, dishes::messages::kSaveCaption);

    f.prompter.expectAsk(dishes::messages::clearQuestion(dishes::messages::kClearText),
                         base::Prompter::Yes);
    e->action("N_ClearLibrary")->trigger();
    EXPECT_EQ(e->dishGrid()->rowCount(), 0);

    f.prompter.expectFile(file);
    e->action("N_Open")->trigger();
    EXPECT_EQ(e->category(), 0);
    EXPECT_EQ(dishNames(e), QStringList{QStringLiteral("新库第一道菜")});
    EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("Label_File"))->text(),
              dishes::editor::fileStatus(QDir::toNativeSeparators(file)));
}

// Closing a changed library asks; "取消" keeps the editor open with the change, "不保存" closes
// and the library at rest is as before, "保存" closes and keeps it.
TEST_F(DishLibraryEditorTest, CloseAsksAboutChanges) {
    struct Case {
        int answer;  // 保存, 不保存
        bool kept;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.answer);
        const QString name = QStringLiteral("关窗菜%1").arg(c.answer);
        Editor* e = open();
        ASSERT_NE(e, nullptr);
        addDish(e, 2, name);
        f.prompter.expectChoose(dishes::editor::kCloseQuestion, 2);
        e->close();
        ASSERT_EQ(f.window().dishLibraryEditor(), e) << "取消 keeps the editor open";
        EXPECT_TRUE(e->library().findDish(name));
        f.prompter.expectChoose(dishes::editor::kCloseQuestion, c.answer);
        e->close();
        QCoreApplication::processEvents();
        ASSERT_EQ(f.window().dishLibraryEditor(), nullptr);
        EXPECT_EQ(f.session->dishNames().contains(name), c.kept);
        Editor* again = open();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->library().findDish(name).has_value(), c.kept);
        again->close();
        QCoreApplication::processEvents();
    }
}

}  // namespace

namespace {

// "菜肴导出至Excel": the category shown goes to the workbook the user names, which the desktop
// opens; every dish only after the question; label mode adds the rows per 100 g; without a
// program for the file the message says where it is.
TEST_F(DishLibraryEditorTest, ExportsTheCategoryToAWorkbook) {
    Editor* e = open();
    ASSERT_NE(e, nullptr);
    clickCategory(e, 0);
    const int dishes = e->dishGrid()->rowCount();
    ASSERT_GT(dishes, 0);
    const QString file = f.folder.path(QStringLiteral("UserFile/主食.xlsx"));
    f.prompter.expectFile(file).expectTell(exchange::messages::kDone);
    e->action("N_Excel1")->trigger();
    const base::Prompter::FileRequest asked = f.prompter.fileRequests().last();
    EXPECT_EQ(QDir(asked.folder).canonicalPath(),
              QDir(f.folder.path(QStringLiteral("UserFile"))).canonicalPath());
    EXPECT_EQ(asked.fileName, e->library().categoryName(0) + QStringLiteral(".xlsx"));
    EXPECT_EQ(f.shell.openedFiles, QStringList{file});
    store::Result<exchange::Sheet> sheet = exchange::readFirstSheet(file);
    ASSERT_TRUE(sheet.ok()) << sheet.message().toStdString();
    EXPECT_EQ(sheet->name, QStringLiteral("0"));
    EXPECT_EQ(sheet->textAt(1, 0), e->dishGrid()->text(0));
    EXPECT_FALSE(sheet->textAt(0, 1).isEmpty());

    // Every dish: No gives up before anything is asked or written.
    clickCategory(e, dishes::Categories::kAll);
    f.prompter.expectAsk(exchange::messages::kAllDishesQuestion, base::Prompter::No);
    e->action("N_Excel1")->trigger();
    EXPECT_EQ(f.shell.openedFiles.size(), 1);

    // Yes, in label mode, and no program to open it.
    ASSERT_TRUE(e->library().options().setReferenceMethod(3));
    f.shell.filesOpen = false;
    const QString all = f.folder.path(QStringLiteral("UserFile/全部菜肴.xlsx"));
    f.prompter.expectAsk(exchange::messages::kAllDishesQuestion, base::Prompter::Yes)
        .expectFile(all)
        .expectTell(exchange::messages::sheetNotOpened(QDir::toNativeSeparators(all)));
    e->action("N_Excel1")->trigger();
    sheet = exchange::readFirstSheet(all);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet->name, QStringLiteral("16"));
    EXPECT_EQ(sheet->merges.size(), e->dishGrid()->rowCount());
    for (const exchange::Range& block : sheet->merges)
        EXPECT_EQ(sheet->textAt(block.lastRow, 1), QStringLiteral("100g含量"));
    ASSERT_TRUE(e->library().options().setReferenceMethod(0));
}

}  // namespace
