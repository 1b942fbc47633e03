// `nuca-cli dishes sheet` and `dishes labels`: the recipe sheet and the food labels of the shipped
// sample library as PDF files, their text compared with golden files.
//
// The golden files hold the text (pdftotext -layout) of the PDF files the commands wrote when
// they were last checked. They are written by the program, never by hand: with NUCA_UPDATE_GOLDEN
// set this test writes them (tools/update-golden.sh); review `git diff` before committing.

#include "../reports/PdfText.h"
#include "CliRunner.h"
#include "TestFolders.h"
#include "cli/Messages.h"
#include "reports/Messages.h"
#include "reports/Signature.h"
#include "settings/Options.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kSample = QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/用户菜肴库范例.Cys");
const QString kGolden = QStringLiteral(NUCA_SOURCE_DIR "/tests/cli/golden-reports/");

// The arguments of the golden reports.
const QStringList kSheetArguments = {QStringLiteral("dishes"), QStringLiteral("sheet"), kSample,
                                     QStringLiteral("红烧肉")};
const QStringList kLabelArguments = {
    QStringLiteral("dishes"),
    QStringLiteral("labels"),
    kSample,
    QStringLiteral("--names"),
    QStringLiteral("米饭,二米饭,红烧肉,清蒸鲈鱼,糖醋排骨,扬州炒饭,番茄鸡蛋面,南瓜发糕"),
    QStringLiteral("--set-total"),
    QStringLiteral("100")};

// Compares a PDF's text with its golden file (or writes the file, see above).
void expectGolden(const QString& pdf, const QString& name) {
    const QString text = test::pdfText(pdf, true);
    QFile f(kGolden + name);
    if (qEnvironmentVariableIsSet("NUCA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        f.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(text, QString::fromUtf8(f.readAll())) << name.toStdString();
}

class DishReportCli : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Runs the command with --pdf into the test's folder; the PDF's path.
    QString run(QStringList arguments, const QString& pdf = QStringLiteral("out.pdf")) {
        const QString path = dir.filePath(pdf);
        arguments << QStringLiteral("--pdf") << path;
        const test::CliResult r = test::runCli(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
        EXPECT_EQ(r.outText(), path + QLatin1Char('\n'));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(DishReportCli, TheRecipeSheetAndTheLabelsReadAsTheirGoldenFiles) {
    expectGolden(run(kSheetArguments), QStringLiteral("recipe-sheet.txt"));
    expectGolden(run(kLabelArguments), QStringLiteral("dish-labels.txt"));
}

// The signature of the program folder's settings: at the foot of the sheet and, when chosen, on
// the bottom line of every label instead of the dish's characteristics.
TEST_F(DishReportCli, TheSignatureOfTheProgramFolderPrints) {
    test::TempProgramFolder program;
    settings::Options options(program.folder());
    ASSERT_TRUE(reports::storeSignature(options, QStringLiteral("城东食堂营养室")));
    const QStringList where = {QStringLiteral("--program"), program.root()};

    const QString sheet = test::pdfText(run(kSheetArguments + where));
    EXPECT_TRUE(sheet.contains(QStringLiteral("城东食堂营养室")));

    const QString features = test::pdfText(run(kLabelArguments + where));
    EXPECT_EQ(features.count(QStringLiteral("菜肴特色：")), 8);
    EXPECT_FALSE(features.contains(QStringLiteral("城东食堂营养室")));

    const QString signed_ =
        test::pdfText(run(kLabelArguments + where +
                          QStringList{QStringLiteral("--bottom"), QStringLiteral("signature")}));
    EXPECT_EQ(signed_.count(QStringLiteral("城东食堂营养室")), 8);
    EXPECT_FALSE(signed_.contains(QStringLiteral("菜肴特色：")));
}

TEST_F(DishReportCli, RefusesWhatItCannotPrint) {
    namespace messages = cli::messages;
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    const struct {
        const char* what;
        QStringList arguments;
        int exit;
        QString message;
    } cases[] = {
        {"no --pdf", kSheetArguments, 2, messages::kPdfNeeded},
        {"no --pdf for labels", kLabelArguments, 2, messages::kPdfNeeded},
        {"a set total that is no number",
         {QStringLiteral("dishes"), QStringLiteral("labels"), kSample,
          QStringLiteral("--set-total"), QStringLiteral("0"), QStringLiteral("--pdf"), pdf},
         2,
         messages::kBadSetTotal},
        {"another bottom line",
         {QStringLiteral("dishes"), QStringLiteral("labels"), kSample, QStringLiteral("--bottom"),
          QStringLiteral("price"), QStringLiteral("--pdf"), pdf},
         2,
         messages::kBadBottom},
        {"a dish the library does not have",
         {QStringLiteral("dishes"), QStringLiteral("sheet"), kSample, QStringLiteral("龙肝凤髓"),
          QStringLiteral("--pdf"), pdf},
         1,
         messages::noDish(QStringLiteral("龙肝凤髓"))},
        {"a label of a dish the library does not have",
         {QStringLiteral("dishes"), QStringLiteral("labels"), kSample, QStringLiteral("--names"),
          QStringLiteral("米饭,龙肝凤髓"), QStringLiteral("--pdf"), pdf},
         1,
         messages::noDish(QStringLiteral("龙肝凤髓"))},
        {"no dish marked for labels",
         {QStringLiteral("dishes"), QStringLiteral("labels"), kSample, QStringLiteral("--pdf"),
          pdf},
         1,
         messages::kNoLabelDishes},
        {"a PDF that cannot be written",
         kSheetArguments +
             QStringList{QStringLiteral("--pdf"), dir.filePath(QStringLiteral("missing/x.pdf"))},
         1, reports::messages::pdfNotWritten(dir.filePath(QStringLiteral("missing/x.pdf")))},
    };
    for (const auto& c : cases) {
        const test::CliResult r = test::runCli(c.arguments);
        EXPECT_EQ(r.exitCode, c.exit) << c.what;
        EXPECT_TRUE(r.errText().contains(c.message)) << c.what << ": " << r.errText().toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.what;
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
        << "no file left behind";
}

}  // namespace
