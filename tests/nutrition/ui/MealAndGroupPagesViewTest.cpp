// Pages 2 to 5 of the result book with a real day: the meal energy and energy sources pages,
// the food sources chart and the pagoda page, and what the book tells or refuses on them.

#include "RealDay.h"
#include "ScriptedPrompter.h"
#include "base/Numbers.h"
#include "nutrition/ui/EnergyHeader.h"
#include "nutrition/ui/EnergySourcesPageView.h"
#include "nutrition/ui/FoodGroupChartView.h"
#include "nutrition/ui/FoodGroupPageView.h"
#include "nutrition/ui/FoodSourcesChartView.h"
#include "nutrition/ui/FoodSourcesPageView.h"
#include "nutrition/ui/MealEnergyPageView.h"
#include "nutrition/ui/ResultBook.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace {

using nutrition::EnergySourcesPageView;
using nutrition::FoodGroupPageView;
using nutrition::MealEnergyPageView;

// Tab positions in the result book: clickTab clicks the tab at this index, and currentPage() and
// the stacked widget's currentIndex() are compared with the same numbers.
constexpr int kMealEnergyPage = 2;
constexpr int kEnergySourcesPage = 3;
constexpr int kFoodSourcesPage = 4;
constexpr int kFoodGroupPage = 5;

// The day and its evaluation are built once: the food table is real and takes a moment.
class ResultPagesMore : public testing::Test {
  protected:
    // Runs once for the whole suite, so every test shares one day and one evaluation; the tests
    // only read them, so no test's outcome depends on the order they run in.
    static void SetUpTestSuite() {
        day = new test::RealDay;
        evaluation = new nutrition::Evaluation(day->evaluate());
    }
    // The evaluation is deleted before the day it was made from, the reverse of the order in
    // SetUpTestSuite.
    static void TearDownTestSuite() {
        delete evaluation;
        delete day;
    }

    // The book on screen with the day evaluated for 周一.
    static void showBook(nutrition::ResultBook& book, const nutrition::Evaluation& e) {
        // A fixed size gives the tabs and pages room, and waiting for exposure first means
        // showEvaluation meets a mapped window. A failed ASSERT here only returns from this
        // helper, not from the calling test.
        book.resize(1100, 260);
        book.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
        // With page 0 current at this point, only that page is filled; the later tests rely on the
        // other pages staying empty until their tab is clicked.
        book.showEvaluation(e, store::WorkspaceKind::Day, QStringLiteral("周一"));
    }

    // A real mouse click at the tab's centre, so the book reacts exactly as to a user's choice,
    // with any question or refusal it raises; tabRect is only meaningful once the book is shown
    // and laid out.
    static void clickTab(nutrition::ResultBook& book, int page) {
        QTest::mouseClick(book.tabs(), Qt::LeftButton, {}, book.tabs()->tabRect(page).center());
    }

    static test::RealDay* day;
    static nutrition::Evaluation* evaluation;
};

// Definitions of the shared statics; they stay null outside the suite's lifetime.
test::RealDay* ResultPagesMore::day = nullptr;
nutrition::Evaluation* ResultPagesMore::evaluation = nullptr;

