// The intake report of a workspace: its columns and units, the meal separators, the summary band
// and the wording of the summary workspace, and how the bands paginate.

#include "../record/RecordFixture.h"
#include "PdfText.h"
#include "record/DaySummary.h"
#include "reports/IntakeReport.h"
#include "reports/Pagination.h"
#include "reports/Renderer.h"
#include "reports/Reports.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reports::IntakeReportData;
using test::ScriptedPrompter;

const QString kBreakfast = QStringLiteral("早餐");
const QString kLunch = QStringLiteral("午餐");
const QString kDinner = QStringLiteral("晚餐");
const QString kSnack = QStringLiteral("加餐");

class IntakeReport : public test::RecordTest {
  protected:
    void SetUp() override {
        test::RecordTest::SetUp();
        start();
        setSettings();
    }

    // A dish of one food with an amount.
    void dish(const QString& meal, const QString& food, const QString& amount) {
        addDish(meal, meal + food);
        addFood(food, amount);
    }

    IntakeReportData data(const reports::ReportFrame& frame = {QStringLiteral("2026年1月5日"),
                                                               QStringLiteral("营养科")}) {
        const store::Result<IntakeReportData> d = reports::intakeReportData(*session, frame);
        EXPECT_TRUE(d.ok()) << d.message().toStdString();
        return d.ok() ? *d : IntakeReportData{};
    }

    // The texts of a band, in order.
    static QStringList texts(const reports::Band& band) {
        QStringList list;
        for (const reports::Item& item : band.items)
            if (const auto* t = std::get_if<reports::Text>(&item))
                list << t->text;
        return list;
    }
};

// The units under the headers are the workspace's: its energy unit in Chinese and its weight unit
// over the amounts (not the stored "Kcal", not always grams).
TEST_F(IntakeReport, TheUnitLinesAreTheWorkspacesUnits) {
    struct Case {
        int weight;
        int energy;
        const char* amountUnit;
        const char* energyUnit;
    };
    const Case cases[] = {
        {0, 0, "(g)", "(千卡)"},
        {1, 1, "(kg)", "(千焦)"},
        {2, 2, "(两)", "(兆焦)"},
        {3, 0, "(斤)", "(千卡)"},
    };
    for (const Case& c : cases) {
        setSettings(c.weight, c.energy);
        const IntakeReportData d = data();
        EXPECT_EQ(d.amountUnit, QString::fromUtf8(c.amountUnit)) << c.weight;
        EXPECT_EQ(d.energyUnit, QString::fromUtf8(c.energyUnit)) << c.energy;
        // They stand under "用 量" and "能量".
        const QStringList header = texts(*reports::intakeReport(d).columnHeader);
        EXPECT_EQ(header.indexOf(d.amountUnit), header.indexOf(QStringLiteral("用 量")) + 1);
        EXPECT_EQ(header.indexOf(d.energyUnit), header.indexOf(QStringLiteral("能量")) + 1);
    }
}

// Thirteen columns in their order, each caption, its unit and every row's cell at the same left
// edge; on the landscape page with 10 mm margins the edges are the drawn ones.
TEST_F(IntakeReport, ColumnsStandAtTheirLeftEdges) {
    dish(kBreakfast, QStringLiteral("馒头"), QStringLiteral("100"));
    const reports::Report report = reports::intakeReport(data());
    EXPECT_EQ(report.orientation, QPageLayout::Landscape);
    EXPECT_EQ(report.pageSize, QPageSize::A4);

    const double edges[] = {12, 230, 297, 365, 424, 490, 560, 636, 712, 784, 843, 904, 966};
    const QStringList captions = {
        QStringLiteral("食物名称"), QStringLiteral("用 量"),    QStringLiteral("能量"),
        QStringLiteral("蛋白质"),   QStringLiteral("脂肪"),     QStringLiteral("碳水化合物"),
        QStringLiteral("维生素A"),  QStringLiteral("维生素B1"), QStringLiteral("维生素B2"),
        QStringLiteral("维生素C"),  QStringLiteral("钙"),       QStringLiteral("铁"),
        QStringLiteral("锌")};
    QList<const reports::Text*> headerTexts;
    for (const reports::Item& item : report.columnHeader->items)
        if (const auto* t = std::get_if<reports::Text>(&item))
            headerTexts << t;
    ASSERT_EQ(headerTexts.size(), 26);
    ASSERT_EQ(report.details.size(), 1);
    QList<const reports::Text*> cells;
    for (const reports::Item& item : report.details.first().items)
        if (const auto* t = std::get_if<reports::Text>(&item))
            cells << t;
    ASSERT_EQ(cells.size(), 13);
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(headerTexts.at(2 * c)->text, captions.at(c));
        EXPECT_NEAR(headerTexts.at(2 * c)->box.left(), edges[c], 0.5) << c;
        EXPECT_NEAR(headerTexts.at(2 * c + 1)->box.left(), edges[c], 0.5) << c;
        EXPECT_NEAR(cells.at(c)->box.left(), edges[c], 0.5) << c;
    }
    EXPECT_EQ(headerTexts.at(13)->text, QStringLiteral("(μgRE)"));
    EXPECT_EQ(headerTexts.at(25)->text, QStringLiteral("(mg)"));
    // The row: name, amount as stored, energy and protein of 100 g 馒头.
    EXPECT_EQ(cells.at(0)->text, QStringLiteral("馒头"));
    EXPECT_EQ(cells.at(1)->text, QStringLiteral("100"));
    EXPECT_EQ(cells.at(2)->text, QStringLiteral("223"));
    EXPECT_EQ(cells.at(3)->text, QStringLiteral("7"));
}

