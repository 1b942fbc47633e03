// The nutrition information panel of a label-mode product: its cells per 100 g and per portion
// whatever units and diners the workspace has, the nutrients ticked, its refusals, and the panel
// written as PDF, PNG and SVG at label size.

#include "../record/RecordFixture.h"
#include "PdfText.h"
#include "nutrition/Catalogue.h"
#include "reports/Messages.h"
#include "reports/NutritionPanel.h"
#include "reports/Renderer.h"

#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using reports::PanelBasis;
using reports::PanelOptions;
using test::ScriptedPrompter;

const QString kEgg = QStringLiteral("鸡蛋");   // 144 kcal, 13.3 g protein per 100 g
const QString kMilk = QStringLiteral("牛奶");  // 54 kcal, 3 g protein

class NutritionPanel : public test::RecordTest {
  protected:
    void SetUp() override {
        test::RecordTest::SetUp();
        start();
        session->setMode(base::names::Mode::Label);
        ScriptedPrompter p;
        ASSERT_TRUE(ws().openWorkspace(0, p));
    }

    // A product of 100 g egg and 200 g milk, its amounts in the weight unit given.
    void product(int weightUnit = 0, int energyUnit = 0, int diners = 1,
                 const QString& egg = QStringLiteral("100"),
                 const QString& milk = QStringLiteral("200")) {
        setSettings(weightUnit, energyUnit, QStringLiteral("净重"), diners);
        addDish(record::kWholeDay, QStringLiteral("蛋奶羹"));
        addFood(kEgg, egg);
        addFood(kMilk, milk);
    }

    reports::NutritionPanel panel(const PanelOptions& options = {}) {
        const store::Result<reports::NutritionPanel> made =
            reports::productPanel(*session, options);
        EXPECT_TRUE(made.ok()) << made.message().toStdString();
        return made.ok() ? *made : reports::NutritionPanel{};
    }

    // Each row as "item|amount|nrv".
    static QStringList cells(const reports::NutritionPanel& p) {
        QStringList rows;
        for (const reports::PanelRow& r : p.rows) rows << r.item + '|' + r.amount + '|' + r.nrv;
        return rows;
    }
};

// A product entered in other units or for several diners.
struct Units {
    int weightUnit;  // 0 g, 2 两
    int energyUnit;  // 0 Kcal, 1 kJ, 2 Mj
    int diners;
    const char* egg;
    const char* milk;
    const char* energy = "能量|351 kJ|4%";
};

class NutritionPanelUnits : public NutritionPanel, public testing::WithParamInterface<Units> {};

// 300 g of product with 252 kcal and 19.3 g protein: per 100 g 84 kcal (351 kJ) and 6.4 g. The
// panel is the same whatever units the amounts and energy are entered in and however many eat:
// the product's weight is the sum of its amounts.
TEST_P(NutritionPanelUnits, IsPer100gOfTheProduct) {
    const Units& c = GetParam();
    product(c.weightUnit, c.energyUnit, c.diners, QString::fromUtf8(c.egg),
            QString::fromUtf8(c.milk));
    const reports::NutritionPanel made = panel();
    EXPECT_EQ(made.basisHeader, QStringLiteral("每100克"));
    EXPECT_EQ(cells(made), (QStringList{QString::fromUtf8(c.energy), "蛋白质|6.4 g|11%",
                                        "脂肪|0 g|0%", "碳水化合物|0 g|0%", "钠|0 mg|0%"}));
}

INSTANTIATE_TEST_SUITE_P(WorkspaceUnits, NutritionPanelUnits,
                         testing::Values(Units{0, 0, 1, "100", "200"}, Units{0, 1, 1, "100", "200"},
                                         Units{2, 0, 1, "2", "4"},
                                         // Rows keep 0.01 MJ: 0.60 + 0.45 MJ.
                                         Units{0, 2, 1, "100", "200", "能量|350 kJ|4%"},
                                         Units{0, 0, 3, "100", "200"}));

