// The chart reports: their titles, the figures under the charts, what the charts draw, the page
// they are laid out on and when they are refused; on a started program with the shipped data.

#include "reports/ChartReports.h"
#include "reports/Reports.h"

#include "PdfText.h"
#include "ShippedDataFixture.h"
#include "base/Numbers.h"
#include "nutrition/Messages.h"
#include "record/DaySummary.h"
#include "record/WorkspaceEvaluation.h"
#include "reports/Messages.h"
#include "reports/Pagination.h"
#include "reports/Renderer.h"
#include "settings/Ini.h"
#include "settings/Keys.h"
#include "settings/Options.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reports::ReportKind;
using test::ScriptedPrompter;

using test::kApple;
using test::kPork;
using test::kRice;

// Chart report tests on the shipped data. Each test enters its own day through the fixture before
// it builds reports.
class ChartReports : public test::ShippedDataTest {
  protected:
    // Returns the cells of one row in one table block. value() gives an empty list when the block
    // or the row is missing, so a short table fails the comparison instead of crashing.
    static QStringList cellsOf(const reports::ChartReportData& data, int block, int row) {
        return data.table.value(block).rows.value(row);
    }

    // The date and the footer text passed to every report. The page test finds both of them on the
    // printed page.
    static reports::ReportFrame frame() {
        return {QStringLiteral("2026年1月5日"), QStringLiteral("营养科")};
    }
};

// The titles need only the workspace's kind and caption. A summary inserts "平均每日" after the
// caption, and a day or label caption is put in front unchanged.
TEST(ChartReportTitles, FollowTheTabCaptionOrTheSummaryWording) {
    struct Case {
        ReportKind kind;
        store::WorkspaceKind workspace;
        const char* caption;
        const char* title;
    };
    using store::WorkspaceKind;
    const Case cases[] = {
        {ReportKind::Shares, WorkspaceKind::Day, "周一",
         "周一营养素摄入量占参考摄入量的百分比(％)"},
        {ReportKind::Shares, WorkspaceKind::Summary, "汇总",
         "汇总平均每日营养素摄入量占参考摄入量的百分比(％)"},
        {ReportKind::Shares, WorkspaceKind::Day, "产品名称",
         "产品名称营养素摄入量占参考摄入量的百分比(％)"},
        {ReportKind::Sources, WorkspaceKind::Day, "周六", "周六营养素的食物来源"},
        {ReportKind::Sources, WorkspaceKind::Summary, "汇总", "汇总平均每日营养素的食物来源"},
        {ReportKind::Groups, WorkspaceKind::Day, "周日",
         "周日各类食物摄入量与膳食指南建议量的比较"},
        {ReportKind::Groups, WorkspaceKind::Summary, "汇总",
         "汇总平均每日各类食物摄入量与膳食指南建议量的比较"},
    };
    // A bare evaluation with only the kind and caption set is enough to make a title.
    for (const Case& c : cases) {
        record::WorkspaceEvaluation e;
        e.kind = c.workspace;
        e.caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(reports::chartReportTitle(c.kind, e), QString::fromUtf8(c.title)) << c.title;
    }
}