// A separator stands above a row whose meal differs from the row before; the first row is
// compared with breakfast.
TEST_F(IntakeReport, SeparatorsStandAboveTheFirstRowOfEachLaterMeal) {
    struct Case {
        const char* what;
        QList<std::pair<QString, QString>> dishes;  // meal, food
        QList<bool> separators;
    };
    const QList<Case> cases = {
        {"breakfast, lunch and snack",
         {{kBreakfast, QStringLiteral("馒头")},
          {kBreakfast, QStringLiteral("牛奶")},
          {kLunch, QStringLiteral("米饭（蒸）")},
          {kSnack, QStringLiteral("鸡蛋")}},
         {false, false, true, true}},
        {"a day that starts with lunch",
         {{kLunch, QStringLiteral("米饭（蒸）")}, {kDinner, QStringLiteral("菠菜")}},
         {true, true}},
    };
    int day = 0;
    for (const Case& c : cases) {
        ScriptedPrompter quiet;
        ASSERT_TRUE(ws().openWorkspace(++day, quiet)) << c.what;
        setSettings();
        for (const auto& [meal, food] : c.dishes) dish(meal, food, QStringLiteral("100"));
        const IntakeReportData d = data();
        QList<bool> separators;
        for (const reports::IntakeReportRow& r : d.rows) separators << r.separator;
        EXPECT_EQ(separators, c.separators) << c.what;

        // A row with a separator is taller, with a dashed rule 1028 pixels long over its cells.
        const reports::Report report = reports::intakeReport(d);
        ASSERT_EQ(report.details.size(), c.separators.size());
        for (qsizetype i = 0; i < report.details.size(); ++i) {
            const reports::Band& band = report.details.at(i);
            EXPECT_EQ(band.height, c.separators.at(i) ? 32 : 20) << c.what << " row " << i;
            const auto* rule = std::get_if<reports::Line>(&band.items.first());
            EXPECT_EQ(rule != nullptr, c.separators.at(i)) << c.what << " row " << i;
            if (rule) {
                EXPECT_EQ(rule->style, Qt::DashLine);
                EXPECT_NEAR(rule->line.length(), 1028, 0.5);
            }
        }
    }
}

