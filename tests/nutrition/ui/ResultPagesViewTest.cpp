/*
 * Shows one real day's evaluation in the result pages and checks what a dietitian would see. The
 * tested pages are the intake blocks, the share page with its numeric, chart and detail views, and
 * the tabbed result book around them. Checks cover cell texts, tooltips, colours, block layout at
 * several widths, tab switching and building pages only when they are first needed. The fixture
 * builds the day and its whole-day evaluation once, and every test reads them through static
 * pointers. The last test compares, pixel for pixel, a result grid drawn by its own delegate with
 * the same grid drawn by `QStyledItemDelegate`.
 */
#include "../../foods/ui/QtPrinters.h"
#include "RealDay.h"
#include "ScriptedPrompter.h"
#include "base/Numbers.h"
#include "nutrition/ui/EnergySourcesPageView.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/ResultBook.h"
#include "nutrition/ui/ResultStyle.h"
#include "nutrition/ui/ShareChartView.h"
#include "nutrition/ui/SharePageView.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <memory>

namespace {

using nutrition::IntakePageView;
using nutrition::SharePageView;

// Record columns used below.
constexpr int kWater = 1;
constexpr int kEnergy = 2;
constexpr int kCarbohydrate = 5;
constexpr int kFibre = 6;
constexpr int kVitaminA = 8;
constexpr int kNiacin = 14;
constexpr int kVitaminE = 16;
constexpr int kSodium = 20;
// Vitamin D is the nutrient the chart test strips of its reference:
// `recordColumn(kVitaminD).referencePosition` locates it in the reference set.
constexpr int kVitaminD = 28;

// Builds an opaque RGB colour, so expected colours compare directly with the colours the views
// give their brushes.
QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// The day and its evaluation are built once: the food table is real and takes a moment.
class ResultPagesView : public testing::Test {
  protected:
    // Runs once for the suite, before any test. The evaluation uses the shipped reference set and
    // covers the whole day (`kWholeDay`), so every test that reads `evaluation` sees the same
    // numbers.
    static void SetUpTestSuite() {
        day = new test::RealDay;
        evaluation = new nutrition::Evaluation(day->evaluate());
    }
    // Deletes in reverse order of creation, after the last test of the suite.
    static void TearDownTestSuite() {
        delete evaluation;
        delete day;
    }

    // The result area on screen with the evaluation of the day, a Monday.
    static void showMonday(nutrition::ResultBook& book) {
        // The book gets a size and is exposed on screen before the evaluation arrives, so the
        // evaluation reaches a book already laid out at that size.
        book.resize(1100, 290);
        book.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
        book.showEvaluation(*evaluation, store::WorkspaceKind::Day, QStringLiteral("周一"));
    }