// For the share report, the table and the bars must come from the same share rows of the
// evaluation, in the same order.
TEST_F(ChartReports, TheShareTableHoldsTheTwentyNutrientsOfTheChartWithTheirShares) {
    enterMixedDay(1);
    const record::WorkspaceEvaluation e = record::evaluateWorkspace(*session);
    const reports::ChartReportData data = reports::chartReportData(ReportKind::Shares, e);
    EXPECT_EQ(data.title, QStringLiteral("周一营养素摄入量占参考摄入量的百分比(％)"));

    // Five columns of four, in the order of the bars; each cell the share the page shows.
    const struct {
        int k;
        const char* name;
    } table[5][4] = {
        {{2, "能量"}, {3, "蛋白质"}, {8, "维生素A"}, {9, "维生素B1"}},
        {{10, "维生素B2"}, {11, "维生素B6"}, {12, "维生素B12"}, {13, "叶  酸"}},
        {{15, "维生素C"}, {17, "钙"}, {18, "磷"}, {19, "钾"}},
        {{20, "钠"}, {21, "镁"}, {22, "铁"}, {23, "锌"}},
        {{24, "硒"}, {25, "铜"}, {27, "碘"}, {28, "维生素D"}},
    };
    // Five blocks of four rows each give the twenty bars checked just below.
    ASSERT_EQ(data.table.size(), 5);
    ASSERT_EQ(data.chart.categories.size(), 20);
    for (int column = 0; column < 5; ++column) {
        EXPECT_TRUE(data.table.at(column).heads.isEmpty());
        ASSERT_EQ(data.table.at(column).rows.size(), 4);
        for (int row = 0; row < 4; ++row) {
            const auto& cell = table[column][row];
            // Every listed column must have a share with a percent; otherwise the cell and the bar
            // would have nothing to compare against.
            const nutrition::ShareRow* share = e.evaluation.shares.ofColumn(cell.k);
            ASSERT_NE(share, nullptr) << cell.name;
            ASSERT_TRUE(share->percent.has_value()) << cell.name;
            EXPECT_EQ(cellsOf(data, column, row),
                      QStringList({QString::fromUtf8(cell.name), share->percentText(),
                                   QStringLiteral("％")}))
                << cell.name;
            const reports::ChartCategory& bar = data.chart.categories.at(column * 4 + row);
            ASSERT_EQ(bar.bars.size(), 1);
            // The bar's height is the unrounded percent, while the cell shows the share's own
            // percent text.
            EXPECT_EQ(bar.bars.first().value, *share->percent) << cell.name;
        }
    }
    // The energy share: intake over the reference of the shipped person (女 18～ 轻体力, 1800).
    const double energy = e.evaluation.totals.value(2);
    EXPECT_EQ(cellsOf(data, 0, 0).at(1),
              base::numberText(base::roundHalfEven(energy / 1800 * 1000, 0) / 10));
    EXPECT_EQ(data.chart.categories.at(0).label, QStringLiteral("能量"));
    EXPECT_EQ(data.chart.categories.at(0).bars.first().colour, QColor(255, 0, 0));
    // The table prints the full nutrient name, while the chart uses a short label, as the last bar
    // shows.
    EXPECT_EQ(data.chart.categories.at(19).label, QStringLiteral("VD"));
    EXPECT_EQ(data.chart.axisTitle, QStringLiteral("(%)"));
}

// The shipped foods of this day have no measured B6, B12, folate, iodine or vitamin D, and the
// peanut oil no selenium: those shares are lower bounds, and the nutrients whose foods without a
// value weigh more than a fifth of the day are named under the table.
TEST_F(ChartReports, SharesOfFoodsLackingValuesPrintAsLowerBoundsAndIncompleteOnesAreNamed) {
    // This overload builds from the session and the frame and returns a result that can fail, so
    // it is checked before it is read.
    enterMixedDay(1);
    const auto made = reports::chartReportData(ReportKind::Shares, *session, frame());
    ASSERT_TRUE(made.ok()) << made.message().toStdString();
    const reports::ChartReportData& data = *made;
    struct Case {
        int block;
        int row;
        const char* name;
        bool lowerBound;
    } cases[] = {
        {0, 0, "能量", false},   {1, 2, "维生素B12", true}, {4, 0, "硒", true},
        {4, 3, "维生素D", true}, {3, 0, "钠", false},
    };
    for (const Case& c : cases) {
        const QStringList cells = cellsOf(data, c.block, c.row);
        ASSERT_EQ(cells.size(), 3) << c.name;
        EXPECT_EQ(cells.at(0), QString::fromUtf8(c.name));
        // A lower-bound share is marked only by the leading "≥", and shares with complete data
        // have no mark.
        EXPECT_EQ(cells.at(1).startsWith(QStringLiteral("≥")), c.lowerBound) << c.name;
    }
    // 25 g of oil of 1075 g lack selenium: judged; nothing is known of the others.
    const QString note = QStringLiteral(
        "数据不全（无测定值的食物超过食物重量的五分之一）：维生素B6、维生素B12、叶酸、碘、维生素D");
    // The note lists only the nutrients whose foods without a value weigh more than a fifth of the
    // day, so selenium is left out even though its share is a lower bound.
    EXPECT_EQ(data.tableNote, note);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("shares.pdf"));
    const reports::Report report = reports::chartReport(data);
    // The note must not push the table onto a second page; the text read back from the PDF then
    // shows that it was printed.
    ASSERT_EQ(reports::paginate(report).size(), 1) << "the note keeps to the one page";
    ASSERT_TRUE(reports::writePdf(report, pdf).ok());
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(note)) << text.toStdString();
    // The lower-bound text of 维生素B12, "≥" included, must also survive into the PDF text.
    EXPECT_TRUE(text.contains(cellsOf(data, 1, 2).at(1))) << text.toStdString();
}