TEST_F(ResultPagesMore, MealEnergyPageShowsEachMealsEnergyShareAndRecommendation) {
    const nutrition::MealEnergyPage& p = evaluation->mealEnergy;
    // The real day is entered by meals, so its meal energy page must have been computed; without
    // this the texts below would be empty.
    ASSERT_TRUE(p.computed);
    MealEnergyPageView view;
    view.showPage(p);
    EXPECT_EQ(view.titleBar()->text(), QStringLiteral("周一三餐能量占全日能量百分比"));
    EXPECT_EQ(view.header()->caption()->text(), QStringLiteral("全日总能量："));
    // The day's energy over its meals, in the unit.
    double sum = 0;
    // Column 1 of each meal's sums holds its energy; the four meals together give the day's energy
    // for the header.
    for (const auto& meal : evaluation->totals.mealSums) sum += meal[1];
    // The header has no space before "(Kcal)", while the meal cells below have one. The sum is
    // rounded half to even: 2100.5 would show as 2100.
    EXPECT_EQ(view.header()->value()->text(),
              base::numberText(base::roundHalfEven(sum, 0)) + QStringLiteral("(Kcal)"));

    const QStringList captions = {"早餐能量比", "午餐能量比", "晚餐能量比", "加餐能量比"};
    // Meals in column order: breakfast, lunch, dinner, then the snack column.
    for (int meal = 0; meal < 4; ++meal) {
        SCOPED_TRACE(meal);
        const nutrition::MealEnergyRow& m = p.meals.at(size_t(meal));
        EXPECT_EQ(view.captionCell(meal, MealEnergyPageView::kCaptionRow)->text(),
                  captions.at(meal));
        EXPECT_EQ(view.captionCell(meal, MealEnergyPageView::kShareRow)->text(),
                  QStringLiteral("占总能量百分比"));
        EXPECT_EQ(view.captionCell(meal, MealEnergyPageView::kRecommendedRow)->text(),
                  QStringLiteral("推荐比例"));
        // Both optional values must be present before their texts are compared.
        ASSERT_TRUE(m.energy && m.percent);
        const double energy = base::roundHalfEven(evaluation->totals.mealSums[size_t(meal)][1], 0);
        EXPECT_EQ(view.valueCell(meal, MealEnergyPageView::kEnergyRow)->text(),
                  base::numberText(energy) + QStringLiteral(" (Kcal)"));
        // Share of one meal is its energy over the page's day energy, times 100, rounded half to
        // even: 630 of 2100 gives 30. The three main meals expect a full-width percent sign, the
        // snack column an ASCII one.
        EXPECT_EQ(view.valueCell(meal, MealEnergyPageView::kShareRow)->text(),
                  base::numberText(base::roundHalfEven(
                      evaluation->totals.mealSums[size_t(meal)][1] / p.dayEnergy * 100, 0)) +
                      (meal < 3 ? QStringLiteral(" ％") : QStringLiteral(" %")));
    }
    // Only breakfast's recommended range is checked; the snack column has no recommendation and
    // shows an empty cell.
    EXPECT_EQ(view.valueCell(0, MealEnergyPageView::kRecommendedRow)->text(),
              QStringLiteral("25～30 ％"));
    EXPECT_EQ(view.valueCell(3, MealEnergyPageView::kRecommendedRow)->text(), QString());

    // Cleared by an empty workspace's evaluation.
    nutrition::EvaluationInput empty;
    // A workspace without dishes evaluates to an empty meal energy page; showing it must blank the
    // header and cells left from the real day, not keep them.
    empty.hasDishes = false;
    view.showPage(nutrition::evaluate(empty).mealEnergy);
    EXPECT_EQ(view.header()->value()->text(), QString());
    EXPECT_EQ(view.valueCell(0, MealEnergyPageView::kEnergyRow)->text(), QString());
}

