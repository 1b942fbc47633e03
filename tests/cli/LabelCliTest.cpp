// nuca-cli label and the label documents doc import builds: a product typed as a menu becomes a
// .Ybq document with every line under 全日, and its nutrition panel is written as PDF, PNG or
// SVG; the command's usage errors and failures.

#include "../reports/PdfText.h"
#include "CliRunner.h"
#include "TestFolders.h"

#include "cli/Messages.h"
#include "record/Messages.h"
#include "reports/Messages.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);

// 60 g flour, 25 g egg and 15 g sugar: 100 g of biscuit dough.
const QByteArray kBiscuit =
    "餐别\t饭菜名称\t食物名称\t用量\n"
    "全日\t饼干\t小麦粉（标准粉）\t60\n"
    "\t饼干\t鸡蛋（代表值）\t25\n"
    "早餐\t饼干\t白砂糖\t15\n";

class LabelCli : public ::testing::Test {
  protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(folder.path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    test::CliResult run(QStringList args) {
        return test::runCli(args << QStringLiteral("--program") << kProgram);
    }
    // The biscuit as a label document.
    QString biscuit() {
        const QString product = folder.path(QStringLiteral("饼干.Ybq"));
        const test::CliResult r = run({QStringLiteral("doc"), QStringLiteral("import"),
                                       write(QStringLiteral("饼干.tsv"), kBiscuit), product});
        EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
        EXPECT_EQ(r.outText().trimmed(), product);
        return product;
    }
    test::CliResult label(const QString& document, const QStringList& more) {
        return run(QStringList{QStringLiteral("label"), document} + more);
    }

    test::TempProgramFolder folder;
};

// The menu's lines, whatever their meal cell, make one product dish under 全日.
TEST_F(LabelCli, ImportBuildsAProductUnderTheWholeDay) {
    const test::CliResult rows =
        run({QStringLiteral("doc"), QStringLiteral("rows"), biscuit(), QStringLiteral("--json")});
    ASSERT_EQ(rows.exitCode, 0) << rows.errText().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(rows.out).object();
    // The cells of field `name` of every row of a table.
    const auto column = [&](const char* table, const char* name) {
        const QJsonObject t = o.value(QLatin1String(table)).toObject();
        const qsizetype i = t.value("fields").toVariant().toStringList().indexOf(name);
        QStringList cells;
        for (const QJsonValue& row : t.value("rows").toArray())
            cells << row.toArray().at(i).toString();
        return cells;
    };
    EXPECT_EQ(column("master", "饭菜名称"), QStringList{"饼干"});
    EXPECT_EQ(column("master", "餐别"), QStringList{"全日"});
    EXPECT_EQ(column("detail", "餐别"), (QStringList{"全日", "全日", "全日"}));
    EXPECT_EQ(column("detail", "关联"), (QStringList{"全日饼干", "全日饼干", "全日饼干"}));
}

// A product's meal cell is 全日, a meal or empty; anything else is a line that cannot be
// entered. A day document keeps refusing 全日.
TEST_F(LabelCli, ImportChecksTheMealCellForTheKindOfDocument) {
    const QString menu = write(QStringLiteral("夜宵.tsv"),
                               "餐别\t饭菜名称\t食物名称\t用量\n"
                               "夜宵\t饼干\t白砂糖\t15\n");
    const test::CliResult product = run({QStringLiteral("doc"), QStringLiteral("import"), menu,
                                         folder.path(QStringLiteral("夜宵.Ybq"))});
    EXPECT_EQ(product.exitCode, 1);
    EXPECT_EQ(product.errText().trimmed(),
              QStringLiteral("2\t") + record::messages::unknownProductMeal(QStringLiteral("夜宵")));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("夜宵.Ybq"))));

    const test::CliResult day =
        run({QStringLiteral("doc"), QStringLiteral("import"),
             write(QStringLiteral("饼干.tsv"), kBiscuit), folder.path(QStringLiteral("饼干.Uca"))});
    EXPECT_EQ(day.exitCode, 1);
    EXPECT_TRUE(day.errText().startsWith(QStringLiteral("2\t") +
                                         record::messages::unknownMeal(QStringLiteral("全日"))))
        << day.errText().toStdString();
}

