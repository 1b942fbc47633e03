// The day summary in the main window: "汇总", the summary tab and "结束汇总".

#include "FrameFixture.h"

#include "app/SummaryActions.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/ResultBook.h"
#include "record/Meals.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/RecordGridDelegate.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using nutrition::IntakePageView;
using record::FoodRowsModel;

// The food riceDay looks up by name; the summary later expects this same name on its one merged
// row.
const QString kRice = QStringLiteral("米饭（蒸，代表值）");
constexpr int kEnergy = 2;

// Each test gets a fresh fixture f, and SetUp must run first because w(), ws() and foods() reach
// into the window that f.start() opens.
class SummaryTest : public testing::Test {
  protected:
    void SetUp() override {
        // New days take the default settings without the settings dialog.
        ASSERT_TRUE(f.session->options().setAsksSettingsForNewWorkspace(false));
        // Any start result other than Run leaves no main window to drive, so the test stops here.
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    }

    app::MainWindow& w() { return f.window(); }
    record::Workspaces& ws() { return f.session->workspaces(); }
    FoodRowsModel* foods() { return w().recordEntry().foodModel(); }

    // Shows day n as a click on its tab does, and gives it one lunch dish of rice.
    void riceDay(int n, const QString& amount) {
        // Switching through the tab bar, not through Workspaces, lets the window's own tab
        // handling change the workspace; the next assert checks that both agree.
        w().workspaceTabs()->setCurrentIndex(n);
        ASSERT_EQ(ws().current(), n);
        // Workspace 0 is open from the start, before any settings.
        if (!ws().settings().exists())
            ws().initialiseSettings();
        // This prompter only answers the record calls below, so the questions scripted on
        // f.prompter stay for the test itself.
        test::ScriptedPrompter quiet;
        ASSERT_TRUE(ws().selectMeal(record::kLunch));
        const record::Edit dish = f.session->record().addDish(QStringLiteral("米饭"), 0, quiet);
        ASSERT_TRUE(dish.ok);
        ASSERT_TRUE(ws().setCurrentDish(dish.row));
        const foods::Food* food = f.session->foods().find(kRice);
        ASSERT_NE(food, nullptr);
        const record::Edit filled =
            f.session->record().fillRow(0, record::FoodChoice::of(*food), quiet);
        ASSERT_TRUE(filled.ok);
        // The amount goes in as typed text; three days of "150" give the 450 g row checked later.
        ASSERT_TRUE(f.session->record().setAmount(filled.row, amount, quiet).edit.ok);
        // Showing the whole day makes the intake page hold the day's total, which the summary's
        // average is later compared with.
        w().selectMeal(record::kWholeDay);
    }

    QString intake(int k) {
        return w().results()->intakePage()->cell(k, IntakePageView::kIntake)->text();
    }
    QString currentTabText() {
        return w().workspaceTabs()->tabText(w().workspaceTabs()->currentIndex());
    }

    test::FrameFixture f;
};