TEST_F(ResultPagesMore, EnergySourcesPageShowsTotalsSharesAndTheStarOnlyWhenAdjusted) {
    // The scripted prompter fails on any message it was not told to expect, so each expectation
    // set below is also a claim that nothing else is shown.
    test::ScriptedPrompter prompter;
    EnergySourcesPageView view(prompter);
    // The view is shown so the grid has real geometry for visualItemRect and the mouse click on
    // the star cell.
    view.resize(1000, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // With 4 kcal per gram for protein and carbohydrate and 9 for fat, protein 280 of 2100 kcal
    // gives 13 % and fat 720 gives 34 %. Carbohydrate 260 g gives 1040 of 2100, about 49.5 %,
    // shown as 50 % without a star; for 300 g the expected 53 % is 100 − (13 + 34), the formula in
    // the tooltip, and that case carries the star.
    struct Case {
        double carbohydrate;
        const char* share;
        bool star;
    } cases[] = {{260, "50 %", false}, {300, "53 %", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carbohydrate);
        nutrition::EnergySourcesInput in;
        in.protein = 70;
        in.fat = 80;
        in.carbohydrate = c.carbohydrate;
        in.energy = 2100;
        in.energyUnit = QStringLiteral("Kcal");
        in.age = 30;
        in.headerCaption = QStringLiteral("全日总能量：");
        in.header = QStringLiteral("2100(Kcal)");
        // The same view is reused for both cases, so the second pass also checks that the star
        // from one page is set or cleared by the next.
        view.showPage(nutrition::makeEnergySourcesPage(in));
        // The header text is the input's header, shown as given.
        EXPECT_EQ(view.header()->value()->text(), QStringLiteral("2100(Kcal)"));
        EXPECT_EQ(view.cell(0, EnergySourcesPageView::kCaption)->text(),
                  QStringLiteral("蛋白质供能百分比"));
        EXPECT_EQ(view.cell(0, EnergySourcesPageView::kTotal)->text(), QStringLiteral("70 g"));
        EXPECT_EQ(view.cell(0, EnergySourcesPageView::kShare)->text(), QStringLiteral("13 %"));
        EXPECT_EQ(view.cell(1, EnergySourcesPageView::kShareCaption)->text(),
                  QStringLiteral("脂肪供能占总能量百分比"));
        EXPECT_EQ(view.cell(1, EnergySourcesPageView::kShare)->text(), QStringLiteral("34 %"));
        EXPECT_EQ(view.cell(2, EnergySourcesPageView::kShare)->text(), QString::fromUtf8(c.share));
        EXPECT_EQ(view.cell(2, EnergySourcesPageView::kRecommended)->text(),
                  QStringLiteral("55～70％"));
        EXPECT_EQ(view.cell(1, EnergySourcesPageView::kRecommended)->text(),
                  QStringLiteral("20～30 %"));
        EXPECT_EQ(view.cell(2, EnergySourcesPageView::kCaption)->toolTip(),
                  QStringLiteral("碳水化合物占能比=100%-(蛋白质%+脂肪%)"));
        // The star sits in the note column of the carbohydrate row; it is read even when empty so
        // the same cell is clicked in both cases.
        QTableWidgetItem* star = view.cell(2, EnergySourcesPageView::kNote);
        EXPECT_EQ(star->text(), c.star ? QStringLiteral("*") : QString());
        // A click on the star opens the note; without a star it shows nothing (the scripted
        // prompter fails on any message not expected).
        if (c.star) {
            prompter.expectTell(
                QStringLiteral("此部分采用如下计算方法：\n\n碳水化合物占能比=100%-(蛋白质%+脂肪%)\n"
                               "此方法比采用“碳水化合物总量×4÷全日总能量”\n计算更接近于理论值。"));
        }
        // Item rectangles are in viewport coordinates, so the click goes to the grid's viewport,
        // not the grid itself.
        const QRect rect = view.grid()->visualItemRect(star);
        QTest::mouseClick(view.grid()->viewport(), Qt::LeftButton, {}, rect.center());
        // done() is true only once every expected message has been shown; for the case without a
        // star nothing was expected.
        EXPECT_TRUE(prompter.done());
    }
    // One message over both cases: the click on the empty note cell showed nothing.
    EXPECT_EQ(prompter.shown().size(), 1);
}

TEST_F(ResultPagesMore, FoodSourcesChartHasAnimalAndPlantBarsPerNutrient) {
    const nutrition::FoodSourcesPage& p = evaluation->sources;
    ASSERT_TRUE(p.computed);
    nutrition::FoodSourcesPageView view;
    view.showPage(p);
    EXPECT_EQ(view.titleBar()->text(), QStringLiteral("周一营养素食物来源"));
    const nutrition::FoodSourcesChartView* chart = view.chart();
    // Nine nutrient categories; the page's rows at index i below follow the same order, so row 1
    // is protein.
    EXPECT_EQ(chart->categoryAxis()->categories(),
              (QStringList{"能量", "蛋白质", "脂肪", "维生素A", "维生素B1", "维生素B2", "钙", "铁",
                           "锌"}));
    EXPECT_EQ(chart->valueAxis()->titleText(), QStringLiteral("占 总 摄 入 量 的 ％"));
    // Exactly two bar sets, one for animal and one for plant food.
    ASSERT_EQ(chart->series()->barSets().size(), 2);
    EXPECT_EQ(chart->animalSet()->label(), QStringLiteral("动物性食物(%)"));
    EXPECT_EQ(chart->plantSet()->label(), QStringLiteral("植物性食物(%)"));
    EXPECT_EQ(chart->animalSet()->color(), QColor(243, 90, 73));
    EXPECT_EQ(chart->plantSet()->color(), QColor(0, 255, 0));
    // The legend lays its markers out once the chart is shown.
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QStringList legend;
    // Hidden markers are skipped, so only the two sets' entries count.
    for (QLegendMarker* m : chart->chart()->legend()->markers())
        if (m->isVisible())
            legend << m->label();
    EXPECT_EQ(legend, (QStringList{"动物性食物(%)", "植物性食物(%)"}));
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const nutrition::FoodSourceRow& r = p.rows.at(size_t(i));
        ASSERT_TRUE(r.animalShare && r.plantShare);
        // Bars show each share rounded half to even to a whole percent.
        EXPECT_EQ(chart->animalSet()->at(i), base::roundHalfEven(*r.animalShare, 0));
        EXPECT_EQ(chart->plantSet()->at(i), base::roundHalfEven(*r.plantShare, 0));
        // The day has both kinds of food, and every row of it a pagoda group.
        EXPECT_NEAR(*r.animalShare + *r.plantShare, 100, 1e-9);
        EXPECT_GT(chart->animalSet()->at(i), 0);
        EXPECT_GT(chart->plantSet()->at(i), 0);
        // The value axis must reach at least every animal bar.
        EXPECT_LE(chart->animalSet()->at(i), chart->valueAxis()->max());
    }
}

