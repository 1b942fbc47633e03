// The meal energy, energy sources, food sources and pagoda pages in the main window, on a fresh
// installation with the shipped food table: what the workspace's dishes, settings and foods
// make of them, and what the window keeps of them.

#include "FrameFixture.h"

#include "base/Numbers.h"
#include "nutrition/ui/EnergyHeader.h"
#include "nutrition/ui/EnergySourcesPageView.h"
#include "nutrition/ui/FoodGroupPageView.h"
#include "nutrition/ui/FoodSourcesChartView.h"
#include "nutrition/ui/FoodSourcesPageView.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/MealEnergyPageView.h"
#include "nutrition/ui/ResultBook.h"
#include "nutrition/ui/SharePageView.h"
#include "record/Meals.h"
#include "settings/WorkspaceSettingsFile.h"

#include <QBarSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using nutrition::FoodGroupPageView;
using nutrition::MealEnergyPageView;

constexpr int kMealEnergyPage = 2;
constexpr int kEnergySourcesPage = 3;
constexpr int kFoodSourcesPage = 4;
constexpr int kFoodGroupPage = 5;

class ResultPagesTest : public testing::Test {
  protected:
    void SetUp() override {
        // New days take the default settings without the settings dialog.
        ASSERT_TRUE(f.session->options().setAsksSettingsForNewWorkspace(false));
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        if (!ws().settings().exists())
            ws().initialiseSettings();
    }

    app::MainWindow& w() { return f.window(); }
    record::Workspaces& ws() { return f.session->workspaces(); }
    nutrition::ResultBook& book() { return *w().results(); }

    // A dish of one food with an amount (in the workspace's weight unit).
    void dish(const QString& meal, const QString& name, const QString& food,
              const QString& amount) {
        test::ScriptedPrompter quiet;
        ASSERT_TRUE(ws().selectMeal(meal));
        const record::Edit d = f.session->record().addDish(name, 0, quiet);
        ASSERT_TRUE(d.ok);
        ASSERT_TRUE(ws().setCurrentDish(d.row));
        const foods::Food* found = f.session->foods().find(food);
        ASSERT_NE(found, nullptr) << food.toStdString();
        const record::Edit filled =
            f.session->record().fillRow(0, record::FoodChoice::of(*found), quiet);
        ASSERT_TRUE(filled.ok);
        ASSERT_TRUE(f.session->record().setAmount(filled.row, amount, quiet).edit.ok);
    }

