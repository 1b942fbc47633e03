// What a typed amount draws again in the main window: the cells it changed, not the window. On a
// long day the whole food grid, the whole intake page or a new layout of the window cost more
// than a frame.

#include "FrameFixture.h"

#include "app/WorkspaceGrid.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/ResultBook.h"
#include "record/Meals.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using nutrition::IntakePageView;
using record::FoodRowsModel;

// The region each watched widget painted.
class PaintRecorder : public QObject {
  public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    void clear() { painted.clear(); }
    QRegion of(QWidget* widget) const {
        const auto it = painted.find(widget);
        return it == painted.end() ? QRegion() : it->second;
    }

    std::map<QObject*, QRegion> painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted[watched] += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

TEST(TypedAmountRepaint, OnlyTheCellsItChangedAreDrawnAgain) {
    test::FrameFixture f;
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.firstFocusTaken(); }, 5000));

    // A breakfast of 40 foods, listed whole.
    test::ScriptedPrompter quiet;
    record::Workspaces& ws = f.session->workspaces();
    (void)ws.initialiseSettings();
    ASSERT_TRUE(ws.selectMeal(record::kBreakfast));
    ASSERT_TRUE(f.session->record().addDish(QStringLiteral("早点"), 0, quiet).ok);
    const foods::FoodTable& table = f.session->foods();
    for (int i = 0; i < 40; ++i) {
        const record::Edit filled = f.session->record().fillRow(
            0, record::FoodChoice::of(table.at((i * 37) % table.size())), quiet);
        ASSERT_TRUE(filled.ok);
        ASSERT_TRUE(
            f.session->record().setAmount(filled.row, QStringLiteral("100"), quiet).edit.ok);
    }
    w.refreshStatus();
    w.setWorkingMode(false);
    w.selectMeal(record::kBreakfast);

    QTableView* grid = w.foodGrid();
    const FoodRowsModel* model = w.recordEntry().foodModel();
    ASSERT_GE(model->rowCount(), 40);
    // 101 g instead of 100 g, as a typist enters it.
    const auto typeAmount = [&](int row) {
        grid->setFocus();
        grid->setCurrentIndex(model->index(row, FoodRowsModel::kAmountColumn));
        QTest::qWait(20);
        QTest::keyClick(grid, '1');
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, QStringLiteral("01"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(20);
    };
    // The first amount of a run also enables the save commands.
    typeAmount(10);
    constexpr int kRow = 3;
    grid->setCurrentIndex(model->index(kRow, FoodRowsModel::kAmountColumn));
    QTest::qWait(20);

    PaintRecorder recorder;
    recorder.watch(grid->viewport());
    IntakePageView* intake = w.results()->intakePage();
    for (int j = 0; j < 6; ++j) recorder.watch(intake->block(j)->viewport());
    recorder.watch(w.statusBar());
    const QString energyBefore = intake->cell(2, IntakePageView::kIntake)->text();

    typeAmount(kRow);
    ASSERT_NE(intake->cell(2, IntakePageView::kIntake)->text(), energyBefore);

    // The grid: the typed row and the next one, where the cursor went.
    QRegion rows;
    for (int row : {kRow, kRow + 1}) {
        rows += QRect(0, grid->rowViewportPosition(row), grid->viewport()->width(),
                      grid->rowHeight(row));
    }
    const QRegion gridPainted = recorder.of(grid->viewport());
    EXPECT_FALSE(gridPainted.isEmpty());
    EXPECT_TRUE(gridPainted.subtracted(rows).isEmpty())
        << "painted beyond the two rows: " << gridPainted.boundingRect().height() << " of "
        << grid->viewport()->height() << " pixels high";

    // The intake page: figures of the intake column only.
    bool intakePainted = false;
    for (int j = 0; j < 6; ++j) {
        QTableWidget* block = intake->block(j);
        QRegion figures;
        for (int row = 0; row < block->rowCount(); ++row) {
            if (const QTableWidgetItem* item = block->item(row, IntakePageView::kIntake))
                figures += block->visualItemRect(item);
        }
        const QRegion painted = recorder.of(block->viewport());
        intakePainted = intakePainted || !painted.isEmpty();
        EXPECT_TRUE(painted.subtracted(figures).isEmpty()) << "block " << j;
    }
    EXPECT_TRUE(intakePainted);

    // Nothing made the window lay itself out again.
    EXPECT_TRUE(recorder.of(w.statusBar()).isEmpty());
}

// The grids draw less when the focus comes and goes, and otherwise take it as item views do:
// the first cell becomes current when the keyboard brings the focus, not when a click does.
TEST(TypedAmountRepaint, WorkspaceGridTakesTheFocusAsAnItemView) {
    QStandardItemModel model(3, 2);
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
        SCOPED_TRACE(reason);
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* grid = new app::WorkspaceGrid(&window);
        grid->setModel(&model);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        before->setFocus();
        grid->setFocus(reason);
        ASSERT_TRUE(grid->hasFocus());
        if (reason == Qt::MouseFocusReason)
            EXPECT_FALSE(grid->currentIndex().isValid());
        else
            EXPECT_EQ(grid->currentIndex(), model.index(0, 0));
        EXPECT_EQ(grid->testAttribute(Qt::WA_InputMethodEnabled), reason != Qt::MouseFocusReason);
    }
}

}  // namespace
