// The quick-entry windows on their own: loading the eight lists, entering, adding and deleting.

#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "base/Gbk.h"
#include "foods/FoodTable.h"
#include "foods/Messages.h"
#include "foods/StandardData.h"
#include "foods/ui/FoodPickerDialog.h"
#include "foods/ui/QuickListDialog.h"
#include "foods/ui/QuickListPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using foods::QuickListGrid;
using foods::QuickLists;
using test::ScriptedPrompter;

// The shipped food table in a program folder whose lists hold the first three foods of each
// group, in table order.
class QuickListTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        table = std::make_unique<foods::FoodTable>(program.folder());
        ScriptedPrompter quiet;
        ASSERT_TRUE(table->openStandard(foods::standardDataArchive(), quiet));
        writeDefaultLists();
    }
    void writeDefaultLists() const {
        for (int n = 1; n <= QuickLists::kCount; ++n) writeList(n, foodsOf(n, 3));
    }

    // The first `count` foods of a group, in table order.
    QStringList foodsOf(int list, int count) const {
        QStringList names;
        for (const foods::Food& f : table->foods()) {
            if (QuickLists::listOf(f) == list && names.size() < count)
                names << f.name;
        }
        return names;
    }
    void writeList(int n, const QStringList& names) const {
        QString text;
        for (const QString& name : names) text += name + QStringLiteral("\r\n");
        program.writeFile(QStringLiteral("SdbFile/QLr%1.txt").arg(n), *base::encodeGbk(text));
    }
    QStringList listFile(int n) const {
        return QuickLists(program.folder()).read(n).value_or(QStringList{"<missing>"});
    }
    static void triggerItem(QMenu* menu, const char* name) {
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }

    test::TempProgramFolder program;
    std::unique_ptr<foods::FoodTable> table;
    ScriptedPrompter prompter;
};

// Every list fills its column from the top; the grid has as many rows as the longest list, at
// least 20; a missing file says its own message once per load and leaves its column empty.
TEST_F(QuickListTest, LoadsEveryListIntoItsColumn) {
    const struct {
        int longList;  // list given 35 names; 0 none
        int missing;   // list whose file is removed; 0 none
        int rows;
    } cases[] = {{0, 0, 20}, {4, 0, 35}, {0, 2, 20}, {7, 8, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longList * 10 + c.missing);
        writeDefaultLists();
        if (c.longList)
            writeList(c.longList, foodsOf(c.longList, 35));
        if (c.missing)
            QFile::remove(QuickLists(program.folder()).path(c.missing));
        ScriptedPrompter p;
        QuickListGrid grid(*table, p);
        if (c.missing)
            p.expectTell(QuickLists::list(c.missing).missingMessage);
        grid.load();
        EXPECT_TRUE(p.done());
        EXPECT_EQ(grid.grid()->rowCount(), c.rows);
        for (int n = 1; n <= QuickLists::kCount; ++n) {
            const QStringList expected = n == c.missing    ? QStringList()
                                         : n == c.longList ? foodsOf(n, 35)
                                                           : foodsOf(n, 3);
            EXPECT_EQ(grid.column(n), expected) << n;
        }
        if (c.missing) {
            EXPECT_FALSE(QFileInfo::exists(QuickLists(program.folder()).path(c.missing)));
        }
    }
    // The message of list 2 as the lists have always said it.
    EXPECT_EQ(QuickLists::list(2).missingMessage, QStringLiteral("文件QLr2.txt没发现!"));
}

// Deleting the third name of column 5 takes the third line out of QLr5.txt and moves the names
// below it up; the grid keeps its rows. "删除" of the menu does not ask, the button does.
TEST_F(QuickListTest, DeleteTakesTheChosenLineOut) {
    const QStringList fruit = foodsOf(5, 5);
    writeList(5, fruit);
    foods::QuickListDialog dialog(*table, prompter);
    dialog.lists()->load();
    dialog.lists()->choose(3, 5);
    triggerItem(dialog.gridMenu(), "N_Delete");
    QStringList left = fruit;
    left.removeAt(2);
    EXPECT_EQ(listFile(5), left);
    EXPECT_EQ(dialog.lists()->column(5), left);
    EXPECT_EQ(dialog.lists()->grid()->rowCount(), 20);
    EXPECT_EQ(dialog.lists()->currentName(), fruit.at(3));

    // The button asks; No keeps the name.
    prompter.expectAsk(foods::messages::deleteQuickListNameQuestion(fruit.at(3)),
                       base::Prompter::No);
    QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(listFile(5), left);
    prompter.expectAsk(QStringLiteral("要删除“") + fruit.at(3) + QStringLiteral("”吗？"),
                       base::Prompter::Yes);
    QTest::mouseClick(dialog.deleteButton(), Qt::LeftButton);
    left.removeAt(2);
    EXPECT_EQ(listFile(5), left);

    // Below the end of the list nothing is chosen.
    dialog.lists()->choose(10, 5);
    prompter.expectTell(QStringLiteral("没有选定所要删除的食物名称！"));
    triggerItem(dialog.gridMenu(), "N_Delete");
    EXPECT_EQ(listFile(5), left);
    EXPECT_TRUE(prompter.done());
}