TEST_F(ResultPagesMore, FoodGroupPageShowsTheChartFirstThenTheNumbers) {
    const nutrition::FoodGroupPage& p = evaluation->groups;
    FoodGroupPageView view;
    // The view is shown before the page is set so the visibility checks below reflect what is on
    // screen.
    view.resize(1100, 240);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.showPage(p);
    EXPECT_EQ(view.titleBar()->text(), QStringLiteral("周一各类食物摄入量与膳食宝塔的比较"));
    ASSERT_EQ(view.viewTabs()->count(), 2);
    EXPECT_EQ(view.viewTabs()->tabText(0), QStringLiteral("图示"));
    EXPECT_EQ(view.viewTabs()->tabText(1), QStringLiteral("数值"));
    // The chart tab is the first one and is current after showPage; the tables start hidden.
    EXPECT_TRUE(view.chart()->isVisible());
    EXPECT_FALSE(view.table(0)->isVisible());

    // Numbers from the day's rows: 250 g milk, 100 g steamed bread + 200 g rice + 200 g noodles,
    // 100 g tofu as dry soybeans, 300 g fruit, 400 g vegetables.
    struct Case {
        // Row index of the group in the table and in the chart's categories; groups 4, 8 and 9 are
        // checked apart below.
        int group;
        const char* name;
        const char* amount;
        const char* range;
        double bar;
        double reference;
        QColor colour;
    } cases[] = {
        {0, "谷类薯类及杂豆", "500", "250～400", 250, 163, QColor(0, 255, 0)},
        {1, "蔬菜类", "400", "300～500", 200, 200, QColor(0, 255, 0)},
        {2, "水果类", "300", "200～400", 150, 150, QColor(0, 255, 0)},
        {3, "畜禽肉类", "135", "50～75", 135, 63, QColor(255, 128, 192)},
        {5, "蛋类", "50", "25～50", 50, 38, QColor(255, 128, 0)},
        {6, "奶类及奶制品", "250", "300", 250, 300, QColor(255, 128, 0)},
        {7, "大豆类及坚果", "23", "30～50", 23, 40, QColor(135, 188, 241)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view.cell(c.group, FoodGroupPageView::kName)->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(view.cell(c.group, FoodGroupPageView::kAmount)->text(),
                  QString::fromUtf8(c.amount));
        EXPECT_EQ(view.cell(c.group, FoodGroupPageView::kRange)->text(),
                  QString::fromUtf8(c.range));
        // An intake bar carries its value and a list of colours; each group here has one colour,
        // and every reference bar shares a single colour.
        const auto intake = view.chart()->intakeBar(c.group);
        EXPECT_EQ(intake.value, c.bar);
        EXPECT_EQ(intake.colours, QList<QColor>{c.colour});
        const auto reference = view.chart()->referenceBar(c.group);
        EXPECT_EQ(reference.value, c.reference);
        EXPECT_EQ(reference.colours, QList<QColor>{QColor(241, 175, 109)});
    }
    // Fish, oil and salt were not eaten: no intake bar, the reference bar stands.
    for (int group : {4, 8, 9}) {
        // An uneaten group shows amount 0 and an intake bar with no colours, while its reference
        // bar keeps a positive value.
        EXPECT_EQ(view.cell(group, FoodGroupPageView::kAmount)->text(), QStringLiteral("0"));
        EXPECT_TRUE(view.chart()->intakeBar(group).colours.isEmpty());
        EXPECT_GT(view.chart()->referenceBar(group).value, 0);
    }
    EXPECT_EQ(view.chart()->valueAxis()->titleText(), QStringLiteral("(克)"));
    // The axis reaches at least 300, enough for the milk reference bar.
    EXPECT_GE(view.chart()->valueAxis()->max(), 300);
    const QStringList labels = view.chart()->categoryAxis()->categoriesLabels();
    // One label per group, ten in all, each the group's name and range on two lines.
    ASSERT_EQ(labels.size(), 10);
    EXPECT_EQ(labels.first(), QStringLiteral("谷薯类及杂豆/2<br>(250-400克)"));
    EXPECT_EQ(labels.last(), QStringLiteral("盐类<br>(6克)"));
    QStringList legend;
    for (QLegendMarker* m : view.chart()->chart()->legend()->markers())
        if (m->isVisible())
            legend << m->label();
    EXPECT_EQ(legend, (QStringList{"平衡膳食宝塔", "建议每日摄入量"}));
    // The intake column heads the first table and the pagoda column the second.
    EXPECT_EQ(view.table(0)->horizontalHeaderItem(1)->text(),
              QStringLiteral("各类食物人均摄入量\n(克)"));
    EXPECT_EQ(view.table(1)->horizontalHeaderItem(2)->text(),
              QStringLiteral("宝塔建议摄入量\n(克)"));

    // The second view tab shows both tables and hides the chart.
    QTest::mouseClick(view.viewTabs(), Qt::LeftButton, {}, view.viewTabs()->tabRect(1).center());
    EXPECT_TRUE(view.table(0)->isVisible());
    EXPECT_TRUE(view.table(1)->isVisible());
    EXPECT_FALSE(view.chart()->isVisible());
}

TEST_F(ResultPagesMore, BookFillsOnlyThePageOnScreenAndTellsAboutMissingMeals) {
    test::ScriptedPrompter prompter;
    nutrition::ResultBook book(prompter);
    // Only page 0 is filled by showBook, so the meal energy page still has an empty header here.
    showBook(book, *evaluation);
    // Page 0 is on screen; the later pages wait until they are chosen.
    EXPECT_EQ(book.mealEnergyPage()->page().header, QString());

    // Snacks alone: choosing page 2 tells that the meals are missing.
    QList<nutrition::DetailRow> snacks;
    // Snack rows only, taken from the real day by their meal name.
    for (const nutrition::DetailRow& r : day->rows)
        if (r.meal == QStringLiteral("加餐"))
            snacks << r;
    nutrition::EvaluationInput in;
    in.rows = snacks;
    in.reference = test::RealDay::shippedReference();
    const nutrition::Evaluation snackDay = nutrition::evaluate(in);
    // Showing the snack day while page 0 is current raises no question; the question comes only
    // when page 2 is chosen.
    book.showEvaluation(snackDay, store::WorkspaceKind::Day, QStringLiteral("周二"));
    // The expectation is set before the click, since the question is raised during it.
    prompter.expectAsk(QStringLiteral("食物数据没有分早、午、晚三餐录入，不能显示三餐能量比。"),
                       test::ScriptedPrompter::Yes);
    clickTab(book, kMealEnergyPage);
    EXPECT_TRUE(prompter.done());
    // Despite the question the tab changes to page 2; its cells stay empty while its title already
    // carries the new day's name.
    EXPECT_EQ(book.currentPage(), kMealEnergyPage);
    EXPECT_EQ(book.mealEnergyPage()->valueCell(0, MealEnergyPageView::kEnergyRow)->text(),
              QString());
    EXPECT_EQ(book.titleBar(kMealEnergyPage)->text(),
              QStringLiteral("周二三餐能量占全日能量百分比"));
    // The energy sources of the snacks still show.
    clickTab(book, kEnergySourcesPage);
    // The energy sources page needs no meals, so it fills from the snack rows alone.
    EXPECT_FALSE(
        book.energySourcesPage()->cell(0, EnergySourcesPageView::kShare)->text().isEmpty());

    // The day with its three meals: page 2 fills without a word.
    clickTab(book, kMealEnergyPage);
    // Choosing page 2 again for the same snack evaluation raised nothing: nothing was expected,
    // and done() still holds.
    ASSERT_TRUE(prompter.done());
    prompter.expectAsk(QStringLiteral("食物数据没有分早、午、晚三餐录入，不能显示三餐能量比。"),
                       test::ScriptedPrompter::Yes);
    // With page 2 on screen, showing the snack day again asks at once, without any tab click.
    book.showEvaluation(snackDay, store::WorkspaceKind::Day, QStringLiteral("周二"));
    EXPECT_TRUE(prompter.done());
    // The real day fills page 2 with no question, as the message count of two at the end confirms.
    book.showEvaluation(*evaluation, store::WorkspaceKind::Day, QStringLiteral("周一"));
    EXPECT_EQ(book.mealEnergyPage()->valueCell(0, MealEnergyPageView::kEnergyRow)->text(),
              evaluation->mealEnergy.meals[0].energyText);
    EXPECT_EQ(prompter.shown().size(), 2);
}

TEST_F(ResultPagesMore, BookTellsAnUnreadableEnergyUnitOnTheEnergySourcesPage) {
    test::ScriptedPrompter prompter;
    nutrition::ResultBook book(prompter);
    showBook(book, *evaluation);
    // The energy sources page is made current first so the new evaluation is shown on it.
    clickTab(book, kEnergySourcesPage);
    nutrition::EvaluationInput in;
    in.rows = day->rows;
    in.threeMealDishes = true;
    // An empty energy unit makes the energy sources page unreadable; the book asks with a warning
    // and leaves its cells empty.
    in.settings.energyUnit = QString();
    prompter.expectAsk(QStringLiteral("“能量单位”没能正确读出！\n\n 请重新进行计算设置再试一次。"),
                       test::ScriptedPrompter::Yes);
    book.showEvaluation(nutrition::evaluate(in), store::WorkspaceKind::Day, QStringLiteral("周一"));
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(book.energySourcesPage()->cell(0, EnergySourcesPageView::kShare)->text(), QString());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().icon, base::Prompter::Icon::Warning);
}