TEST_F(ChartReports, TheFoodSourceTablePrintsTheSharesOfThisWorkspaceNotTheStoredOnes) {
    enterMixedDay(1);
    // Shares stored by another document (the shipped file holds 73 and 27 for energy).
    settings::Ini ini(program.path(QStringLiteral("Options.ini")));
    // Writes 1 and 99 into every stored source share. If the report read these values, the animal
    // cells would show 99.
    for (int n = 0; n < 9; ++n) {
        ASSERT_TRUE(ini.writeInt(QStringLiteral("SWLY"), QStringLiteral("Z%1").arg(n), 1));
        ASSERT_TRUE(ini.writeInt(QStringLiteral("SWLY"), QStringLiteral("D%1").arg(n), 99));
    }
    // The full report must still build with those stored values present.
    const auto made = reports::buildReport(ReportKind::Sources, *session, frame());
    ASSERT_TRUE(made.ok()) << made.message().toStdString();

    const record::WorkspaceEvaluation e = record::evaluateWorkspace(*session);
    ASSERT_TRUE(e.evaluation.sources.computed);
    // Each cell is checked against this workspace's own evaluated source rows, rounded half-even
    // to whole numbers.
    const reports::ChartReportData data = reports::chartReportData(ReportKind::Sources, e);
    EXPECT_EQ(data.title, QStringLiteral("周一营养素的食物来源"));
    const QStringList heads = {QStringLiteral("名称"), QStringLiteral("植物性(%)"),
                               QStringLiteral("动物性(%)")};
    const char* names[9] = {"能量",     "蛋白质", "脂肪", "维生素A", "维生素B1",
                            "维生素B2", "钙",     "铁",   "锌"};
    ASSERT_EQ(data.table.size(), 3);
    for (int n = 0; n < 9; ++n) {
        // Nine nutrients fill three blocks of three rows; nutrient n lands in block n/3, row n%3.
        EXPECT_EQ(data.table.at(n / 3).heads, heads);
        const nutrition::FoodSourceRow& row = e.evaluation.sources.rows.at(size_t(n));
        const QStringList cells = cellsOf(data, n / 3, n % 3);
        ASSERT_EQ(cells.size(), 3) << names[n];
        EXPECT_EQ(cells.at(0), QString::fromUtf8(names[n]));
        // Pork and egg against rice, potatoes, spinach, apples and oil: both sources count.
        ASSERT_TRUE(row.plantShare && row.animalShare) << names[n];
        EXPECT_EQ(cells.at(1), base::numberText(base::roundHalfEven(*row.plantShare, 0)))
            << names[n];
        EXPECT_EQ(cells.at(2), base::numberText(base::roundHalfEven(*row.animalShare, 0)))
            << names[n];
        // This guards against the stored 99 reaching the table.
        EXPECT_NE(cells.at(2), QStringLiteral("99")) << names[n];
        // The bars: animal first, in the page's colours.
        const reports::ChartCategory& bars = data.chart.categories.at(n);
        ASSERT_EQ(bars.bars.size(), 2);
        // Each category draws the animal bar first and the plant bar second, with values taken
        // from the row's bar accessors rather than from the rounded cells.
        EXPECT_EQ(bars.bars.at(0).value, row.animalBar());
        EXPECT_EQ(bars.bars.at(0).colour, QColor(243, 90, 73));
        EXPECT_EQ(bars.bars.at(1).value, row.plantBar());
        EXPECT_EQ(bars.bars.at(1).colour, QColor(0, 255, 0));
    }
    // Protein: the two rounded shares of one total make about 100.
    const QStringList protein = cellsOf(data, 0, 1);
    // Rounding each share on its own can move the sum away from exactly 100, so up to 1 either way
    // is allowed.
    EXPECT_NEAR(protein.at(1).toDouble() + protein.at(2).toDouble(), 100, 1);
    EXPECT_EQ(data.chart.legend.size(), 2);
    EXPECT_EQ(data.chart.legend.at(0).text, QStringLiteral("动物性食物(%)"));
    EXPECT_EQ(data.chart.legend.at(1).text, QStringLiteral("植物性食物(%)"));
}