TEST_F(SummaryTest, ThreeDaysBecomeAReadOnlyAveragedSummaryTabThatEndSummaryRemoves) {
    QPushButton* summary = w().summaryButton();
    QPushButton* end = w().endSummaryButton();
    EXPECT_TRUE(summary->isEnabled());
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(end->isVisible());

    riceDay(0, QStringLiteral("150"));
    // This is read while day 0 holds only its rice, so it is one day's figure; the other two days
    // are identical, so the three-day average must equal it.
    const QString dayEnergy = intake(kEnergy);
    ASSERT_FALSE(dayEnergy.isEmpty());
    riceDay(2, QStringLiteral("150"));
    riceDay(4, QStringLiteral("150"));

    // The prompter expects exactly this question and answers Yes; done() then confirms that it was
    // asked.
    f.prompter.expectAsk(QStringLiteral("3日汇总完毕"), test::ScriptedPrompter::Yes);
    QTest::mouseClick(summary, Qt::LeftButton);
    ASSERT_TRUE(f.prompter.done());

    EXPECT_TRUE(w().summaryTabShown());
    EXPECT_EQ(currentTabText(), QStringLiteral("汇总"));
    EXPECT_EQ(ws().current(), record::Workspaces::kSummary);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("3日汇总结果"));
    EXPECT_EQ(w().statusText(1), QStringLiteral(" 汇总人数: 1"));
    EXPECT_FALSE(w().progressBar()->isVisible());
    EXPECT_FALSE(w().summaryActions().rowsBar()->isVisible());

    // One row of 450 g, shown as an ingredient list that cannot be edited.
    ASSERT_EQ(foods()->rowCount(), 1);
    EXPECT_EQ(foods()->rows().first().name, kRice);
    // The same food on three days is merged into one row: 3 × 150 g = 450 g.
    EXPECT_EQ(foods()->rows().first().amount, 450.0);
    EXPECT_FALSE(w().dishGrid()->isVisible());
    const record::RecordGridDelegate* delegate = w().recordEntry().foodDelegate();
    // Both columns are checked so that neither the name nor the amount can be edited or shows an
    // ellipsis in the summary.
    for (int column : {FoodRowsModel::kNameColumn, FoodRowsModel::kAmountColumn}) {
        const QModelIndex cell = foods()->index(0, column);
        EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable) << column;
        EXPECT_FALSE(delegate->hasEllipsis(cell)) << column;
    }

    // The analysis shows the average day, which is each of the three days.
    EXPECT_EQ(intake(kEnergy), dayEnergy);
    EXPECT_EQ(w().results()->titleBar(0)->text(), QStringLiteral("平均每人每日营养素摄入量"));

    // The 选项 page of the summary.
    EXPECT_FALSE(w().mealButtonBox()->isVisible());
    EXPECT_FALSE(summary->isVisible());
    EXPECT_FALSE(w().modeButton()->isVisible());
    EXPECT_FALSE(w().entryButton()->isVisible());
    EXPECT_FALSE(w().quickEntryButton()->isVisible());
    EXPECT_TRUE(end->isVisible());

    QTest::mouseClick(end, Qt::LeftButton);
    EXPECT_FALSE(w().summaryTabShown());
    // Ending the summary removes its tab, leaving seven day tabs with the first one current.
    EXPECT_EQ(w().workspaceTabs()->count(), 7);
    EXPECT_EQ(w().workspaceTabs()->currentIndex(), 0);
    EXPECT_EQ(ws().current(), 0);
    // The summary workspace's rows are dropped, not only hidden.
    EXPECT_FALSE(ws().rowsPresent(record::Workspaces::kSummary));
    EXPECT_EQ(intake(kEnergy), dayEnergy);
    EXPECT_TRUE(w().mealButtonBox()->isVisible());
    EXPECT_TRUE(summary->isVisible());
    EXPECT_TRUE(w().modeButton()->isVisible());
    EXPECT_TRUE(w().entryButton()->isVisible());
    EXPECT_FALSE(end->isVisible());
}

TEST_F(SummaryTest, ARefusedSummaryFromTheMenuShowsSundayWithoutASummaryTab) {
    auto* item = w().findChild<QAction*>(QStringLiteral("N_WeekSummary"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());

    // Only day 1 has data here, so the menu's summary is refused with a message and day 1 stays
    // shown.
    riceDay(1, QStringLiteral("150"));
    f.prompter.expectTell(QStringLiteral("要有两天以上的数据才能汇总"));
    item->trigger();
    EXPECT_EQ(ws().current(), 1);
    EXPECT_EQ(currentTabText(), QStringLiteral(" 周一"));
    EXPECT_FALSE(w().summaryTabShown());

    riceDay(3, QStringLiteral("150"));
    // Day 3 is given an energy unit that differs from day 1's, so with two days of data the
    // refusal now comes from the unit check.
    ASSERT_TRUE(ws().settings(3).setEnergyUnit(1));
    f.prompter.expectTell(QStringLiteral("能量单位不统一，不能汇总。"));
    item->trigger();
    ASSERT_TRUE(f.prompter.done());
    EXPECT_FALSE(w().summaryTabShown());
    // After this second refusal the window shows workspace 0, while the first refusal left day 1
    // shown.
    EXPECT_EQ(ws().current(), 0);
    EXPECT_EQ(currentTabText(), QStringLiteral(" 周日"));
    EXPECT_TRUE(w().summaryButton()->isVisible());
}

}  // namespace