    static test::RealDay* day;
    static nutrition::Evaluation* evaluation;
};

// Both pointers stay null until `SetUpTestSuite` runs.
test::RealDay* ResultPagesView::day = nullptr;
nutrition::Evaluation* ResultPagesView::evaluation = nullptr;

// Each of the 28 panels must appear in its own block at its own row, with its caption, hints,
// intake, reference and note mark.
TEST_F(ResultPagesView, IntakePageShowsEveryNutrientInItsBlockAndRow) {
    test::ScriptedPrompter prompter;
    IntakePageView view(prompter);
    view.showPage(evaluation->intake);
    EXPECT_EQ(view.titleBar()->text(), QStringLiteral("周一每人每日营养素摄入量"));

    ASSERT_EQ(evaluation->intake.panels.size(), 28);
    for (const nutrition::IntakePanel& p : evaluation->intake.panels) {
        SCOPED_TRACE(p.caption.toStdString());
        const QTableWidget* block = view.block(p.block);
        // Panel rows are 1-based and table rows 0-based: water, in the third row of block 5, has
        // `p.row` 3 and is read from item row 2.
        const int row = p.row - 1;
        ASSERT_NE(block->item(row, IntakePageView::kName), nullptr);
        EXPECT_EQ(block->item(row, IntakePageView::kName)->text(), p.caption.trimmed());
        EXPECT_EQ(block->item(row, IntakePageView::kName)->toolTip(), p.nameHint);
        EXPECT_EQ(block->item(row, IntakePageView::kIntake)->text(), p.intake);
        EXPECT_EQ(block->item(row, IntakePageView::kReference)->text(), p.reference);
        EXPECT_EQ(block->item(row, IntakePageView::kReference)->toolTip(), p.referenceHint);
        // The note column shows a single "*" only for a panel that has a message to open; any
        // other note cell is empty.
        EXPECT_EQ(block->item(row, IntakePageView::kNote)->text(),
                  p.nameMessage.isEmpty() ? QString() : QStringLiteral("*"));
        // Block 0 has only four columns (name, intake, reference, note), so only the other blocks
        // are checked for a UL cell.
        if (p.block == 0) {
            EXPECT_EQ(block->columnCount(), 4);
        } else {
            EXPECT_EQ(block->item(row, IntakePageView::kUpperLevel)->text(), p.upperLevel);
        }
    }

    // A few cells a dietitian reads first, against the day's own numbers.
    const nutrition::Totals& t = evaluation->totals;
    EXPECT_EQ(view.cell(kEnergy, IntakePageView::kName)->text(), QStringLiteral("能 量 (Kcal)"));
    // Also checking that the total is non-empty keeps this from passing on two empty strings.
    EXPECT_EQ(view.cell(kEnergy, IntakePageView::kIntake)->text(), t.text(kEnergy));
    EXPECT_FALSE(t.text(kEnergy).isEmpty());
    // 2140 is position 1 of the shipped reference set, and fibre's 25 is position 5, so these
    // cells come straight from `shippedReference()`.
    EXPECT_EQ(view.cell(kEnergy, IntakePageView::kReference)->text(), QStringLiteral("2140"));
    EXPECT_EQ(view.cell(kFibre, IntakePageView::kReference)->text(), QStringLiteral("25"));
    // Water stands in the third row of the last block and has no reference.
    EXPECT_EQ(view.block(5)->item(2, IntakePageView::kIntake)->text(), t.text(kWater));
    // "－" stands in both the reference and the UL cell of a nutrient that has neither.
    EXPECT_EQ(view.cell(kWater, IntakePageView::kReference)->text(), QStringLiteral("－"));
    EXPECT_EQ(view.cell(kWater, IntakePageView::kUpperLevel)->text(), QStringLiteral("－"));
    // Energy sits in block 0, which has no UL column, so `cell` returns null instead of an item.
    EXPECT_EQ(view.cell(kEnergy, IntakePageView::kUpperLevel), nullptr);
    EXPECT_EQ(view.cell(kNiacin, IntakePageView::kReference)->toolTip(),
              QStringLiteral("烟酸当量 mgNE"));

    // Headers: the first block has no UL column.
    EXPECT_EQ(view.block(0)->horizontalHeaderItem(IntakePageView::kIntake)->text(),
              QStringLiteral("实际摄入量"));
    EXPECT_EQ(view.block(3)->horizontalHeaderItem(IntakePageView::kUpperLevel)->text(),
              QStringLiteral("最高耐受量(UL)"));
    // The note mark is red, so it is seen as something to click.
    EXPECT_EQ(view.cell(kCarbohydrate, IntakePageView::kNote)->foreground().color(),
              rgb(208, 0, 0));
}

// Only nutrients with a note message open a message box when their note cell is clicked. Clicks
// anywhere else must stay silent.
TEST_F(ResultPagesView, NoteMarksOpenTheirMessagesAndOthersNothing) {
    test::ScriptedPrompter prompter;
    IntakePageView view(prompter);
    view.showPage(evaluation->intake);
    view.resize(1200, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // `visualItemRect` gives the cell in viewport coordinates, so the click goes to the block's
    // viewport and not to the table widget itself.
    auto clickNote = [&](int k) {
        const nutrition::IntakePanel& p = evaluation->intake.ofColumn(k);
        QTableWidget* block = view.block(p.block);
        const QRect cell = block->visualItemRect(block->item(p.row - 1, IntakePageView::kNote));
        QTest::mouseClick(block->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // The expected message is queued before the click, because the scripted prompter checks each
    // message as it is shown.
    prompter.expectTell(
        QStringLiteral("碳水化合物实际摄入量应按下面公式计算：\n"
                       "碳水化合物摄入量(g)＝成分表中碳水化合物值(g)－成分表中膳食纤维值(g)"));
    clickNote(kCarbohydrate);
    // The vitamin E text is taken from the evaluation itself, so only the link from click to
    // message is tested here.
    prompter.expectTell(evaluation->intake.ofColumn(kVitaminE).nameMessage);
    clickNote(kVitaminE);
    // Vitamin A has a hint but no note; sodium neither: clicking there shows nothing (the
    // scripted prompter fails on any message not expected).
    clickNote(kVitaminA);
    clickNote(kSodium);
    // `done()` confirms both queued messages were shown. A count of 2 confirms the vitamin A and
    // sodium clicks added nothing.
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(prompter.shown().size(), 2);
}

// An evaluation without dishes is shown after a full one. The intake cells must be emptied, while
// each reference stays as the new evaluation gives it.
TEST_F(ResultPagesView, IntakePageClearedForAnEmptyWorkspaceKeepsReferences) {
    nutrition::EvaluationInput input;
    input.hasDishes = false;
    input.workspaceCaption = QStringLiteral("周二");
    input.reference = test::RealDay::shippedReference();
    // The UL record points into the fixture's reference table, which lives as long as `day`.
    input.upperLevels = &day->references.record(test::RealDay::kAdultRecord);
    const nutrition::Evaluation empty = nutrition::evaluate(input);

    test::ScriptedPrompter prompter;
    IntakePageView view(prompter);
    view.showPage(evaluation->intake);
    // Showing the full day first means an empty cell here proves it was cleared, not merely never
    // filled.
    view.showPage(empty.intake);
    for (const nutrition::IntakePanel& p : empty.intake.panels) {
        EXPECT_EQ(view.cell(p.k, IntakePageView::kIntake)->text(), QString()) << p.k;
        EXPECT_EQ(view.cell(p.k, IntakePageView::kReference)->text(), p.reference) << p.k;
    }
    EXPECT_EQ(view.cell(kEnergy, IntakePageView::kReference)->text(), QStringLiteral("2140"));
}

// The widths shrink from 2000 to 400. At each width, the six blocks must not overlap, and when
// several share a row they must end inside the scroll area's viewport.
TEST_F(ResultPagesView, IntakeBlocksNeverOverlapAndFitTheWidthGiven) {
    test::ScriptedPrompter prompter;
    IntakePageView view(prompter);
    view.showPage(evaluation->intake);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Starting at 7, one more than the six blocks, makes the first comparison pass for any block
    // count.
    int previous = 7;
    for (int width : {2000, 1100, 700, 400}) {
        SCOPED_TRACE(width);
        view.resize(width, 400);
        // Processing events lets the view re-lay its blocks for the new width before
        // `blocksPerRow` is read.
        QCoreApplication::processEvents();
        const int perRow = view.blocksPerRow();
        // Narrower pages never hold more blocks a row.
        EXPECT_LE(perRow, previous);
        previous = perRow;
        const QWidget* viewport = view.findChild<QScrollArea*>()->viewport();
        for (int a = 0; a < 6; ++a) {
            const QRect ra(view.block(a)->mapTo(&view, QPoint()), view.block(a)->size());
            // The right-edge check applies only when more than one block shares a row; a single
            // block per row is not held to the viewport width.
            if (perRow > 1) {
                const QRect inViewport(view.block(a)->mapTo(viewport, QPoint()),
                                       view.block(a)->size());
                EXPECT_LE(inViewport.right(), viewport->width()) << "block " << a;
            }
            // Each pair of blocks is compared once, by position in the view's own coordinates.
            for (int b = a + 1; b < 6; ++b) {
                const QRect rb(view.block(b)->mapTo(&view, QPoint()), view.block(b)->size());
                EXPECT_FALSE(ra.intersects(rb)) << a << " and " << b;
            }
        }
    }
    // At 400 pixels the blocks must stand one per row.
    EXPECT_EQ(previous, 1);
}

// The numeric and detail views show each judged nutrient's name, share and mark; the marks in
// their colours.
TEST_F(ResultPagesView, ShareViewsListNamesPercentsAndColouredMarks) {
    // Each of the 24 judged rows must appear in both the numeric and the detail view. An "up" mark
    // is drawn in light red and a "down" mark in light blue.
    SharePageView view;
    view.showPage(evaluation->shares);
    EXPECT_EQ(view.titleBar()->text(), QStringLiteral("周一营养素摄入量占参考值的百分比"));
    ASSERT_EQ(evaluation->shares.rows.size(), 24);

    int ups = 0;
    int downs = 0;
    for (const nutrition::ShareRow& r : evaluation->shares.rows) {
        SCOPED_TRACE(r.name.toStdString());
        EXPECT_EQ(view.numericCell(r.k, SharePageView::kName)->text(), r.name);
        EXPECT_EQ(view.numericCell(r.k, SharePageView::kPercent)->text(), r.percentText());
        const QTableWidgetItem* mark = view.numericCell(r.k, SharePageView::kMark);
        EXPECT_EQ(mark->text(), nutrition::markText(r.mark));
        if (r.mark == nutrition::ShareMark::Up) {
            EXPECT_EQ(mark->text(), QStringLiteral("↑"));
            EXPECT_EQ(mark->foreground().color(), rgb(255, 128, 128));
            ++ups;
        } else if (r.mark == nutrition::ShareMark::Down) {
            EXPECT_EQ(mark->text(), QStringLiteral("↓"));
            EXPECT_EQ(mark->foreground().color(), rgb(128, 128, 192));
            ++downs;
        }
        EXPECT_EQ(view.detailCell(r.k, SharePageView::kDetailName)->text(), r.detailName);
        EXPECT_EQ(view.detailCell(r.k, SharePageView::kIntake)->text(), r.intake);
        EXPECT_EQ(view.detailCell(r.k, SharePageView::kReference)->text(), r.reference);
        EXPECT_EQ(view.detailCell(r.k, SharePageView::kDetailPercent)->text(), r.percentText());
    }
    // The day is a real one: some nutrients fall short, some exceed.
    EXPECT_GT(ups, 0);
    EXPECT_GT(downs, 0);

    // Cells against numbers worked out from the day's totals.
    const nutrition::ShareRow* energy = evaluation->shares.ofColumn(kEnergy);
    ASSERT_TRUE(energy && energy->percent);
    EXPECT_EQ(view.numericCell(kEnergy, SharePageView::kName)->text(), QStringLiteral("能  量"));
    // The expected percent is energy over 2140, kept to one decimal by rounding half to even at
    // tenths. For example, 2000 kcal gives 2000 / 2140 * 1000 = 934.58, rounded to 935, then
    // divided by 10 to make 93.5.
    EXPECT_EQ(view.numericCell(kEnergy, SharePageView::kPercent)->text(),
              base::numberText(
                  base::roundHalfEven(evaluation->totals.value(kEnergy) / 2140 * 1000, 0) / 10));
    EXPECT_EQ(view.detailCell(kSodium, SharePageView::kDetailName)->text(),
              QStringLiteral("钠 (mg)"));
    EXPECT_EQ(view.detailCell(kEnergy, SharePageView::kReference)->text(), QStringLiteral("2140"));
    // Water, fibre, cholesterol and manganese are not judged.
    EXPECT_EQ(view.numericCell(kWater, SharePageView::kName), nullptr);
    EXPECT_EQ(view.numericCell(kFibre, SharePageView::kName), nullptr);

    EXPECT_EQ(view.numericGroup(0)->horizontalHeaderItem(0)->text(), QStringLiteral("营养素名称"));
    EXPECT_EQ(view.numericGroup(2)->horizontalHeaderItem(1)->text(),
              QStringLiteral("占参考值百分比"));
    EXPECT_EQ(view.detailGroup(1)->horizontalHeaderItem(3)->text(), QStringLiteral("百分比%"));
}

// The expected colour of each bar, by its label.
QColor expectedBarColour(const QString& label) {
    // The chart colours bars by group. Energy, protein and vitamin A are red; the B vitamins
    // magenta; folate, vitamin C, calcium and phosphorus green. Any other label falls to cyan: for
    // example 钾, 钠 and VD all expect (0, 255, 255).
    static const QStringList red = {QStringLiteral("能量"), QStringLiteral("蛋白质"),
                                    QStringLiteral("VA")};
    static const QStringList magenta = {QStringLiteral("VB1"), QStringLiteral("VB2"),
                                        QStringLiteral("VB6"), QStringLiteral("VB12")};
    static const QStringList green = {QStringLiteral("叶酸"), QStringLiteral("VC"),
                                      QStringLiteral("钙"), QStringLiteral("磷")};
    if (red.contains(label))
        return rgb(255, 0, 0);
    if (magenta.contains(label))
        return rgb(255, 0, 255);
    if (green.contains(label))
        return rgb(0, 255, 0);
    return rgb(0, 255, 255);
}

// Each bar as the chart draws it: the one set holding a value there gives the colour.
struct DrawnBar {
    QString label;
    double value = 0;
    QList<QColor> colours;  // sets with a value at this bar
};

// Sums, for each category, the values of all bar sets and records the colour of each set that is
// non-zero there. A category where every set is 0 gets value 0 and no colour.
QList<DrawnBar> drawnBars(const nutrition::ShareChartView& chart) {
    QList<DrawnBar> bars;
    const QStringList labels = chart.categoryAxis()->categories();
    for (int i = 0; i < labels.size(); ++i) {
        DrawnBar bar{labels.at(i), 0, {}};
        for (QBarSet* set : chart.series()->barSets()) {
            if (set->at(i) != 0) {
                bar.value += set->at(i);
                bar.colours << set->color();
            }
        }
        bars << bar;
    }
    return bars;
}

TEST_F(ResultPagesView, ChartHasOneBarPerNutrientInItsColour) {
    // Vitamin D without a reference: no share, a bar of 0.
    nutrition::ReferenceValues reference = test::RealDay::shippedReference();
    // Reference positions are 1-based in the reference set, hence the minus one. A reference of 0
    // leaves vitamin D without a share.
    reference.at(size_t(nutrition::recordColumn(kVitaminD).referencePosition - 1)) = 0;
    const nutrition::Evaluation e = day->evaluate(reference);

    SharePageView view;
    view.showPage(evaluation->shares);
    // New shares of the same nutrients change the bars in place.
    const QList<QBarSet*> sets = view.chart()->series()->barSets();
    // Showing a second evaluation after the first must keep the same bar set objects, since the
    // nutrients are unchanged.
    view.showPage(e.shares);
    EXPECT_EQ(view.chart()->series()->barSets(), sets);
    const QStringList expectedLabels = {
        QStringLiteral("能量"), QStringLiteral("蛋白质"), QStringLiteral("VA"),
        QStringLiteral("VB1"),  QStringLiteral("VB2"),    QStringLiteral("VB6"),
        QStringLiteral("VB12"), QStringLiteral("叶酸"),   QStringLiteral("VC"),
        QStringLiteral("钙"),   QStringLiteral("磷"),     QStringLiteral("钾"),
        QStringLiteral("钠"),   QStringLiteral("镁"),     QStringLiteral("铁"),
        QStringLiteral("锌"),   QStringLiteral("硒"),     QStringLiteral("铜"),
        QStringLiteral("碘"),   QStringLiteral("VD")};
    const QList<DrawnBar> bars = drawnBars(*view.chart());
    ASSERT_EQ(bars.size(), expectedLabels.size());
    int coloured = 0;
    for (int i = 0; i < bars.size(); ++i) {
        const DrawnBar& bar = bars.at(i);
        SCOPED_TRACE(bar.label.toStdString());
        EXPECT_EQ(bar.label, expectedLabels.at(i));
        // The drawn bars follow the evaluation's bar list in order, so bar i is checked against
        // source bar i.
        const nutrition::ShareBar& source = e.shares.bars.at(i);
        EXPECT_DOUBLE_EQ(bar.value, source.value);
        if (bar.label == QStringLiteral("VD")) {
            EXPECT_EQ(bar.value, 0);
        }
        // A bar of 0 shows no colour; any other is one whole bar of its group's colour.
        if (bar.value != 0) {
            // More than one colour at a bar would mean two sets draw parts of it, so the test
            // stops there.
            ASSERT_EQ(bar.colours.size(), 1);
            EXPECT_EQ(bar.colours.first(), expectedBarColour(bar.label));
            ++coloured;
        }
    }
    // At least ten bars must carry a value, so the colour checks cannot pass on a chart of zeros.
    EXPECT_GE(coloured, 10);
    EXPECT_EQ(view.chart()->valueAxis()->titleText(), QStringLiteral("(%)"));
    // Every bar fits under the axis.
    for (const DrawnBar& bar : bars) EXPECT_LE(bar.value, view.chart()->valueAxis()->max());
    // Without a reference the numeric and detail views leave the cells empty.
    EXPECT_EQ(view.numericCell(kVitaminD, SharePageView::kPercent)->text(), QString());
    EXPECT_EQ(view.numericCell(kVitaminD, SharePageView::kMark)->text(), QString());
    EXPECT_EQ(view.detailCell(kVitaminD, SharePageView::kDetailPercent)->text(), QString());
}

// Clicking the centre of a tab shows its view and hides the one before it, while the title stays
// above whichever view is shown.
TEST_F(ResultPagesView, ShareViewsAreChosenOnTheirTabs) {
    SharePageView view;
    view.showPage(evaluation->shares);
    view.resize(1100, 260);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTabBar* tabs = view.viewTabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("数值"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("图示"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("详细"));
    EXPECT_TRUE(view.numericGroup(0)->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_TRUE(view.chart()->isVisible());
    EXPECT_FALSE(view.numericGroup(0)->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_TRUE(view.detailGroup(0)->isVisible());
    // One title above all three views.
    EXPECT_TRUE(view.titleBar()->isVisible());
}

// Finds the tab bar by its object name. The tab bar must sit below the stacked pages, since its y
// in the book exceeds theirs.
TEST_F(ResultPagesView, ResultBookHasItsTabsAtTheFootAndTitlesOnEveryPage) {
    test::ScriptedPrompter prompter;
    nutrition::ResultBook book(prompter);
    showMonday(book);

    QTabBar* tabs = book.findChild<QTabBar*>(QStringLiteral("tTabSet_Show"));
    ASSERT_NE(tabs, nullptr);
    const QStringList captions = {
        QStringLiteral("营养素摄入量"),   QStringLiteral("摄入量占参考值%"),
        QStringLiteral("三餐能量比"),     QStringLiteral("三大营养素供能比"),
        QStringLiteral("营养素食物来源"), QStringLiteral("宝塔/食物摄入量")};
    ASSERT_EQ(tabs->count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tabs->tabText(i), captions.at(i));
    EXPECT_GT(tabs->mapTo(&book, QPoint()).y(), book.book()->mapTo(&book, QPoint()).y());

    const QStringList titles = {QStringLiteral("周一每人每日营养素摄入量"),
                                QStringLiteral("周一营养素摄入量占参考值的百分比"),
                                QStringLiteral("周一三餐能量占全日能量百分比"),
                                QStringLiteral("周一三大营养素供能百分比"),
                                QStringLiteral("周一营养素食物来源"),
                                QStringLiteral("周一各类食物摄入量与膳食宝塔的比较")};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(book.titleBar(i)->text(), titles.at(i)) << i;

    // A click on a tab shows its page and asks for an evaluation for it.
    QSignalSpy chosen(&book, &nutrition::ResultBook::pageChosen);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    EXPECT_EQ(book.book()->currentWidget(), book.sharePage());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    EXPECT_EQ(book.book()->currentIndex(), 4);

    // The summary's fixed titles.
    book.showEvaluation(*evaluation, store::WorkspaceKind::Summary, QStringLiteral("汇总"));
    EXPECT_EQ(book.titleBar(5)->text(),
              QStringLiteral("各类食物平均每人每日摄入量与膳食宝塔的比较"));

    // The label mode keeps the first two tabs; a later page gives way to the first.
    book.setLabelMode(true);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("摄入量占参考值%"));
    EXPECT_LT(book.currentPage(), 2);
    EXPECT_EQ(book.book()->currentIndex(), book.currentPage());
    book.setLabelMode(false);
    EXPECT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("宝塔/食物摄入量"));
}

// A result area starts with the page it shows; the others, charts and all, come when they are
// first shown or asked for, with the last evaluation.
TEST_F(ResultPagesView, PagesAreBuiltWhenFirstShown) {
    test::ScriptedPrompter prompter;
    nutrition::ResultBook book(prompter);
    showMonday(book);
    EXPECT_EQ(book.findChildren<QChartView*>().size(), 0);
    for (int n = 1; n < 6; ++n) EXPECT_FALSE(book.pageBuilt(n)) << n;
    EXPECT_EQ(book.book()->count(), 6);

    QTabBar* tabs = book.tabs();
    // A click on tab 1 builds the share page on the spot, filled from the evaluation already
    // shown.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_TRUE(book.pageBuilt(1));
    EXPECT_EQ(book.book()->currentWidget(), book.sharePage());
    EXPECT_EQ(book.sharePage()->titleBar()->text(),
              QStringLiteral("周一营养素摄入量占参考值的百分比"));
    EXPECT_EQ(book.sharePage()->numericCell(kEnergy, SharePageView::kPercent)->text(),
              evaluation->shares.rows.first().percentText());
    for (int n = 2; n < 6; ++n) EXPECT_FALSE(book.pageBuilt(n)) << n;

    // Asked for, a page comes with the title of the last evaluation, and keeps its place.
    book.showEvaluation(*evaluation, store::WorkspaceKind::Summary, QStringLiteral("汇总"));
    // Reading `titleBar(3)` is what asks for page 3. It is built with the summary's title, lands
    // at index 3, leaves the current tab on 1, and page 4 stays unbuilt.
    EXPECT_EQ(book.titleBar(3)->text(), QStringLiteral("平均每人每日三大营养素供能百分比"));
    EXPECT_EQ(book.book()->indexOf(book.energySourcesPage()), 3);
    EXPECT_EQ(book.book()->currentIndex(), 1);
    EXPECT_FALSE(book.pageBuilt(4));
}

}  // namespace

namespace {

// The result grids draw their cells with texts laid out once; what they draw is what Qt's own
// delegate draws, pixel for pixel: names and figures, bold and coloured, on a background,
// aligned left, centred and right, and a text too wide for its cell, which is elided.
TEST(ResultCellDelegate, DrawsWhatTheStyledDelegateDraws) {
    // The table is made without a parent, so the unique_ptr owns and deletes it.
    QTableWidget* table = nutrition::makeResultTable(
        5, {QStringLiteral("营养素名称"), QStringLiteral("实际摄入量"), QString()}, nullptr);
    const std::unique_ptr<QTableWidget> owner(table);
    using nutrition::cellLook;
    nutrition::setCell(table, 0, 0, QStringLiteral("碳水化合物"));
    nutrition::setCell(table, 0, 1, QStringLiteral("1234.5"),
                       cellLook(Qt::AlignRight | Qt::AlignVCenter, rgb(29, 53, 87), true));
    nutrition::setCell(table, 0, 2, QStringLiteral("*"),
                       cellLook(Qt::AlignCenter, rgb(208, 0, 0), true));
    nutrition::CellLook band;
    band.background = rgb(0xe3, 0xeb, 0xf6);
    nutrition::setCell(table, 1, 0, QStringLiteral("维生素B6(mg)"), band);
    nutrition::setCell(table, 1, 1, QStringLiteral("0.8"), nutrition::kNumberCell);
    nutrition::setCell(table, 2, 1, QStringLiteral("－"), nutrition::kNumberCell);
    nutrition::setCell(table, 3, 2, QStringLiteral("↑"),
                       cellLook(Qt::AlignCenter, rgb(255, 128, 128), true));
    nutrition::setCell(table, 4, 0, QString());
    // The table is fitted before the 20-digit text is set, so its column keeps the narrower width
    // and the text must be elided.
    nutrition::fitTable(table);
    nutrition::setCell(table, 4, 1, QStringLiteral("12345678901234567890"), nutrition::kNumberCell);
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
    const QImage drawn = table->viewport()->grab().toImage();
    // The grid's own delegate is drawn first. `QStyledItemDelegate` then draws the same cells, and
    // the grid's own delegate is put back before the stack-allocated one goes out of scope.
    QAbstractItemDelegate* own = table->itemDelegate();
    QStyledItemDelegate styled;
    table->setItemDelegate(&styled);
    const QImage expected = table->viewport()->grab().toImage();
    table->setItemDelegate(own);
    ASSERT_EQ(drawn.size(), expected.size());
    int different = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        // Counts every pixel that differs between the two grabs; any count above zero fails.
        for (int x = 0; x < drawn.width(); ++x)
            different += drawn.pixel(x, y) != expected.pixel(x, y);
    }
    EXPECT_EQ(different, 0);
}

}  // namespace