// The group table places the suggested range beside the actual intake for the ten groups of day 2,
// split into blocks of four, four and two.
TEST_F(ChartReports, TheFoodGroupTableSetsTheSuggestedBesideTheActualAmounts) {
    enterMixedDay(2);
    const record::WorkspaceEvaluation e = record::evaluateWorkspace(*session);
    const reports::ChartReportData data = reports::chartReportData(ReportKind::Groups, e);
    EXPECT_EQ(data.title, QStringLiteral("周二各类食物摄入量与膳食指南建议量的比较"));
    ASSERT_EQ(data.table.size(), 3);
    const QStringList heads = {QStringLiteral("食物类别"), QStringLiteral("建议平均摄入量\n(克)"),
                               QStringLiteral("实际平均摄入量\n(克)")};
    // Groups of four, four and two.
    const QList<QList<QStringList>> expected = {
        {{"谷类", "250～400", "400"},
         {"蔬菜类", "300～500", "200"},
         {"水果类", "200～400", "300"},
         {"畜禽肉类", "50～75", "100"}},
        {{"鱼虾类", "50～100", "0"},
         {"蛋类", "25～50", "50"},
         {"奶类", "300", "0"},
         {"豆类", "30～50", "0"}},
        {{"油脂类", "25～30", "25"}, {"盐类", "6", "0"}},
    };
    for (qsizetype b = 0; b < expected.size(); ++b) {
        EXPECT_EQ(data.table.at(b).heads, heads);
        EXPECT_EQ(data.table.at(b).rows, expected.at(b)) << b;
    }
    // Grains, vegetables and fruit draw half their amount beside half the suggested middle.
    const struct {
        int group;
        double intake;
        double reference;
    } bars[] = {{0, 200, 163}, {1, 100, 200}, {2, 150, 150}, {3, 100, 63}, {8, 25, 28}};
    for (const auto& b : bars) {
        const reports::ChartCategory& c = data.chart.categories.at(b.group);
        ASSERT_EQ(c.bars.size(), 2);
        EXPECT_EQ(c.bars.at(0).value, b.intake) << b.group;
        EXPECT_EQ(c.bars.at(1).value, b.reference) << b.group;
        EXPECT_EQ(c.bars.at(1).colour, QColor(241, 175, 109));
    }
    // Category 0's label names the grains and potatoes group over 2 and gives its range on a
    // second line.
    EXPECT_EQ(data.chart.categories.at(0).label, QStringLiteral("谷薯类及杂豆/2\n(250-400克)"));
    EXPECT_EQ(data.chart.categories.at(3).bars.at(0).colour, QColor(255, 128, 192));
    EXPECT_EQ(data.chart.axisTitle, QStringLiteral("(克)"));
}