// "添加" runs the food picker in the mode that adds to the lists: a food already in its list
// warns and leaves the file; a new one is appended, and the grid shows it when the picker closes.
TEST_F(QuickListTest, AddThroughThePickerAppendsToTheFoodsList) {
    foods::QuickListDialog dialog(*table, prompter);
    dialog.lists()->load();
    const QStringList grains = foodsOf(1, 4);
    const QString known = grains.at(1);
    const QString fresh = grains.at(3);
    int runs = 0;
    QString pick;
    dialog.lists()->setDialogRun([&](QDialog& d) {
        ++runs;
        auto& picker = dynamic_cast<foods::FoodPickerDialog&>(d);
        EXPECT_EQ(picker.picker()->mode(), foods::PickerMode::QuickList);
        picker.picker()->searchBox()->setText(pick);
        EXPECT_TRUE(picker.picker()->search());
        const int row = static_cast<int>(picker.picker()->listedNames().indexOf(pick));
        picker.picker()->grid()->setCurrentCell(row, 0);
        picker.picker()->pickCurrent();
        return int(QDialog::Accepted);
    });

    pick = known;
    prompter.expectTell(QStringLiteral("“") + known + QStringLiteral("”在[谷薯豆类]中已经存在！"));
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    EXPECT_EQ(listFile(1), foodsOf(1, 3));

    pick = fresh;
    triggerItem(dialog.gridMenu(), "N_Add");
    EXPECT_EQ(listFile(1), grains);
    EXPECT_EQ(dialog.lists()->column(1), grains);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(prompter.done());
}

// Entering hands the food of the chosen name to the action: the dish editor's panel gets the
// food itself. An empty cell enters nothing; a name the food table no longer has says so.
TEST_F(QuickListTest, EnterHandsTheChosenFoodToTheAction) {
    writeList(6, {foodsOf(6, 1).at(0), QStringLiteral("已改名的肉")});
    foods::QuickListPanel panel(foods::QuickListForm::Dish, *table, prompter);
    EXPECT_EQ(panel.objectName(), QStringLiteral("Form_CYQSwlr"));
    QStringList got;
    QStringList codes;
    panel.lists()->setEnterAction([&](const foods::Food& f) {
        got << f.name;
        codes << f.code;
        return true;
    });
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.lists()->column(6).size(), 2);  // read when shown

    panel.lists()->choose(1, 6);
    QTest::mouseClick(panel.enterButton(), Qt::LeftButton);
    const foods::Food* meat = table->find(foodsOf(6, 1).at(0));
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(got, QStringList{meat->name});
    EXPECT_EQ(codes, QStringList{meat->code});

    panel.lists()->choose(2, 6);
    prompter.expectTell(QStringLiteral("食物查找失败！可更新食物名称再试一次。"));
    triggerItem(panel.gridMenu(), "N_Enter");
    panel.lists()->choose(5, 6);
    QTest::mouseClick(panel.enterButton(), Qt::LeftButton);
    EXPECT_EQ(got.size(), 1);
    EXPECT_TRUE(prompter.done());
}

// The window of its own closes after an entry - also one that entered nothing - unless
// "连续录入" is checked; then it stays, shows the badge and says it kept open.
TEST_F(QuickListTest, DialogClosesAfterEntryUnlessContinuous) {
    const QStringList milk = foodsOf(7, 3);
    int entered = 0;
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous);
        foods::QuickListDialog dialog(*table, prompter);
        dialog.lists()->setEnterAction([&](const foods::Food&) { return ++entered > 0; });
        QSignalSpy kept(&dialog, &foods::QuickListDialog::keptOpen);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.continuous()->setChecked(continuous);
        dialog.lists()->choose(1, 7);
        QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
        if (!continuous) {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            continue;
        }
        dialog.lists()->choose(2, 7);
        QTest::keyClick(dialog.lists()->grid(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(kept.size(), 2);
        EXPECT_EQ(kept.at(1).at(0).toString(), milk.at(1));
        EXPECT_TRUE(dialog.badge()->isVisible());
        EXPECT_EQ(dialog.badge()->text(),
                  QStringLiteral("“") + milk.at(1) + QStringLiteral("”录入完成"));
    }
    EXPECT_EQ(entered, 3);

    // Not continuous, an empty cell closes the window too.
    foods::QuickListDialog dialog(*table, prompter);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.lists()->choose(15, 1);
    QTest::mouseClick(dialog.pickButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
