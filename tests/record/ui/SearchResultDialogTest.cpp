/*
 * Tests SearchResultDialog, which lists the names of search entries in a one-column grid. Taking a
 * row with the Take button, Return or a double click calls the callback once with that row's
 * index, accepts the dialog and records the chosen entry. Cancelling or pressing Escape rejects
 * the dialog without calling the callback. The last test runs the whole flow on a record: typed
 * initials that match several foods, the list read back from the program's folders, and the chosen
 * index filled into the typed row.
 */
#include "../../foods/ui/QtPrinters.h"
#include "../RecordFixture.h"
#include "record/ui/SearchResultDialog.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Only the name is set, and the other fields are left empty, because these tests read only the
// names that the grid shows.
QList<record::SearchListEntry> entries(const QStringList& names) {
    QList<record::SearchListEntry> list;
    for (const QString& n : names) list << record::SearchListEntry{QString(), n, {}, {}, {}};
    return list;
}

// The grid is expected to show these names in this order, so case rows 0 to 2 refer to these names
// by position.
const QStringList kNames = {QStringLiteral("馒头"), QStringLiteral("面条（煮）"),
                            QStringLiteral("米饭（蒸）")};

void show(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

TEST(SearchResultDialog, ListsTheMatchesAndTakesTheRowChosen) {
    enum class How { TakeButton, EnterInList, DoubleClick };
    struct Case {
        How how;
        int row;
    } cases[] = {{How::TakeButton, 0}, {How::EnterInList, 2}, {How::DoubleClick, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QList<int> taken;
        record::SearchResultDialog dialog(entries(kNames), record::ChoiceKind::Food,
                                          [&](int i) { taken << i; });
        show(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("查询结果"));
        QTableWidget* grid = dialog.findChild<QTableWidget*>(QStringLiteral("Grid_List"));
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->columnCount(), 1);
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("食物名称"));
        EXPECT_EQ(grid->horizontalHeaderItem(0)->textAlignment(), int(Qt::AlignCenter));
        QStringList shown;
        for (int r = 0; r < grid->rowCount(); ++r) shown << grid->item(r, 0)->text();
        EXPECT_EQ(shown, kNames);
        // Row 0 is current on opening; the Take button case depends on this.
        EXPECT_EQ(grid->currentRow(), 0);

        // The point is computed for every case but is used only by the double click.
        const QPoint at = grid->visualItemRect(grid->item(c.row, 0)).center();
        switch (c.how) {
            case How::TakeButton:
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button_Take")),
                                  Qt::LeftButton);
                break;
            case How::EnterInList:
                grid->setCurrentCell(c.row, 0);
                QTest::keyClick(grid, Qt::Key_Return);
                break;
            case How::DoubleClick:
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                break;
        }
        // The callback runs exactly once and gets the index of the row that was taken.
        EXPECT_EQ(taken, QList<int>{c.row});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_NE(dialog.chosen(), nullptr);
        EXPECT_EQ(dialog.chosen()->name, kNames.at(c.row));
    }
}

TEST(SearchResultDialog, GiveUpAndEscapeTakeNothing) {
    // Both ways of dismissing are run, with a fresh dialog and counter for each.
    for (bool escape : {false, true}) {
        int taken = 0;
        record::SearchResultDialog dialog(entries(kNames), record::ChoiceKind::Ingredient,
                                          [&](int) { ++taken; });
        show(dialog);
        QTableWidget* grid = dialog.findChild<QTableWidget*>(QStringLiteral("Grid_List"));
        // The grid gets focus so that Escape is pressed where a user would press it, in the list.
        grid->setFocus();
        if (escape) {
            QTest::keyClick(grid, Qt::Key_Escape);
        } else {
            auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("Button_Cancel"));
            EXPECT_EQ(cancel->text(), QStringLiteral("放弃"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        EXPECT_FALSE(dialog.isVisible()) << escape;
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(taken, 0);
        // chosenIndex stays -1 when nothing was taken.
        EXPECT_EQ(dialog.chosenIndex(), -1);
    }
}

using SearchResultForRecord = test::RecordTest;

// Choice kind 0 end to end: a typed name that matches several foods, the list read from
// ListCx.dat, the chosen one into the food row.
TEST_F(SearchResultForRecord, ChosenFoodFillsTheTypedRow) {
    start();
    test::ScriptedPrompter prompter;
    // Initials "MT" match several foods, so the typed row 0 is not filled directly; the result
    // asks for a choice and gives the kind of the list.
    const record::TypedNameResult typed = rec().enterTypedName(0, QStringLiteral("MT"), prompter);
    ASSERT_EQ(typed.outcome, record::TypedNameResult::Outcome::Choose);
    const QList<record::SearchListEntry> list = record::readSearchList(session->folders());
    QStringList listed;
    for (const record::SearchListEntry& e : list) listed << e.name;
    // 馒头 and 面条 share the initials; 烤馒头 contains 馒头.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("馒头"), QStringLiteral("面条（煮）"),
                                   QStringLiteral("烤馒头")}));

    // The callback fills the same row 0 from the index that the dialog reports, joining the dialog
    // to the record.
    record::SearchResultDialog dialog(list, typed.kind, [&](int index) {
        EXPECT_TRUE(rec().fillRowFromSearchList(0, index, prompter).ok);
    });
    show(dialog);
    QTableWidget* grid = dialog.findChild<QTableWidget*>(QStringLiteral("Grid_List"));
    // Index 2 is 烤馒头, the third entry in the list read from ListCx.dat.
    grid->setCurrentCell(2, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    const QList<record::DetailRow> rows = ws().allFoodRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().name, QStringLiteral("烤馒头"));
    // The code comes from the shipped food data for 烤馒头, which shows that the chosen entry, not
    // the first match, filled the row.
    EXPECT_EQ(rows.first().code, QStringLiteral("01-1-405"));
}

}  // namespace