TEST_F(ChartReports, AThreeDaySummaryPrintsTheDailyAveragesUnderTheSummaryTitles) {
    // Three days of lunches (days 0, 3 and 5) are entered, and makeSummary then averages them
    // after the prompter confirms the count.
    enterDay(0,
             {{record::kLunch, {{kRice, QStringLiteral("300")}, {kPork, QStringLiteral("90")}}}});
    enterDay(3,
             {{record::kLunch, {{kRice, QStringLiteral("300")}, {kPork, QStringLiteral("60")}}}});
    enterDay(5,
             {{record::kLunch, {{kRice, QStringLiteral("300")}, {kApple, QStringLiteral("150")}}}});
    ScriptedPrompter p;
    p.expectAsk(QStringLiteral("3日汇总完毕"), ScriptedPrompter::Yes);
    ASSERT_TRUE(record::makeSummary(ws(), p).made());

    const struct {
        ReportKind kind;
        const char* title;
    } titles[] = {
        {ReportKind::Shares, "汇总平均每日营养素摄入量占参考摄入量的百分比(％)"},
        {ReportKind::Sources, "汇总平均每日营养素的食物来源"},
        {ReportKind::Groups, "汇总平均每日各类食物摄入量与膳食指南建议量的比较"},
    };
    for (const auto& t : titles) {
        // Each report built from the summary must carry the summary title for its kind.
        const auto made = reports::buildReport(t.kind, *session, frame());
        ASSERT_TRUE(made.ok()) << made.message().toStdString();
        EXPECT_EQ(made->documentTitle, QString::fromUtf8(t.title));
    }
    const record::WorkspaceEvaluation e = record::evaluateWorkspace(*session);
    const reports::ChartReportData groups = reports::chartReportData(ReportKind::Groups, e);
    // 900 g of rice over three days is 300 a day; 150 g of pork is 50, 150 g of apples 50.
    EXPECT_EQ(cellsOf(groups, 0, 0), QStringList({"谷类", "250～400", "300"}));
    EXPECT_EQ(cellsOf(groups, 0, 2), QStringList({"水果类", "200～400", "50"}));
    EXPECT_EQ(cellsOf(groups, 0, 3), QStringList({"畜禽肉类", "50～75", "50"}));
    // The summary's rows are not averaged; the food sources take them whole against the
    // whole intake, so the shares are those of the three days.
    const reports::ChartReportData sources = reports::chartReportData(ReportKind::Sources, e);
    const QStringList protein = cellsOf(sources, 0, 1);
    // The shares of the three days together still add up to about 100, and the pork eaten on two
    // of the days keeps the animal share above 0.
    EXPECT_NEAR(protein.at(1).toDouble() + protein.at(2).toDouble(), 100, 1);
    EXPECT_NE(protein.at(2), QStringLiteral("0"));
}

TEST_F(ChartReports, AreRefusedWithTheMessageToShow) {
    // An empty day.
    for (const ReportKind kind : {ReportKind::Shares, ReportKind::Sources, ReportKind::Groups}) {
        const auto made = reports::buildReport(kind, *session, frame());
        EXPECT_FALSE(made.ok());
        EXPECT_EQ(made.message(), reports::messages::kNothingToPrint);
    }

    // A person under 18 has no food-group report; the others are made.
    enterMixedDay(0);
    // Age group 14 refuses only the food-group report, with the message from nutrition, while the
    // sources report is still made. Writing 18 back lets the group report build again, so the age
    // setting is read each time a report is built.
    ASSERT_TRUE(ws().settings().ini().write(settings::keys::kAgeGroup, 14.0));
    const auto groups = reports::buildReport(ReportKind::Groups, *session, frame());
    EXPECT_FALSE(groups.ok());
    EXPECT_EQ(groups.message(), nutrition::messages::kFoodGroupAge);
    EXPECT_TRUE(reports::buildReport(ReportKind::Sources, *session, frame()).ok());
    ASSERT_TRUE(ws().settings().ini().write(settings::keys::kAgeGroup, 18.0));
    EXPECT_TRUE(reports::buildReport(ReportKind::Groups, *session, frame()).ok());
}

