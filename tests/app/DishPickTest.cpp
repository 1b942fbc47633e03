// Dishes between the dish library and the record in the main window: both pickers, "存入菜肴库"
// and the dish-name lookup, on a fresh installation with the sample library in CYLib/.

#include "FrameFixture.h"

#include "app/MainMenus.h"
#include "base/Numbers.h"
#include "dishes/DishLibrary.h"
#include "dishes/DishValues.h"
#include "dishes/Messages.h"
#include "dishes/ui/DishEntryActions.h"
#include "dishes/ui/DishPicker.h"
#include "dishes/ui/DishPickerDialog.h"
#include "record/Meals.h"
#include "record/SearchList.h"
#include "record/ui/DishRowsModel.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/RecordGridDelegate.h"
#include "record/ui/SearchResultDialog.h"
#include "settings/Options.h"
#include "settings/WorkspaceSettingsFile.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace messages = dishes::messages;

// 二米饭 of the sample library: 240 g 粳米（标一） and 60 g 小米, 300 g in all.
const QString kDish = QStringLiteral("二米饭");

class DishPickTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w().firstFocusTaken(); }, 5000));
        ws().initialiseSettings();
    }

    app::MainWindow& w() { return f.window(); }
    record::Workspaces& ws() { return f.session->workspaces(); }
    record::RecordEntry& entry() { return w().recordEntry(); }

    void setWeightUnit(int unit) {
        settings::WorkspaceSettingsFile s = ws().settings();
        ASSERT_TRUE(s.setWeightUnit(unit));
    }

    // The library's values of the dish's ingredients: energy (kcal) by food.
    QMap<QString, double> libraryEnergy(const QString& dish) {
        QMap<QString, double> out;
        const std::optional<dishes::Dish> d = w().dishLibrary().findDish(dish);
        EXPECT_TRUE(d.has_value());
        if (d) {
            for (const dishes::Ingredient& i : w().dishLibrary().ingredients(*d))
                out.insert(i.food, i.value(2).value_or(0));
        }
        return out;
    }

    // "meal|link|food|amount" of the record's rows.
    QStringList rows() {
        QStringList out;
        for (const record::DetailRow& r : ws().allFoodRows()) {
            out << r.meal + QLatin1Char('|') + r.link + QLatin1Char('|') + r.name +
                       QLatin1Char('|') + QString::number(r.amount.value_or(-1));
        }
        return out;
    }

    static void click(QWidget* parent, const char* name) {
        auto* b = parent->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    test::FrameFixture f;
};

// "添加整套菜肴": the modal picker, in both total modes, in the workspace's unit (两).
TEST_F(DishPickTest, ModalPickerEntersADishInBothTotalModes) {
    setWeightUnit(2);
    w().selectMeal(record::kBreakfast);
    f.dialogs.expect(QStringLiteral("TForm_CYName"), [](QDialog& d) {
        auto& dialog = static_cast<dishes::DishPickerDialog&>(d);
        dishes::DishPicker* picker = dialog.picker();
        EXPECT_EQ(dialog.windowTitle(), messages::kPickerCaption);
        click(picker, "Button_Category0");
        EXPECT_TRUE(picker->statusText().startsWith(QStringLiteral("  面点主食类:  ")));
        ASSERT_TRUE(picker->selectDish(kDish));
        click(picker, "Radio_Actual");
        click(picker, "Button_Enter");
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << "it closes after the dish";
    });
    w().menus().addDishSet->trigger();

    // Lunch, scaled to 150 g: half of every amount. The mode is kept in Options.ini.
    w().selectMeal(record::kLunch);
    f.dialogs.expect(QStringLiteral("TForm_CYName"), [this](QDialog& d) {
        dishes::DishPicker* picker = static_cast<dishes::DishPickerDialog&>(d).picker();
        picker->search(QStringLiteral("米饭"));
        ASSERT_TRUE(picker->selectDish(kDish));
        click(picker, "Radio_Set");
        auto* total = picker->findChild<QLineEdit*>(QStringLiteral("Edit_SetTotal"));
        total->selectAll();
        QTest::keyClicks(total, QStringLiteral("150"));
        // The panel shows the energy of the set total: half the dish's.
        const std::optional<dishes::Dish> dish = w().dishLibrary().findDish(kDish);
        ASSERT_TRUE(dish.has_value());
        EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("Label_Set0"))->text(),
                  base::numberText(*dishes::scaledValue(*dish, 2, 150)));
        QTest::keyClick(total, Qt::Key_Return);
    });
    w().menus().addDishSet->trigger();
    EXPECT_EQ(f.session->options().dishEntryOption(), 2);

    EXPECT_EQ(rows(),
              (QStringList{"早餐|早餐二米饭|粳米（标一）|4.8", "早餐|早餐二米饭|小米|1.2",
                           "午餐|午餐二米饭|粳米（标一）|2.4", "午餐|午餐二米饭|小米|0.6"}));
    // A nutrient against the library's value, converted: the whole recipe, then half of it.
    const QMap<QString, double> energy = libraryEnergy(kDish);
    const QList<record::DetailRow> all = ws().allFoodRows();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.at(0).value(2), energy.value(QStringLiteral("粳米（标一）")));
    EXPECT_EQ(all.at(1).value(2), energy.value(QStringLiteral("小米")));
    EXPECT_NEAR(*all.at(2).value(2), energy.value(QStringLiteral("粳米（标一）")) / 2, 0.5);
    EXPECT_NEAR(*all.at(3).value(2), energy.value(QStringLiteral("小米")) / 2, 0.5);

    // The same dish again in lunch is refused.
    f.dialogs.expect(QStringLiteral("TForm_CYName"), [this](QDialog& d) {
        dishes::DishPicker* picker = static_cast<dishes::DishPickerDialog&>(d).picker();
        click(picker, "Button_CategoryAll");
        ASSERT_TRUE(picker->selectDish(kDish));
        f.prompter.expectTell(messages::dishInMeal(record::kLunch));
        click(picker, "Button_Enter");
        click(picker, "Button_Close");
    });
    w().menus().addDishSet->trigger();
    EXPECT_EQ(ws().allFoodRows().size(), 4);
}