TEST_F(ResultPagesMore, FoodSourcesStayWhileAMealIsChosenAndAreHandedOnWhenShown) {
    test::ScriptedPrompter prompter;
    nutrition::ResultBook book(prompter);
    // foodSourcesShown is counted from before the book is shown, so any emission by showBook would
    // be seen.
    QSignalSpy stored(&book, &nutrition::ResultBook::foodSourcesShown);
    showBook(book, *evaluation);
    // Page 4 is not on screen yet, so nothing is handed on.
    EXPECT_EQ(stored.size(), 0) << "page 4 is not on screen";
    clickTab(book, kFoodSourcesPage);
    ASSERT_EQ(stored.size(), 1);
    // The signal's first argument carries the filled food sources page as a QVariant.
    const auto handed = stored.at(0).at(0).value<nutrition::FoodSourcesPage>();
    // Row 1 is protein, per the category order of the chart.
    EXPECT_EQ(handed.rows[1].animalBar(), evaluation->sources.rows[1].animalBar());
    const double proteinAnimal = book.foodSourcesPage()->chart()->animalSet()->at(1);
    EXPECT_EQ(proteinAnimal, evaluation->sources.rows[1].animalBar());

    // Breakfast alone: the page keeps the whole day and nothing is handed on.
    const nutrition::Evaluation breakfast =
        day->evaluate(test::RealDay::shippedReference(), QStringLiteral("早餐"));
    // A single meal gives a food sources page that is not computed.
    ASSERT_FALSE(breakfast.sources.computed);
    book.showEvaluation(breakfast, store::WorkspaceKind::Day, QStringLiteral("周一"));
    // With page 4 on screen, a page that is not computed leaves the chart on the whole day's
    // values and emits nothing.
    EXPECT_EQ(book.foodSourcesPage()->chart()->animalSet()->at(1), proteinAnimal);
    EXPECT_EQ(stored.size(), 1);
    // Back to the whole day.
    book.showEvaluation(*evaluation, store::WorkspaceKind::Day, QStringLiteral("周一"));
    // The whole day again, with page 4 still current, fills it and emits a second time.
    EXPECT_EQ(stored.size(), 2);
}