TEST_F(ChartReports, TheLabelModeHasTheShareReportOnly) {
    // Label mode needs the mode set before the workspace opens and its settings are initialised.
    // It then takes one whole-day dish, and in this mode only the share report is made, under the
    // 产品名称 caption.
    session->setMode(base::names::Mode::Label);
    ScriptedPrompter p;
    ASSERT_TRUE(ws().openWorkspace(0, p));
    ws().initialiseSettings();
    addDish(record::kWholeDay, QStringLiteral("产品"));
    addFood(kRice, QStringLiteral("100"));
    for (const ReportKind kind : {ReportKind::Sources, ReportKind::Groups}) {
        const auto made = reports::buildReport(kind, *session, frame());
        EXPECT_FALSE(made.ok());
        EXPECT_EQ(made.message(), reports::messages::kNoChartInLabelMode);
    }
    const auto shares = reports::buildReport(ReportKind::Shares, *session, frame());
    ASSERT_TRUE(shares.ok()) << shares.message().toStdString();
    EXPECT_EQ(shares->documentTitle,
              QStringLiteral("产品名称营养素摄入量占参考摄入量的百分比(％)"));
}

TEST_F(ChartReports, AreOfTheWholeDayWhateverMealWasChosen) {
    enterMixedDay(1);
    ASSERT_TRUE(ws().selectMeal(record::kBreakfast));
    // Breakfast is selected, yet the sources cover every meal. Building the data must not change
    // the selected meal.
    const auto data = reports::chartReportData(ReportKind::Sources, *session, frame());
    ASSERT_TRUE(data.ok()) << data.message().toStdString();
    EXPECT_EQ(ws().meal(), record::kBreakfast) << "the screen keeps its meal";
    // The rice of lunch and dinner counts: energy comes mostly from plants.
    const QStringList energy = cellsOf(*data, 0, 0);
    ASSERT_EQ(energy.size(), 3);
    // Above 50 means the plant side wins, which happens only if the rice from the other meals is
    // counted.
    EXPECT_GT(energy.at(1).toInt(), 50);
    EXPECT_NEAR(energy.at(1).toInt() + energy.at(2).toInt(), 100, 1);
}

TEST_F(ChartReports, FillOneLandscapePageWithTitleChartTableAndFooter) {
    enterMixedDay(1);
    for (const ReportKind kind : {ReportKind::Shares, ReportKind::Sources, ReportKind::Groups}) {
        // The kind is traced as a number so that a failure shows which report it came from.
        SCOPED_TRACE(int(kind));
        const auto made = reports::buildReport(kind, *session, frame());
        ASSERT_TRUE(made.ok()) << made.message().toStdString();
        const reports::Report& r = *made;
        EXPECT_EQ(r.orientation, QPageLayout::Landscape);
        EXPECT_EQ(r.pageSize, QPageSize::A4);
        const QList<reports::Page> pages = reports::paginate(r);
        ASSERT_EQ(pages.size(), 1);
        // Title, chart, table and footer on the one page.
        EXPECT_EQ(pages.first().bands.size(), 4);

        // The chart: 30 pixels in from the band's edge, as wide as the band less 50.
        const double width = r.printableSize().width();
        ASSERT_EQ(r.details.size(), 1);
        ASSERT_EQ(r.details.first().items.size(), 1);
        // The detail band holds one item, and that item must be a Drawing, the chart.
        const auto* chart = std::get_if<reports::Drawing>(&r.details.first().items.first());
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->box.left(), 30);
        // With the left inset of 30, a width of the printable width less 50 leaves 20 on the
        // right.
        EXPECT_EQ(chart->box.width(), width - 50);

        // Name, date and signature; a small picture on the name line of two of the reports.
        QStringList texts;
        int drawings = 0;
        for (const reports::Item& item : r.title->items) {
            if (const auto* t = std::get_if<reports::Text>(&item))
                texts << t->text;
            // The small picture on the name line is the only Drawing in the title, so the count is
            // 0 or 1.
            drawings += std::holds_alternative<reports::Drawing>(item) ? 1 : 0;
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("无名"))) << "a day never saved";
        EXPECT_TRUE(texts.contains(QStringLiteral("2026年1月5日")));
        EXPECT_EQ(drawings, kind == ReportKind::Shares ? 0 : 1);
        const auto* footer = std::get_if<reports::Text>(&r.pageFooter->items.first());
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->text, QStringLiteral("营养科"));
        // Only the horizontal-centre bit of the footer's alignment is checked, so its vertical
        // alignment may be anything.
        EXPECT_EQ(footer->align & Qt::AlignHCenter, Qt::AlignHCenter);
    }
}

}  // namespace
