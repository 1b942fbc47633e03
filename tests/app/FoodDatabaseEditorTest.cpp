// The food database editor, opened from the pickers of the main window on a fresh installation
// with the shipped food table.

#include "FrameFixture.h"

#include "foods/FoodFiles.h"
#include "foods/Messages.h"
#include "foods/StandardData.h"
#include "foods/ui/FoodDatabaseEditor.h"
#include "foods/ui/FoodGridModel.h"
#include "foods/ui/FoodPicker.h"
#include "foods/ui/FoodPickerPanel.h"
#include "query/ui/QueryWindow.h"
#include "record/Meals.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using base::Prompter;
using foods::FoodDatabaseEditor;
using foods::FoodGridModel;

// Key presses that type the text, Chinese characters included.
void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class FoodEditorTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w().firstFocusTaken(); }, 5000));
    }

    app::MainWindow& w() { return f.window(); }
    foods::FoodTable& table() { return f.session->foods(); }

    // Opens the editor from the main window; `work` runs while it is shown.
    void inEditor(const std::function<void(FoodDatabaseEditor&)>& work) {
        f.dialogs.expect(QStringLiteral("TForm_SWBase"), [&](QDialog& d) {
            auto* editor = qobject_cast<FoodDatabaseEditor*>(&d);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("食物成分库管理"));
            work(*editor);
        });
        w().openFoodEditor();
        EXPECT_TRUE(f.dialogs.shown().contains(QStringLiteral("TForm_SWBase")));
    }

    template <typename T>
    static T* child(QWidget& parent, const QString& name) {
        T* found = parent.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QTableView* grid(FoodDatabaseEditor& e) {
        return child<QTableView>(e, QStringLiteral("DBGrid1"));
    }
    static FoodGridModel* model(FoodDatabaseEditor& e) {
        return static_cast<FoodGridModel*>(grid(e)->model());
    }
    static QLineEdit* edit(FoodDatabaseEditor& e, const QString& name) {
        return child<QLineEdit>(e, name);
    }
    static void click(FoodDatabaseEditor& e, const char* button) {
        QPushButton* b = child<QPushButton>(e, QString::fromLatin1(button));
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The food becomes current in the grid.
    void select(FoodDatabaseEditor& e, const QString& name) {
        const int position = table().indexOf(name);
        ASSERT_GE(position, 0) << name.toStdString();
        e.selectPosition(position);
        ASSERT_EQ(e.currentPosition(), position);
    }
    // Adds a user food through the panel: "添加食物", name, energy, "保存数据".
    void addThroughPanel(FoodDatabaseEditor& e, const QString& name, const QString& energy) {
        click(e, "Button_Add");
        QLineEdit* nameBox = edit(e, QStringLiteral("Edit_Name"));
        ASSERT_TRUE(nameBox->isVisible());
        typeText(nameBox, name);
        QLineEdit* energyBox = edit(e, QStringLiteral("Edit_Y30"));
        energyBox->clear();
        typeText(energyBox, energy);
        click(e, "Button_Post");
    }
    QString userFile() const {
        return f.folder.path(QStringLiteral("UserFile/用户食物成分库.Cfk"));
    }
    QByteArray fileBytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::FrameFixture f;
};

// The whole path of a user food: added and saved in the editor that the docked picker opened,
// listed by the next picker, entered in the record with its values, and there again when the
// editor (and a new start) rebuild the table from the file.
TEST_F(FoodEditorTest, AUserFoodFromTheEditorIsPickedEnteredAndKeptInItsFile) {
    f.session->workspaces().initialiseSettings();
    w().selectMeal(record::kBreakfast);
    QTest::mouseClick(w().entryButton(), Qt::LeftButton);
    foods::FoodPickerPanel* panel = w().recordEntry().foodPicker();
    ASSERT_NE(panel, nullptr);

    f.prompter.expectAsk(foods::messages::kEditorQuestionDocked, Prompter::Yes);
    f.dialogs.expect(QStringLiteral("TForm_SWBase"), [&](QDialog& d) {
        auto& e = static_cast<FoodDatabaseEditor&>(d);
        EXPECT_EQ(e.statusText(), QStringLiteral("  文件名称：") + userFile());
        EXPECT_FALSE(e.panelExpanded());
        addThroughPanel(e, QStringLiteral("自制豆浆"), QStringLiteral("45"));
        const foods::Food* soy = table().find(QStringLiteral("自制豆浆"));
        ASSERT_NE(soy, nullptr);
        EXPECT_EQ(soy->code, QStringLiteral("20111"));
        // The tree's first main category is where a new food goes, with its presets.
        EXPECT_EQ(soy->category1, QStringLiteral("谷类及制品"));
        EXPECT_EQ(soy->group, QStringLiteral("谷类"));
        EXPECT_EQ(e.currentPosition(), table().indexOf(QStringLiteral("自制豆浆")));
        test::screenshot(&e, QStringLiteral("user-food"));
        e.saveAction->trigger();
        EXPECT_FALSE(e.editing().state().changed);
        click(e, "Button_Close");
        EXPECT_FALSE(e.isVisible());
    });
    QTest::mouseClick(panel->picker()->findChild<QPushButton*>(QStringLiteral("Button_Edit")),
                      Qt::LeftButton);
    EXPECT_FALSE(w().entryBoxOpen()) << "the picker goes, so that the next reads the table";

    // The next picker finds the food and enters it.
    QTest::mouseClick(w().entryButton(), Qt::LeftButton);
    foods::FoodPicker* picker = w().recordEntry().foodPicker()->picker();
    typeText(picker->searchBox(), QStringLiteral("豆浆"));
    QTest::keyClick(picker->searchBox(), Qt::Key_Return);
    const qsizetype row = picker->listedNames().indexOf(QStringLiteral("自制豆浆"));
    ASSERT_GE(row, 0);
    picker->grid()->setCurrentCell(static_cast<int>(row), 0);
    QTest::mouseClick(picker->pickButton(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("200"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    record::FoodRowsModel* rows = w().recordEntry().foodModel();
    ASSERT_EQ(rows->rows().value(0).name, QStringLiteral("自制豆浆"));
    EXPECT_EQ(rows->index(0, 2).data().toString(), QStringLiteral("90"));  // 45 kcal × 2

    // The editor rebuilds the table from the file: the food is there.
    inEditor([&](FoodDatabaseEditor& e) {
        EXPECT_GE(table().indexOf(QStringLiteral("自制豆浆")), 0);
        e.close();
    });
    foods::FoodTable next(f.session->folder());
    test::ScriptedPrompter quiet;
    ASSERT_TRUE(foods::loadFoodTable(next, foods::standardDataArchive(),
                                     settings::Options(f.session->folder()).userFoodFile(), quiet));
    const foods::Food* again = next.find(QStringLiteral("自制豆浆"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->code, QStringLiteral("20111"));
    EXPECT_EQ(again->nutrient(2), 45.0);
}

// A query window left open follows the editor: the food added there is listed at once.
TEST_F(FoodEditorTest, AnOpenQueryWindowFollowsTheEditedTable) {
    w().openQuery(query::ui::QueryWindow::FoodPage);
    auto* query = qobject_cast<query::ui::QueryWindow*>(w().queryWindow());
    ASSERT_NE(query, nullptr);
    auto* names = query->findChild<QListWidget*>(QStringLiteral("ListBox_Foods"));
    ASSERT_NE(names, nullptr);
    const auto listed = [names](const QString& name) {
        return !names->findItems(name, Qt::MatchExactly).isEmpty();
    };
    ASSERT_FALSE(listed(QStringLiteral("自制酸奶")));

    inEditor([&](FoodDatabaseEditor& e) {
        addThroughPanel(e, QStringLiteral("自制酸奶"), QStringLiteral("70"));
        e.saveAction->trigger();
        click(e, "Button_Close");
    });
    EXPECT_TRUE(listed(QStringLiteral("自制酸奶")));
}

// A standard food cannot be changed: its boxes are read-only, the commands that change it are
// off, and its row is tinted; a user food's row is not.
TEST_F(FoodEditorTest, StandardFoodsAreReadOnlyAndTinted) {
    inEditor([&](FoodDatabaseEditor& e) {
        select(e, QStringLiteral("鸡蛋（代表值）"));
        EXPECT_TRUE(edit(e, QStringLiteral("Edit_Name"))->isReadOnly());
        EXPECT_TRUE(edit(e, QStringLiteral("Edit_Y50"))->isReadOnly());
        EXPECT_FALSE(child<QComboBox>(e, QStringLiteral("ComboBox_Lb1"))->isEnabled());
        for (QAction* a : {e.editAction, e.editSaveAction, e.deleteAction, e.gridDeleteAction})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(e.copyAddAction->isEnabled());
        EXPECT_FALSE(child<QPushButton>(e, QStringLiteral("Button_Delete"))->isEnabled());
        // Typing into a read-only box changes nothing, and a flag cannot be set.
        typeText(edit(e, QStringLiteral("Edit_Name")), QStringLiteral("x"));
        e.flagMenu(22)->actions().at(0)->trigger();
        const int egg = e.currentPosition();
        EXPECT_EQ(table().at(egg).name, QStringLiteral("鸡蛋（代表值）"));
        EXPECT_NE(table().at(egg).nutrientText(22), QStringLiteral("Tr"));
        EXPECT_FALSE(e.pending());

        const int row = model(e)->rowOf(egg);
        EXPECT_EQ(model(e)->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(242, 249, 231));
        EXPECT_EQ(grid(e)->palette().color(QPalette::Highlight), QColor(222, 237, 159));
        test::screenshot(&e, QStringLiteral("standard-row"));

        foods::Food mine = foods::FoodEditing::newFood(QStringLiteral("蛋类及制品"));
        mine.name = QStringLiteral("自家鸡蛋");
        ASSERT_TRUE(e.editing().add(mine));
        select(e, QStringLiteral("自家鸡蛋"));
        const int userRow = model(e)->rowOf(e.currentPosition());
        EXPECT_FALSE(model(e)->index(userRow, 0).data(Qt::BackgroundRole).isValid());
        EXPECT_FALSE(edit(e, QStringLiteral("Edit_Name"))->isReadOnly());
        for (QAction* a : {e.editAction, e.editSaveAction, e.deleteAction, e.gridDeleteAction})
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        f.prompter.expectAsk(foods::messages::kSaveChangesQuestion, Prompter::No);
        e.close();
    });
}

// Iron "Tr" from the value-flag menu of its box: 1E-10 in the table, "Tr" in the grid.
TEST_F(FoodEditorTest, IronTraceFromTheFlagMenuStoresTheTinyValue) {
    inEditor([&](FoodDatabaseEditor& e) {
        addThroughPanel(e, QStringLiteral("自制豆浆"), QStringLiteral("31"));
        const int soy = e.currentPosition();
        ASSERT_EQ(table().at(soy).name, QStringLiteral("自制豆浆"));
        QMenu* menu = e.flagMenu(22);  // 铁, Y50
        QStringList captions;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator())
                captions << a->text();
        }
        EXPECT_EQ(captions, (QStringList{"Tr  微量", "... 未检出", "－ 未检测", "(0) 估计零值",
                                         "() 估计数值", "un 不能计算", "返回"}));
        menu->actions().at(0)->trigger();
        EXPECT_EQ(table().at(soy).nutrient(22), 1e-10);
        EXPECT_EQ(table().at(soy).nutrient(2), 31.0) << "the other values stay";
        const int row = model(e)->rowOf(soy);
        EXPECT_EQ(model(e)->index(row, FoodGridModel::kFirstNutrient + 21).data().toString(),
                  QStringLiteral("Tr"));
        EXPECT_EQ(edit(e, QStringLiteral("Edit_Y50"))->text(), QStringLiteral("Tr"));

        // A value typed as its symbol is stored the same way; a bad number is refused.
        QLineEdit* zinc = edit(e, QStringLiteral("Edit_Y51"));
        zinc->clear();
        typeText(zinc, QStringLiteral("(0)"));
        click(e, "Button_Post");
        EXPECT_EQ(table().at(soy).nutrient(23), 4e-10);
        zinc->clear();
        typeText(zinc, QStringLiteral("1x"));
        f.prompter.expectTell(foods::messages::badNumber(QStringLiteral("锌(mg)"), "1x"));
        click(e, "Button_Post");
        EXPECT_TRUE(e.pending());
        click(e, "Button_Cancel");
        EXPECT_EQ(zinc->text(), QStringLiteral("(0)"));
        f.prompter.expectAsk(foods::messages::kSaveChangesQuestion, Prompter::No);
        e.close();
    });
}

// Column check boxes are kept in Options.ini: VD hidden stays hidden in the next editor.
TEST_F(FoodEditorTest, AHiddenColumnStaysHiddenAfterReopening) {
    inEditor([&](FoodDatabaseEditor& e) {
        QCheckBox* vd = child<QCheckBox>(e, QStringLiteral("CheckBox29"));
        EXPECT_EQ(vd->text(), QStringLiteral("VD(μg)"));
        EXPECT_TRUE(vd->isChecked());
        vd->click();
        EXPECT_TRUE(grid(e)->isColumnHidden(29));
        e.setGridFix(true);
        e.close();
    });
    inEditor([&](FoodDatabaseEditor& e) {
        EXPECT_FALSE(child<QCheckBox>(e, QStringLiteral("CheckBox29"))->isChecked());
        EXPECT_TRUE(grid(e)->isColumnHidden(29));
        // The others as the installation keeps them (碘, column 28, ships hidden).
        EXPECT_FALSE(grid(e)->isColumnHidden(27));
        EXPECT_TRUE(grid(e)->isColumnHidden(28));
        // The fixed name column: its own view shows the names, the grid scrolls the rest.
        EXPECT_TRUE(e.gridFixAction->isChecked());
        EXPECT_TRUE(child<QTableView>(e, QStringLiteral("DBGrid_Fix"))->isVisible());
        EXPECT_TRUE(grid(e)->isColumnHidden(0));
        e.close();
    });
    const settings::Options options(f.session->folder());
    EXPECT_FALSE(options.foodColumnVisible(29));
    EXPECT_TRUE(options.gridFix());
}

// "清除用户食物" deletes the user foods only; copy-add of an egg gives a user food "*鸡蛋…".
TEST_F(FoodEditorTest, CopyAddAndClearingUserFoods) {
    const int standardCount = table().size();
    inEditor([&](FoodDatabaseEditor& e) {
        select(e, QStringLiteral("鸡蛋（代表值）"));
        const foods::Food egg = table().at(e.currentPosition());
        e.copyAddAction->trigger();
        const foods::Food& copy = table().at(e.currentPosition());
        EXPECT_EQ(copy.name, QStringLiteral("*鸡蛋（代表值）"));
        EXPECT_EQ(copy.code, QStringLiteral("20111"));
        EXPECT_EQ(copy.nutrients, egg.nutrients);
        EXPECT_EQ(copy.category2, egg.category2);
        EXPECT_EQ(copy.group, egg.group);
        EXPECT_FALSE(edit(e, QStringLiteral("Edit_Name"))->isReadOnly());
        ASSERT_EQ(table().size(), standardCount + 1);

        f.prompter.expectAsk(foods::messages::kClearUserFoodsQuestion, Prompter::Yes);
        e.clearAction->trigger();
        EXPECT_EQ(table().size(), standardCount);
        EXPECT_EQ(table().indexOf(QStringLiteral("*鸡蛋（代表值）")), -1);
        EXPECT_GE(table().indexOf(QStringLiteral("鸡蛋（代表值）")), 0);
        f.prompter.expectAsk(foods::messages::kSaveChangesQuestion, Prompter::No);
        e.close();
    });
}

// Closing after an unsaved addition asks; No keeps the file as it was and closes.
TEST_F(FoodEditorTest, CloseAfterAnUnsavedAdditionNoLeavesTheFileAlone) {
    inEditor([&](FoodDatabaseEditor& e) {
        const QByteArray before = fileBytes(userFile());
        ASSERT_FALSE(before.isEmpty());
        addThroughPanel(e, QStringLiteral("未保存的食物"), QStringLiteral("10"));
        f.prompter.expectAsk(foods::messages::kSaveChangesQuestion, Prompter::No);
        e.close();
        EXPECT_FALSE(e.isVisible());
        EXPECT_EQ(fileBytes(userFile()), before);
    });
    // The next editor rebuilds from the file: the food is gone.
    inEditor([&](FoodDatabaseEditor& e) {
        EXPECT_EQ(table().indexOf(QStringLiteral("未保存的食物")), -1);
        e.close();
    });
}

// The search marks the matches and the grid shows them; the panel pages for the pictures.
TEST_F(FoodEditorTest, SearchShowsTheMarkedFoods) {
    inEditor([&](FoodDatabaseEditor& e) {
        QLineEdit* box = edit(e, QStringLiteral("Edit_Search"));
        f.prompter.expectTell(foods::messages::kEditorSearchTextMissing);
        QTest::keyClick(box, Qt::Key_Return);
        typeText(box, QStringLiteral("鸡蛋黄"));
        QTest::keyClick(box, Qt::Key_Return);
        QStringList shown;
        for (int r = 0; r < model(e)->rowCount(); ++r)
            shown << model(e)->index(r, 0).data().toString();
        EXPECT_EQ(shown, (QStringList{"鸡蛋黄", "鸡蛋黄（乌骨鸡）", "鸡蛋黄粉"}));
        box->clear();
        typeText(box, QStringLiteral("没有这种"));
        f.prompter.expectTell(foods::messages::kEditorNoSuchFood);
        QTest::keyClick(box, Qt::Key_Return);

        e.setPanelExpanded(true);
        EXPECT_EQ(e.panelAction->text(), QStringLiteral("收回编辑框"));
        select(e, QStringLiteral("鸡蛋（代表值）"));
        test::screenshot(&e, QStringLiteral("page-1"));
        child<QTabWidget>(e, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        test::screenshot(&e, QStringLiteral("page-2"));
        e.close();
    });
}

// The docked picker that stays open while the editor runs (the editor opened from the dish
// library's picker) lists the changed table when the editor closes.
TEST_F(FoodEditorTest, AnOpenPickerListsTheTableAsTheEditorLeftIt) {
    QTest::mouseClick(w().entryButton(), Qt::LeftButton);
    foods::FoodPicker* picker = w().recordEntry().foodPicker()->picker();
    picker->showMainCategory(QStringLiteral("谷类及制品"));
    ASSERT_FALSE(picker->listedNames().contains(QStringLiteral("自制馒头")));
    inEditor([&](FoodDatabaseEditor& e) {
        addThroughPanel(e, QStringLiteral("自制馒头"), QStringLiteral("220"));
        e.saveAction->trigger();
        e.close();
    });
    EXPECT_TRUE(picker->listedNames().contains(QStringLiteral("自制馒头")));
    EXPECT_TRUE(w().entryBoxOpen());
}

// Enter walks the panel: name, the three categories, 食部, the nutrients, back to the name.
TEST_F(FoodEditorTest, EnterWalksThePanelInItsOrder) {
    inEditor([&](FoodDatabaseEditor& e) {
        click(e, "Button_Add");
        QStringList order;
        QWidget* at = QApplication::focusWidget();
        for (int i = 0; i < 34 && at; ++i) {
            order << at->objectName();
            QTest::keyClick(at, Qt::Key_Return);
            at = QApplication::focusWidget();
        }
        QStringList expected = {"Edit_Name", "ComboBox_Lb1", "ComboBox_Lb2", "ComboBox_Lb3",
                                "Edit_SBS"};
        for (int y = 29; y <= 56; ++y) expected << QStringLiteral("Edit_Y%1").arg(y);
        expected << QStringLiteral("Edit_Name");
        EXPECT_EQ(order, expected);
        click(e, "Button_Cancel");
        e.close();
    });
}

// Files that cannot be opened keep the table and the current file as they were.
TEST_F(FoodEditorTest, BadUserFoodFilesAreRefusedWhenOpened) {
    inEditor([&](FoodDatabaseEditor& e) {
        addThroughPanel(e, QStringLiteral("自制豆浆"), QStringLiteral("31"));
        e.saveAction->trigger();
        const QString current = e.editing().state().fileName;
        const QByteArray good = fileBytes(current);
        const auto put = [&](const QString& name, const QByteArray& bytes) {
            QFile file(f.folder.path(QStringLiteral("UserFile/") + name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            return file.fileName();
        };
        struct Case {
            QString file;
            QString message;
        };
        const std::vector<Case> cases = {
            {put(QStringLiteral("截断.Cfk"), good.left(good.size() / 2)),
             foods::messages::userFoodsNotOpened(
                 foods::messages::notUserFoodFileWhy(QStringLiteral("截断.Cfk")))},
            {put(QStringLiteral("别的.Cfk"), QByteArray("PK\x03\x04 not ours")),
             foods::messages::userFoodsNotOpened(
                 foods::messages::notUserFoodFileWhy(QStringLiteral("别的.Cfk")))},
        };
        for (const Case& c : cases) {
            f.prompter.setLenient(true);
            f.prompter.expectFile(c.file);
            e.openAction->trigger();
            f.prompter.setLenient(false);
            EXPECT_TRUE(f.prompter.shownTexts().contains(c.message))
                << f.prompter.shownTexts().join('|').toStdString();
            EXPECT_GE(table().indexOf(QStringLiteral("自制豆浆")), 0);
            EXPECT_EQ(e.editing().state().fileName, current);
            EXPECT_EQ(e.statusText(), QStringLiteral("  文件名称：") + current);
        }
        e.close();
    });
}

// A value typed for one food and left by moving to another is stored for the food it was typed
// for; the cursor stays where it went.
TEST_F(FoodEditorTest, MovingAwayStoresTheEditForItsOwnFood) {
    inEditor([&](FoodDatabaseEditor& e) {
        for (const char* name : {"甲食物", "乙食物"}) {
            foods::Food food = foods::FoodEditing::newFood(QStringLiteral("谷类及制品"));
            food.name = QString::fromUtf8(name);
            ASSERT_TRUE(e.editing().add(food));
        }
        select(e, QStringLiteral("甲食物"));
        QLineEdit* energy = edit(e, QStringLiteral("Edit_Y30"));
        energy->selectAll();
        typeText(energy, QStringLiteral("77"));
        EXPECT_TRUE(e.pending());
        select(e, QStringLiteral("乙食物"));
        EXPECT_FALSE(e.pending());
        EXPECT_EQ(table().find(QStringLiteral("甲食物"))->nutrient(2), 77.0);
        EXPECT_EQ(table().find(QStringLiteral("乙食物"))->nutrient(2), 0.0);
        EXPECT_EQ(energy->text(), QStringLiteral("0"));
        f.prompter.expectAsk(foods::messages::kSaveChangesQuestion, Prompter::No);
        e.close();
    });
}

}  // namespace