// The dish entry button docks the picker in the entry panel; its button again closes it.
TEST_F(DishPickTest, DockedPickerEntersIntoTheCurrentMeal) {
    w().selectMeal(record::kDinner);
    click(&w(), "Button_DishEntry");
    ASSERT_TRUE(w().entryBoxOpen());
    ASSERT_EQ(w().entryBox()->objectName(), QStringLiteral("TForm_YYCyName"));
    dishes::DishPicker* picker = w().dishActions().dockedPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->findChild<QRadioButton*>(QStringLiteral("Radio_Actual"))->text(),
              QStringLiteral("菜肴实际总量"));
    f.prompter.expectTell(messages::kSearchEmptyDocked);
    click(picker, "Button_Search");
    ASSERT_TRUE(picker->selectDish(kDish));
    click(picker, "Button_Enter");
    EXPECT_EQ(rows(), (QStringList{"晚餐|晚餐二米饭|粳米（标一）|240", "晚餐|晚餐二米饭|小米|60"}));
    EXPECT_TRUE(w().entryBoxOpen()) << "the docked picker stays for the next dish";
    click(&w(), "Button_DishEntry");
    EXPECT_FALSE(w().entryBoxOpen());
}

// "存入菜肴库" of the dish grid's menu stores the dish in grams; the pickers list it.
TEST_F(DishPickTest, RecordDishIsStoredAndFoundInTheLibrary) {
    setWeightUnit(2);
    w().selectMeal(record::kLunch);
    test::ScriptedPrompter quiet;
    const qint64 dish = f.session->record().addDish(QStringLiteral("家常鸡蛋饼"), 0, quiet).row;
    ASSERT_TRUE(ws().setCurrentDish(dish));
    const foods::Food* egg = f.session->foods().find(QStringLiteral("鸡蛋（代表值）"));
    ASSERT_NE(egg, nullptr);
    const record::Edit filled = f.session->record().fillRow(0, record::FoodChoice::of(*egg), quiet);
    ASSERT_TRUE(f.session->record().setAmount(filled.row, QStringLiteral("2"), quiet).edit.ok);
    entry().viewChanged();

    QTableView* grid = w().dishGrid();
    const QRect r = grid->visualRect(grid->model()->index(0, 0));
    QContextMenuEvent event(QContextMenuEvent::Mouse, r.center(),
                            grid->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(grid->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* store = menu->findChild<QAction*>(QStringLiteral("N2_StoreDish3"));
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->isEnabled());
    menu->close();
    f.prompter.expectTell(messages::kStored);
    store->trigger();

    const std::optional<dishes::Dish> stored =
        w().dishLibrary().findDish(QStringLiteral("家常鸡蛋饼"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->category, QStringLiteral("3"));
    EXPECT_EQ(stored->total, 100.0);  // 2 两
    const QList<dishes::Ingredient> ingredients = w().dishLibrary().ingredients(*stored);
    ASSERT_EQ(ingredients.size(), 1);
    EXPECT_EQ(ingredients.first().amount, 100.0);

    // Storing it again is refused with the category's name.
    f.prompter.expectTell(messages::storedNameExists(QStringLiteral("荤素菜类")));
    w().dishActions().storeCurrentDish(4);

    f.dialogs.expect(QStringLiteral("TForm_CYName"), [](QDialog& d) {
        dishes::DishPicker* picker = static_cast<dishes::DishPickerDialog&>(d).picker();
        click(picker, "Button_Category3");
        EXPECT_TRUE(picker->listedNames().contains(QStringLiteral("家常鸡蛋饼")));
        click(picker, "Button_Close");
    });
    w().menus().addDishSet->trigger();
}

// Enter in the dish grid with search entry: pinyin initials find the library dish, which takes
// the typed row's place; with immediate entry the name stays as typed.
TEST_F(DishPickTest, TypedDishNameIsLookedUpInTheLibraryWithSearchEntry) {
    w().selectMeal(record::kBreakfast);
    w().menus().searchEntry->trigger();
    QTableView* grid = w().dishGrid();
    grid->setFocus();
    QTest::keyClick(grid, 'e');
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mf"));
    f.prompter.expectChoose(messages::lookupQuestion(kDish), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(ws().allDishRows().size(), 1);
    EXPECT_EQ(ws().allDishRows().first().dishName, kDish);
    EXPECT_EQ(rows(), (QStringList{"早餐|早餐二米饭|粳米（标一）|240", "早餐|早餐二米饭|小米|60"}));

    w().selectMeal(record::kLunch);
    w().menus().immediateEntry->trigger();
    grid->setFocus();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       QPoint(20, grid->viewport()->height() - 5));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("emf"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ws().allDishRows().last().dishName, QStringLiteral("emf"));
    EXPECT_EQ(ws().allFoodRows().size(), 2);
}

// Several library dishes hold the typed text: the choice list (kind 2) offers them, and the one
// taken replaces the typed dish with its foods.
TEST_F(DishPickTest, SeveralMatchesAreOfferedInTheChoiceList) {
    w().selectMeal(record::kDinner);
    w().menus().searchEntry->trigger();
    QTableView* grid = w().dishGrid();
    grid->setFocus();
    QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, QStringLiteral("粥"), Qt::NoModifier);
    QStringList offered;
    f.dialogs.expect(QStringLiteral("Form_SwList"), [&](QDialog& d) {
        auto& choice = static_cast<record::SearchResultDialog&>(d);
        EXPECT_EQ(choice.kind(), record::ChoiceKind::Dish);
        for (const record::SearchListEntry& e : choice.entries()) offered << e.name;
        // The matches come through the search list, each with its category number.
        const QList<record::SearchListEntry> list = record::readSearchList(f.session->folders());
        ASSERT_EQ(list.size(), offered.size());
        for (int i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list.at(i).name, offered.at(i));
            const std::optional<dishes::Dish> d = w().dishLibrary().findDish(offered.at(i));
            ASSERT_TRUE(d.has_value());
            EXPECT_EQ(list.at(i).category1, d->category) << offered.at(i).toStdString();
        }
        const int row = static_cast<int>(offered.indexOf(QStringLiteral("八宝粥")));
        ASSERT_GE(row, 0);
        choice.grid()->setCurrentCell(row, 0);
        choice.takeCurrent();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_GE(offered.size(), 5);
    for (const QString& name : offered)
        EXPECT_TRUE(name.contains(QStringLiteral("粥"))) << name.toStdString();
    ASSERT_EQ(ws().allDishRows().size(), 1);
    EXPECT_EQ(ws().allDishRows().first().dishName, QStringLiteral("八宝粥"));
    const std::optional<dishes::Dish> library =
        w().dishLibrary().findDish(QStringLiteral("八宝粥"));
    ASSERT_TRUE(library.has_value());
    EXPECT_EQ(ws().allFoodRows().size(), w().dishLibrary().ingredients(*library).size());

    // A name the library does not know leaves the search list empty; the dish is added as typed.
    w().selectMeal(record::kLunch);
    grid->setFocus();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       QPoint(20, grid->viewport()->height() - 5));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("qqqqq"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ws().allDishRows().last().dishName, QStringLiteral("qqqqq"));
    EXPECT_TRUE(record::readSearchList(f.session->folders()).isEmpty());
}

// The dish grid's name cell has the button that opens the modal picker.
TEST_F(DishPickTest, DishGridButtonOpensTheModalPicker) {
    w().selectMeal(record::kLunch);
    w().recordEntry().addDish();
    QTableView* grid = w().dishGrid();
    auto* delegate = qobject_cast<record::RecordGridDelegate*>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex name = grid->model()->index(0, 0);
    ASSERT_TRUE(delegate->hasEllipsis(name));
    f.dialogs.expect(QStringLiteral("TForm_CYName"), [](QDialog& d) {
        dishes::DishPicker* picker = static_cast<dishes::DishPickerDialog&>(d).picker();
        ASSERT_TRUE(picker->selectDish(kDish));
        click(picker, "Button_Enter");
    });
    Q_EMIT delegate->ellipsisClicked(name);
    EXPECT_TRUE(f.dialogs.shown().contains(QStringLiteral("TForm_CYName")));
    QStringList dishes;
    for (const record::MasterRow& m : ws().allDishRows()) dishes << m.dishName;
    EXPECT_TRUE(dishes.contains(kDish)) << dishes.join(QLatin1Char(',')).toStdString();
}

}  // namespace