// The summary band prints the intake page's totals, the energy shares of protein, fat and
// carbohydrate and the shares of the three main meals; the snack's share is not printed.
TEST_F(IntakeReport, TheSummaryBandPrintsTheDaysTotalsAndShares) {
    // 223 + 232 + 143 + 54 = 652 kcal; protein 7 + 5.2 + 20.3 + 3 = 35.5 g.
    dish(kBreakfast, QStringLiteral("馒头"), QStringLiteral("100"));
    dish(kLunch, QStringLiteral("米饭（蒸）"), QStringLiteral("200"));
    dish(kDinner, QStringLiteral("猪肉（瘦）"), QStringLiteral("100"));
    dish(kSnack, QStringLiteral("牛奶"), QStringLiteral("100"));
    // What the window shows for one meal does not narrow the printed day.
    ASSERT_TRUE(ws().selectMeal(kLunch));

    const IntakeReportData d = data();
    EXPECT_EQ(d.title, QStringLiteral("周日营养素摄入量"));
    EXPECT_EQ(d.summaryLabel, QStringLiteral("营养素汇总"));
    EXPECT_EQ(d.rows.size(), 4);
    EXPECT_EQ(d.summary.at(0), QStringLiteral("652"));
    EXPECT_EQ(d.summary.at(1), QStringLiteral("35.5"));
    // Protein 35.5 × 4 = 142 of 652 kcal: 22 %; these foods have no fat or carbohydrate.
    EXPECT_EQ(d.energyShares.at(0), QStringLiteral("22 %"));
    EXPECT_EQ(d.energyShares.at(1), QStringLiteral("0 %"));
    EXPECT_EQ(d.energyShares.at(2), QStringLiteral("0 %"));
    // 223, 232 and 143 of 652 kcal.
    EXPECT_EQ(d.mealShares.at(0), QStringLiteral("34 ％"));
    EXPECT_EQ(d.mealShares.at(1), QStringLiteral("36 ％"));
    EXPECT_EQ(d.mealShares.at(2), QStringLiteral("22 ％"));

    const QStringList summary = texts(*reports::intakeReport(d).summary);
    for (const char* caption : {"早餐供能占全日能量的", "午餐供能占全日能量的",
                                "晚餐供能占全日能量的", "蛋白质供能占能量的"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_FALSE(summary.join(QString()).contains(kSnack));
    EXPECT_EQ(summary.at(summary.indexOf(QStringLiteral("早餐供能占全日能量的")) + 1),
              QStringLiteral("34 ％"));
}

// The oil of this food table has no protein value: the printed protein total is a lower bound,
// and a line under the totals says what "≥" means. A food with every value has no such line.
TEST_F(IntakeReport, TotalsOfFoodsLackingValuesPrintAsLowerBounds) {
    addDish(kLunch, QStringLiteral("炒馒头"));
    const qint64 oil = addFood(QStringLiteral("花生油"), QStringLiteral("10"));
    const qint64 bun = addFood(QStringLiteral("馒头"), QStringLiteral("100"));
    const IntakeReportData d = data();
    EXPECT_EQ(d.summary.at(0), QStringLiteral("313")) << "both have energy: 90 + 223 kcal";
    EXPECT_EQ(d.summary.at(1), QStringLiteral("≥7"));
    EXPECT_EQ(d.summaryNote, QStringLiteral("≥：部分食物没有此营养素的测定值，合计只是下限。"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("intake.pdf"));
    ASSERT_TRUE(reports::writePdf(reports::intakeReport(d), pdf).ok());
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("≥7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(d.summaryNote)) << text.toStdString();

    // A user food entered with all its values counts as measured.
    foods::Food own = test::userFood(QStringLiteral("全值馒头"));
    own.nutrients.fill(1.0);
    ASSERT_TRUE(session->foods().add(own).ok());
    ScriptedPrompter quiet;
    ASSERT_TRUE(rec().deleteFood(oil, false, quiet).ok);
    ASSERT_TRUE(rec().deleteFood(bun, false, quiet).ok);
    addFood(own.name, QStringLiteral("100"));
    const IntakeReportData complete = data();
    EXPECT_EQ(complete.summary.at(1), QStringLiteral("1"));
    EXPECT_EQ(complete.summaryNote, QString());
}

// A day in kilojoules prints (千焦) and the energies as the rows and the page hold them.
TEST_F(IntakeReport, ADayInKilojoulesPrintsKilojoules) {
    setSettings(0, 1);
    dish(kBreakfast, QStringLiteral("馒头"), QStringLiteral("100"));
    const IntakeReportData d = data();
    EXPECT_EQ(d.energyUnit, QStringLiteral("(千焦)"));
    // 223 kcal × 4.184 = 933.03 kJ, whole kilojoules.
    EXPECT_EQ(d.rows.first().values.at(0), QStringLiteral("933"));
    EXPECT_EQ(d.summary.at(0), QStringLiteral("933"));
}

// The summary workspace: its own title and row label, and the rows of its summary table.
TEST_F(IntakeReport, TheSummaryWorkspaceUsesTheSummaryWording) {
    for (int day = 1; day <= 2; ++day) {
        ScriptedPrompter p;
        ASSERT_TRUE(ws().openWorkspace(day, p));
        setSettings();
        dish(kBreakfast, QStringLiteral("馒头"), QStringLiteral("100"));
    }
    {
        ScriptedPrompter p;
        p.setLenient(true);
        ASSERT_TRUE(record::makeSummary(ws(), p).made());
        ASSERT_TRUE(ws().onSummary());
    }
    const IntakeReportData d = data();
    EXPECT_EQ(d.title, QStringLiteral("汇总平均每日营养素摄入量"));
    EXPECT_EQ(d.summaryLabel, QStringLiteral("营养素平均值"));
    // The same food at the same meal is one row of the summary, 200 g over two days; the
    // average day has 223 kcal.
    ASSERT_EQ(d.rows.size(), 1);
    EXPECT_EQ(d.rows.first().amount, QStringLiteral("200"));
    EXPECT_EQ(d.summary.at(0), QStringLiteral("223"));
}

// A product of the label mode: its title, and the energy shares of its whole energy (it has no
// meals, so the meal shares stay empty).
class LabelModeIntakeReport : public test::RecordTest {};

TEST_F(LabelModeIntakeReport, AProductPrintsTheEnergySharesOfItsWholeEnergy) {
    start(QStringLiteral("[参考摄入量方式]\nInt=3\n"));
    ASSERT_TRUE(session->labelMode());
    setSettings();
    addDish(QStringLiteral("全日"), QStringLiteral("酸奶"));
    addFood(QStringLiteral("牛奶"), QStringLiteral("100"));

    const store::Result<IntakeReportData> d = reports::intakeReportData(*session, {});
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d->title, QStringLiteral("产品名称营养素摄入量"));
    EXPECT_EQ(d->summary.at(0), QStringLiteral("54"));
    // Protein 3 g × 4 = 12 of 54 kcal.
    EXPECT_EQ(d->energyShares.at(0), QStringLiteral("22 %"));
    EXPECT_EQ(d->energyShares.at(1), QStringLiteral("0 %"));
    EXPECT_EQ(d->mealShares, (std::array<QString, 3>{}));
}

TEST(ReportFrame, DocumentNamesAndDates) {
    EXPECT_EQ(reports::documentTitleName(QString()), QStringLiteral("无名"));
    EXPECT_EQ(reports::documentTitleName(QStringLiteral("/home/a/UserFile/周一食谱")),
              QStringLiteral("周一食谱"));
    // Documents are kept without extension: a dot is part of the name.
    EXPECT_EQ(reports::documentTitleName(QStringLiteral("/home/a/食谱1.5")),
              QStringLiteral("食谱1.5"));
    EXPECT_EQ(reports::mealDateText(QDate(2024, 3, 5)), QStringLiteral("2024年3月5日"));
    EXPECT_EQ(reports::mealDateText(QDate(2026, 12, 13)), QStringLiteral("2026年12月13日"));
}

// A workspace never saved prints "无名".
TEST_F(IntakeReport, AnUnsavedWorkspacePrintsNoName) {
    dish(kBreakfast, QStringLiteral("馒头"), QStringLiteral("100"));
    EXPECT_EQ(data().documentName, QStringLiteral("无名"));
}

// A long report: the title on page 1 only, the column header and the signature on every page,
// the summary after the last row.
TEST(IntakeReportPages, ALongReportRepeatsItsHeaderAndFooter) {
    IntakeReportData d;
    d.title = QStringLiteral("周一营养素摄入量");
    d.documentName = QStringLiteral("长食谱");
    d.date = QStringLiteral("2026年1月5日");
    d.signature = QStringLiteral("营养科 王医生");
    d.amountUnit = QStringLiteral("(g)");
    d.energyUnit = QStringLiteral("(千卡)");
    d.summaryLabel = QStringLiteral("营养素汇总");
    for (int i = 0; i < 120; ++i) {
        reports::IntakeReportRow r;
        r.meal = i < 60 ? QStringLiteral("早餐") : QStringLiteral("午餐");
        r.separator = i == 60;
        r.name = QStringLiteral("食物%1").arg(i);
        r.amount = QString::number(i);
        d.rows << r;
    }
    const reports::Report report = reports::intakeReport(d);
    const int pages = static_cast<int>(reports::paginate(report).size());
    ASSERT_GT(pages, 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(reports::writePdf(report, pdf).ok());
    const QString text = test::pdfText(pdf);
    EXPECT_EQ(text.count(d.title), 1);
    EXPECT_EQ(text.count(d.documentName), 1);
    EXPECT_EQ(text.count(QStringLiteral("食物名称")), pages);
    EXPECT_EQ(text.count(d.signature), pages);
    EXPECT_EQ(text.count(QStringLiteral("营养素汇总")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("食物119")));
}

}  // namespace