    void clickTab(int page) {
        QTabBar* tabs = book().tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    QString mealCell(int meal, MealEnergyPageView::Row row) {
        return book().mealEnergyPage()->valueCell(meal, row)->text();
    }

    // Saves a picture of the window when NUCA_SCREENSHOTS names a folder.
    void screenshot(const QString& name) {
        const QString folder = qEnvironmentVariable("NUCA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // The tables take their new sizes when the layouts have run.
        QCoreApplication::processEvents();
        w().grab().save(folder + u'/' + name + QStringLiteral(".png"));
    }

    test::FrameFixture f;
};

TEST_F(ResultPagesTest, MealSharesAreOfTheDayOnlyWithDishesOfAllThreeMeals) {
    dish(record::kBreakfast, QStringLiteral("米饭"), QStringLiteral("米饭（蒸，代表值）"),
         QStringLiteral("200"));
    dish(record::kLunch, QStringLiteral("米饭"), QStringLiteral("米饭（蒸，代表值）"),
         QStringLiteral("300"));
    w().selectMeal(record::kWholeDay);
    clickTab(kMealEnergyPage);
    // No dinner dish: the shares are of the reference energy, which the header shows.
    const QString reference =
        book().intakePage()->cell(2, nutrition::IntakePageView::kReference)->text();
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(book().mealEnergyPage()->header()->value()->text(),
              reference + QStringLiteral("(Kcal)"));
    // 200 g and 300 g of rice at 116 kcal per 100 g: 232 and 348 kcal.
    const double r = reference.toDouble();
    const auto percent = [](double share) {
        return base::numberText(base::roundHalfEven(share, 0)) + QStringLiteral(" ％");
    };
    EXPECT_EQ(mealCell(0, MealEnergyPageView::kEnergyRow), QStringLiteral("232 (Kcal)"));
    EXPECT_EQ(mealCell(0, MealEnergyPageView::kShareRow), percent(232 / r * 100));
    EXPECT_EQ(mealCell(1, MealEnergyPageView::kShareRow), percent(348 / r * 100));
    EXPECT_EQ(mealCell(2, MealEnergyPageView::kEnergyRow), QString());

    dish(record::kDinner, QStringLiteral("米饭"), QStringLiteral("米饭（蒸，代表值）"),
         QStringLiteral("500"));
    w().selectMeal(record::kWholeDay);
    EXPECT_EQ(book().mealEnergyPage()->header()->value()->text(), QStringLiteral("1160(Kcal)"));
    EXPECT_EQ(mealCell(0, MealEnergyPageView::kShareRow), QStringLiteral("20 ％"));
    EXPECT_EQ(mealCell(2, MealEnergyPageView::kShareRow), QStringLiteral("50 ％"));
    EXPECT_EQ(book().energySourcesPage()->header()->value()->text(), QString())
        << "page 3 is filled when it is chosen";
    clickTab(kEnergySourcesPage);
    EXPECT_EQ(book().energySourcesPage()->header()->value()->text(), QStringLiteral("1160(Kcal)"));
    EXPECT_TRUE(f.prompter.done());
}

TEST_F(ResultPagesTest, FoodSourcesAreStoredWhenShownOverTheWholeDay) {
    dish(record::kLunch, QStringLiteral("炒肉"), QStringLiteral("猪肉（瘦）"),
         QStringLiteral("300"));
    dish(record::kLunch, QStringLiteral("米饭"), QStringLiteral("米饭（蒸，代表值）"),
         QStringLiteral("200"));
    w().selectMeal(record::kWholeDay);
    clickTab(kFoodSourcesPage);
    const nutrition::FoodSourcesChartView* chart = book().foodSourcesPage()->chart();
    const double animal = chart->animalSet()->at(1);
    const double plant = chart->plantSet()->at(1);
    EXPECT_GT(animal, 80);
    EXPECT_GT(plant, 0);
    // Options.ini holds what the page shows.
    EXPECT_EQ(f.session->options().foodSourceShare(1),
              (settings::FoodSourceShare{int(plant), int(animal)}));

    // Breakfast has nothing, but choosing it changes neither the page nor the stored shares.
    w().selectMeal(record::kBreakfast);
    EXPECT_EQ(chart->animalSet()->at(1), animal);
    EXPECT_EQ(f.session->options().foodSourceShare(1),
              (settings::FoodSourceShare{int(plant), int(animal)}));
    EXPECT_TRUE(f.prompter.done());
}

TEST_F(ResultPagesTest, PagodaPageCountsPerDinerWithMilkPowderAsMilkAndRefusesChildren) {
    settings::WorkspaceSettingsFile s = ws().settings();
    ASSERT_TRUE(s.setWeightUnit(2));  // 两
    ASSERT_TRUE(s.setDiners(2));
    ASSERT_TRUE(s.setAgeGroup(14, QStringLiteral("14～")));
    dish(record::kBreakfast, QStringLiteral("奶"), QStringLiteral("全脂奶粉（代表值）"),
         QStringLiteral("1"));
    dish(record::kLunch, QStringLiteral("豆腐"), QStringLiteral("豆腐（北豆腐）"),
         QStringLiteral("2"));
    dish(record::kDinner, QStringLiteral("青菜"), QStringLiteral("菠菜（鲜）[赤根菜]"),
         QStringLiteral("12"));
    w().selectMeal(record::kWholeDay);
    clickTab(kEnergySourcesPage);

    f.prompter.expectTell(
        QStringLiteral("此“宝塔分布”图示，及其各类食物的建议摄入量\n不适用于18岁以下人群。"));
    clickTab(kFoodGroupPage);
    ASSERT_TRUE(f.prompter.done());
    EXPECT_EQ(book().currentPage(), kEnergySourcesPage);

    ASSERT_TRUE(s.setAgeGroup(18, QStringLiteral("18～")));
    w().selectMeal(record::kWholeDay);
    clickTab(kFoodGroupPage);
    ASSERT_EQ(book().currentPage(), kFoodGroupPage);
    const FoodGroupPageView* page = book().foodGroupPage();
    // 12 两 of spinach for 2: 300 g each. 1 两 of milk powder is 50 g, as milk 178.57 g, for 2:
    // 89 g. 2 两 of northern tofu is 100 g, as dry soybeans 34.84 g, for 2: 17 g.
    EXPECT_EQ(page->cell(1, FoodGroupPageView::kAmount)->text(), QStringLiteral("300"));
    EXPECT_EQ(page->cell(6, FoodGroupPageView::kAmount)->text(), QStringLiteral("89"));
    EXPECT_EQ(page->cell(7, FoodGroupPageView::kAmount)->text(), QStringLiteral("17"));
    EXPECT_EQ(page->titleBar()->text(), QStringLiteral("周日各类食物摄入量与膳食宝塔的比较"));
    EXPECT_TRUE(f.prompter.done());
}

// Rice of the standard table has no measured vitamin B12 ("—"); a user food entered with every
// value has. A total over both is a lower bound, and with too much rice no mark can be told.
TEST_F(ResultPagesTest, FoodsWithoutMeasuredValuesMakeLowerBoundsAndIncompleteShares) {
    constexpr int kEnergy = 2;
    constexpr int kB12 = 12;
    const QString riceName = QStringLiteral("米饭（蒸，代表值）");
    const foods::Food* rice = f.session->foods().find(riceName);
    ASSERT_NE(rice, nullptr);
    ASSERT_EQ(rice->nutrientText(kB12), QStringLiteral("—"));
    foods::Food own = *rice;
    own.code = foods::Food::kUserCode;
    own.name = QStringLiteral("自制营养饭");
    own.nutrients.fill(1.0);  // 1 μg of B12 per 100 g
    ASSERT_TRUE(f.session->foods().add(own).ok());

    // Lunch: 200 g of rice lack a value, 100 g have one; dinner adds 900 g more with one.
    dish(record::kLunch, QStringLiteral("米饭"), riceName, QStringLiteral("200"));
    dish(record::kLunch, QStringLiteral("营养饭"), own.name, QStringLiteral("100"));
    dish(record::kDinner, QStringLiteral("营养饭"), own.name, QStringLiteral("900"));

    const auto intakeCell = [&](int k) {
        return book().intakePage()->cell(k, nutrition::IntakePageView::kIntake);
    };
    const auto shareCell = [&](int k, nutrition::SharePageView::NumericColumn column) {
        return book().sharePage()->numericCell(k, column);
    };
    struct Case {
        const QString& meal;
        const char* b12;
        const char* foods;
        const char* percent;  // of 2.4 μg
        const char* mark;
    } cases[] = {
        // 200 g of 300 g unknown: far more than a fifth.
        {record::kLunch, "≥1", "2 种食物中 1 种有数据", "≥41.7", "数据不全"},
        // 200 g of 1200 g unknown: the day is judged, as at least 10 μg.
        {record::kWholeDay, "≥10", "3 种食物中 2 种有数据", "≥416.7", "↑"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meal.toStdString());
        w().selectMeal(c.meal);
        clickTab(0);
        EXPECT_EQ(intakeCell(kB12)->text(), QString::fromUtf8(c.b12));
        EXPECT_EQ(intakeCell(kB12)->toolTip(), QString::fromUtf8(c.foods));
        // Both foods have energy: a plain total.
        EXPECT_FALSE(intakeCell(kEnergy)->text().startsWith(QStringLiteral("≥")));
        EXPECT_EQ(intakeCell(kEnergy)->toolTip(), QString());
        screenshot(QStringLiteral("intake-") + c.meal);
        clickTab(1);
        EXPECT_EQ(shareCell(kB12, nutrition::SharePageView::kPercent)->text(),
                  QString::fromUtf8(c.percent));
        EXPECT_EQ(shareCell(kB12, nutrition::SharePageView::kMark)->text(),
                  QString::fromUtf8(c.mark));
        EXPECT_TRUE(shareCell(kB12, nutrition::SharePageView::kMark)
                        ->toolTip()
                        .startsWith(QString::fromUtf8(c.foods)));
        EXPECT_EQ(shareCell(kEnergy, nutrition::SharePageView::kMark)->toolTip(), QString());
        screenshot(QStringLiteral("share-") + c.meal);
    }
    EXPECT_TRUE(f.prompter.done());
}

}  // namespace

namespace {

// What nuca-cli analyze says of a document is what the window's pages show of it: the same
// sample document opened in both, page by page.
TEST_F(ResultPagesTest, AnalyzeFromTheCommandLineAgreesWithThePages) {
    const QString document =
        QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/食谱范例/老年食谱/老年食谱[男60岁]1.Uca");
    ASSERT_TRUE(w().hooks().openDocument);
    ASSERT_TRUE(w().hooks().openDocument(document));

    QProcess cli;
    cli.start(QStringLiteral(NUCA_CLI_PATH),
              {QStringLiteral("analyze"), document, QStringLiteral("--json"),
               QStringLiteral("--program"), QStringLiteral(NUCA_PROGRAM_DIR)});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QJsonObject analyzed = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();

    // Page 0: every intake cell.
    clickTab(0);
    const QJsonObject shown = analyzed.value(QStringLiteral("shown")).toObject();
    for (int k = 1; k <= nutrition::kRecordColumns; ++k) {
        const QString key =
            k < 28 ? QStringLiteral("y%1").arg(k, 2, 10, QLatin1Char('0')) : QStringLiteral("Y28");
        EXPECT_EQ(book().intakePage()->cell(k, nutrition::IntakePageView::kIntake)->text(),
                  shown.value(key).toString())
            << key.toStdString();
    }
    // Page 1: the numeric view's shares and marks, in its order.
    clickTab(1);
    const QJsonArray shares = analyzed.value(QStringLiteral("shares")).toArray();
    const QJsonObject coverage = analyzed.value(QStringLiteral("coverage")).toObject();
    ASSERT_EQ(shares.size(), 24);
    const nutrition::SharePage& sharePage = book().sharePage()->page();
    ASSERT_EQ(sharePage.rows.size(), 24);
    for (int i = 0; i < 24; ++i) {
        const int k = sharePage.rows.at(i).k;
        const QJsonObject s = shares.at(i).toObject();
        auto* view = book().sharePage();
        EXPECT_EQ(view->numericCell(k, nutrition::SharePageView::kName)->text(),
                  s.value(QStringLiteral("name")).toString());
        const QJsonValue percent = s.value(QStringLiteral("percent"));
        // A share of foods some of which lack a value is a lower bound.
        const QJsonObject counted =
            coverage
                .value(k < 28 ? QStringLiteral("y%1").arg(k, 2, 10, QLatin1Char('0'))
                              : QStringLiteral("Y28"))
                .toObject();
        const bool lowerBound = counted.value(QStringLiteral("measured")).toInt() <
                                counted.value(QStringLiteral("rows")).toInt();
        EXPECT_EQ(view->numericCell(k, nutrition::SharePageView::kPercent)->text(),
                  percent.isNull() ? QString()
                                   : (lowerBound ? QStringLiteral("≥") : QString()) +
                                         base::numberText(percent.toDouble()))
            << s.value(QStringLiteral("name")).toString().toStdString();
        EXPECT_EQ(view->numericCell(k, nutrition::SharePageView::kMark)->text(),
                  s.value(QStringLiteral("incomplete")).toBool()
                      ? QStringLiteral("数据不全")
                      : s.value(QStringLiteral("mark")).toString());
    }
    // Page 2: the meal energies and shares.
    clickTab(kMealEnergyPage);
    const QJsonObject meals = analyzed.value(QStringLiteral("mealEnergy")).toObject();
    const char* const keys[] = {"breakfast", "lunch", "dinner", "snack"};
    for (int m = 0; m < 4; ++m) {
        const QJsonValue meal = meals.value(QLatin1String(keys[m]));
        if (meal.isNull()) {
            EXPECT_EQ(mealCell(m, MealEnergyPageView::kEnergyRow), QString()) << keys[m];
            continue;
        }
        EXPECT_TRUE(mealCell(m, MealEnergyPageView::kEnergyRow)
                        .startsWith(QString::number(meal[QStringLiteral("energy")].toInt()) +
                                    QStringLiteral(" (")))
            << keys[m];
        EXPECT_TRUE(mealCell(m, MealEnergyPageView::kShareRow)
                        .startsWith(QString::number(meal[QStringLiteral("percent")].toInt()) +
                                    QLatin1Char(' ')))
            << keys[m];
    }
    // Page 3: the three energy shares.
    clickTab(kEnergySourcesPage);
    const QJsonObject sources = analyzed.value(QStringLiteral("energySources")).toObject();
    const char* const nutrients[] = {"protein", "fat", "carbohydrate"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(
            book().energySourcesPage()->cell(r, nutrition::EnergySourcesPageView::kShare)->text(),
            QString::number(sources.value(QLatin1String(nutrients[r])).toInt()) +
                QStringLiteral(" %"))
            << nutrients[r];
    }
    // Page 5 (an adult's document): the group amounts as the numeric view rounds them.
    clickTab(kFoodGroupPage);
    const QJsonArray groups = analyzed.value(QStringLiteral("groups")).toArray();
    ASSERT_EQ(groups.size(), nutrition::kFoodGroups);
    for (int g = 0; g < nutrition::kFoodGroups; ++g) {
        EXPECT_EQ(book().foodGroupPage()->cell(g, FoodGroupPageView::kAmount)->text(),
                  base::numberText(base::roundHalfEven(groups.at(g).toDouble(), 0)))
            << g;
    }
}

}  // namespace