// Per portion of 30 g: a tenth of the product. The ticked nutrients follow the core ones in the
// panel's order, whatever order they were ticked in.
TEST_F(NutritionPanel, PerPortionWithTheTickedNutrients) {
    product();
    PanelOptions options;
    options.basis = PanelBasis::Portion;
    options.portionGrams = 30;
    options.extra = {nutrition::columns::kCalcium, nutrition::columns::kFibre};
    const reports::NutritionPanel made = panel(options);
    EXPECT_EQ(made.basisHeader, QStringLiteral("每份(30克)"));
    EXPECT_EQ(cells(made),
              (QStringList{"能量|105 kJ|1%", "蛋白质|1.9 g|3%", "脂肪|0 g|0%", "碳水化合物|0 g|0%",
                           "钠|0 mg|0%", "膳食纤维|0 g|0%", "钙|0 mg|0%"}));
}

TEST_F(NutritionPanel, IsRefusedWithoutAProductOrAPortionOrOutsideLabelMode) {
    setSettings();
    EXPECT_EQ(reports::productPanel(*session, {}).message(), reports::messages::kPanelNoProduct);
    // A dish without amounts weighs nothing.
    addDish(record::kWholeDay, QStringLiteral("蛋奶羹"));
    addFood(kEgg);
    EXPECT_EQ(reports::productPanel(*session, {}).message(), reports::messages::kPanelNoProduct);
    ScriptedPrompter p;
    ASSERT_TRUE(
        rec().setAmount(ws().allFoodRows().first().rowid, QStringLiteral("100"), p).edit.ok);
    for (const double portion : {0.0, -5.0, std::nan("")}) {
        PanelOptions options;
        options.basis = PanelBasis::Portion;
        options.portionGrams = portion;
        EXPECT_EQ(reports::productPanel(*session, options).message(),
                  reports::messages::kPanelBadPortion)
            << portion;
    }
    EXPECT_TRUE(reports::productPanel(*session, {}).ok());
    session->setMode(base::names::Mode::Calculation);
    EXPECT_EQ(reports::productPanel(*session, {}).message(),
              reports::messages::kPanelOnlyInLabelMode);
}

// The three files: the PDF reads as the panel, the PNG has the label's size at 300 dpi, the SVG
// is a drawing Qt reads back with the panel's texts in it.
TEST_F(NutritionPanel, IsWrittenAsPdfPngAndSvgAtLabelSize) {
    product();
    const reports::Report report = reports::panelReport(panel());
    ASSERT_TRUE(report.pageSizeMm);
    const QSizeF mm = *report.pageSizeMm;
    EXPECT_LT(mm.width(), 90);  // a label, not a sheet of paper
    EXPECT_LT(mm.height(), 60);
    QTemporaryDir dir;

    const QString pdf = dir.filePath(QStringLiteral("panel.pdf"));
    ASSERT_TRUE(reports::writePdf(report, pdf).ok());
    QStringList lines;
    for (const QString& line : test::pdfText(pdf, true).split('\n', Qt::SkipEmptyParts))
        lines << line.simplified();
    EXPECT_EQ(lines.mid(0, 1), QStringList{"营养成分表"});
    EXPECT_TRUE(lines.contains(QStringLiteral("能量 351 kJ 4%"))) << lines.join('/').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("蛋白质 6.4 g 11%")));
    EXPECT_TRUE(lines.contains(QStringLiteral("钠 0 mg 0%")));

    const QString png = dir.filePath(QStringLiteral("panel.png"));
    ASSERT_TRUE(reports::writePng(report, png).ok());
    const QImage image(png);
    // Page sizes are kept in whole points: up to half a point (2 pixels) off.
    EXPECT_NEAR(image.width(), mm.width() / 25.4 * 300, 2.5);
    EXPECT_NEAR(image.height(), mm.height() / 25.4 * 300, 2.5);

    const QString svg = dir.filePath(QStringLiteral("panel.svg"));
    ASSERT_TRUE(reports::writeSvg(report, svg).ok());
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (const char* t : {"营养成分表", "项目", "每100克", "营养素参考值%", "351 kJ", "11%"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;

    // A target that cannot be written gives the message and leaves nothing behind.
    const QString missing = dir.filePath(QStringLiteral("no/such/panel.svg"));
    const store::Status failed = reports::writeSvg(report, missing);
    EXPECT_EQ(failed.message(), reports::messages::imageNotWritten(missing));
    EXPECT_EQ(reports::writePng(report, missing + ".png").message(),
              reports::messages::imageNotWritten(missing + ".png"));
}

}  // namespace