// Per 100 g of the biscuit, with fibre and calcium added: the cells as the PDF reads them.
// Per portion of 30 g as PNG, and as SVG.
TEST_F(LabelCli, WritesThePanelAsPdfPngAndSvg) {
    const QString product = biscuit();
    const QString pdf = folder.path(QStringLiteral("饼干.pdf"));
    const test::CliResult r =
        label(product, {"--per", "100g", "--add", "膳食纤维,钙", "--pdf", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(r.outText().trimmed(), pdf);
    QStringList lines;
    for (QString line : test::pdfText(pdf, true).split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.remove(' ');
    }
    // 312 kcal, 12.7 g protein, 35 mg sodium, 36 mg calcium in 100 g.
    EXPECT_EQ(lines, (QStringList{"营养成分表", "项目每100克营养素参考值%", "能量1305kJ16%",
                                  "蛋白质12.7g21%", "脂肪3.7g6%", "碳水化合物58.1g19%", "钠35mg2%",
                                  "膳食纤维0g0%", "钙36mg4%"}));

    const QString png = folder.path(QStringLiteral("饼干.png"));
    const test::CliResult portion =
        label(product, {"--per", "portion", "--portion", "30", "--png", png});
    ASSERT_EQ(portion.exitCode, 0) << portion.errText().toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(image.width(), 1100);  // a label at 300 dpi: under 9 cm
    EXPECT_GT(image.width(), image.height());

    const QString svg = folder.path(QStringLiteral("饼干.svg"));
    ASSERT_EQ(label(product, {"--per", "100g", "--svg", svg}).exitCode, 0);
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

TEST_F(LabelCli, RefusesWhatMakesNoPanel) {
    const QString product = biscuit();
    const QString pdf = folder.path(QStringLiteral("out.pdf"));
    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {{folder.path("day.Uca"), "--per", "100g", "--pdf", pdf}, 2, cli::messages::kLabelNeedsYbq},
        {{product, "--per", "50g", "--pdf", pdf}, 2, cli::messages::kBadPer},
        {{product, "--pdf", pdf}, 2, cli::messages::kBadPer},
        {{product, "--per", "portion", "--pdf", pdf}, 2, cli::messages::kBadPortion},
        {{product, "--per", "portion", "--portion", "-3", "--pdf", pdf},
         2,
         cli::messages::kBadPortion},
        {{product, "--per", "100g", "--portion", "30", "--pdf", pdf},
         2,
         cli::messages::kPortionWithoutPer},
        {{product, "--per", "100g", "--add", "糖", "--pdf", pdf},
         2,
         cli::messages::notOnPanel("糖")},
        {{product, "--per", "100g"}, 2, cli::messages::kOnePanelTarget},
        {{product, "--per", "100g", "--pdf", pdf, "--svg", pdf + ".svg"},
         2,
         cli::messages::kOnePanelTarget},
        {{folder.path("missing.Ybq"), "--per", "100g", "--pdf", pdf}, 1, QString()},
        {{product, "--per", "100g", "--pdf", folder.path("no/such/out.pdf")},
         1,
         reports::messages::pdfNotWritten(folder.path("no/such/out.pdf"))},
    };
    for (const Case& c : cases) {
        const test::CliResult r = label(c.args.first(), c.args.mid(1));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.errText().contains(c.message))
            << c.args.join(' ').toStdString() << ": " << r.errText().toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf));

    // A product whose amounts are all 0 weighs nothing.
    const QString empty = folder.path(QStringLiteral("空.Ybq"));
    ASSERT_EQ(run({"doc", "import",
                   write("空.tsv", "餐别\t饭菜名称\t食物名称\t用量\n全日\t空\t白砂糖\t0\n"), empty})
                  .exitCode,
              0);
    const test::CliResult r = label(empty, {"--per", "100g", "--pdf", pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errText().trimmed(), reports::messages::kPanelNoProduct);
}

}  // namespace