TEST_F(ResultPagesMore, PagodaPageIsRefusedUnder18AndThePreviousPageStays) {
    test::ScriptedPrompter prompter;
    nutrition::ResultBook book(prompter);
    // pageChosen is counted to prove a refused page starts no evaluation.
    QSignalSpy chosen(&book, &nutrition::ResultBook::pageChosen);
    nutrition::EvaluationInput in;
    in.rows = day->rows;
    in.settings.age = 14;
    // A 14-year-old's evaluation; the book opens on page 0 as usual.
    showBook(book, nutrition::evaluate(in));
    clickTab(book, kEnergySourcesPage);
    // Choosing page 3 emits pageChosen once.
    ASSERT_EQ(chosen.size(), 1);

    prompter.expectTell(
        QStringLiteral("此“宝塔分布”图示，及其各类食物的建议摄入量\n不适用于18岁以下人群。"));
    clickTab(book, kFoodGroupPage);
    EXPECT_TRUE(prompter.done());
    // Both the book's page and the stacked widget stay on page 3 after the refusal.
    EXPECT_EQ(book.currentPage(), kEnergySourcesPage);
    EXPECT_EQ(book.book()->currentIndex(), kEnergySourcesPage);
    EXPECT_EQ(chosen.size(), 1) << "no evaluation for a refused page";

    // An adult gets it.
    in.settings.age = 18;
    // Age 18 is the first age allowed, so the same tab click now opens the pagoda page.
    book.showEvaluation(nutrition::evaluate(in), store::WorkspaceKind::Day, QStringLiteral("周一"));
    clickTab(book, kFoodGroupPage);
    EXPECT_EQ(book.currentPage(), kFoodGroupPage);
    // Group 1 is vegetables: 400 g for the real day.
    EXPECT_EQ(book.foodGroupPage()->cell(1, FoodGroupPageView::kAmount)->text(),
              QStringLiteral("400"));
    EXPECT_EQ(prompter.shown().size(), 1);
}

}  // namespace
