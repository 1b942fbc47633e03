// nuca-cli report: the chart reports of a document as PDF files.
//
// The text of each report of one sample document is checked against its golden file,
// tests/cli/golden-reports/<kind>.txt, as the report's PDF reads with pdftotext -layout. The
// golden files are written by the program, never by hand: after a change that is meant to change
// a report, write them anew and look at the difference before committing:
//
//     tools/update-golden.sh [BUILD_DIR]
//     git diff tests/cli/golden-reports

#include "../reports/PdfText.h"
#include "../reports/ShippedDataFixture.h"
#include "CliRunner.h"
#include "TestFolders.h"
#include "base/Gbk.h"
#include "record/DaySummary.h"
#include "record/Documents.h"
#include "reports/Messages.h"
#include "reports/Signature.h"
#include "settings/Options.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);
const QString kSample =
    QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/食谱范例/正常人群/轻体力食谱[女18-岁].Uca");
const QString kGolden = QStringLiteral(NUCA_SOURCE_DIR "/tests/cli/golden-reports");
const QString kDate = QStringLiteral("2026年1月5日");
const QString kSignature = QStringLiteral("营养科 王医生");

QStringList reportArguments(const QString& kind, const QString& pdf) {
    return {QStringLiteral("report"),      kSample,    QStringLiteral("--kind"),    kind,
            QStringLiteral("--pdf"),       pdf,        QStringLiteral("--date"),    kDate,
            QStringLiteral("--signature"), kSignature, QStringLiteral("--program"), kProgram};
}

// The first line where two texts differ, to read a failure without comparing pages by eye.
QString firstDifference(const QString& golden, const QString& now) {
    const QStringList a = golden.split(QLatin1Char('\n'));
    const QStringList b = now.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i) || i >= a.size() || i >= b.size())
            return QStringLiteral("line %1:\n  golden: %2\n  now:    %3")
                .arg(i + 1)
                .arg(a.value(i), b.value(i));
    }
    return QString();
}

TEST(ReportCli, EachChartReportOfASampleDocumentReadsAsItsGoldenFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Set, the run writes the golden files instead (tools/update-golden.sh).
    const bool update = qEnvironmentVariableIsSet("NUCA_UPDATE_GOLDEN");
    for (const QString& kind :
         {QStringLiteral("shares"), QStringLiteral("sources"), QStringLiteral("groups")}) {
        SCOPED_TRACE(kind.toStdString());
        const QString pdf = dir.filePath(kind + QStringLiteral(".pdf"));
        const test::CliResult r = test::runCli(reportArguments(kind, pdf));
        ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
        EXPECT_EQ(r.outText(), pdf + QLatin1Char('\n'));
        const QString text = test::pdfText(pdf, true);
        // The frame: title, document name without extension, date and signature.
        EXPECT_TRUE(text.contains(QStringLiteral("轻体力食谱[女18-岁]")));
        EXPECT_FALSE(text.contains(QStringLiteral(".Uca")));
        EXPECT_TRUE(text.contains(kDate));
        EXPECT_TRUE(text.contains(kSignature));

        QFile golden(kGolden + QLatin1Char('/') + kind + QStringLiteral(".txt"));
        if (update) {
            ASSERT_TRUE(QDir().mkpath(kGolden));
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(text.toUtf8());
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly))
            << "no golden file " << golden.fileName().toStdString()
            << "; write it with tools/update-golden.sh";
        const QString want = QString::fromUtf8(golden.readAll());
        EXPECT_TRUE(want == text) << firstDifference(want, text).toStdString();
    }
}

TEST(ReportCli, WrongArgumentsAndTargetsAreRefusedAndLeaveNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        QString message;  // the first line on standard error
    };
    QStringList noKind = reportArguments(QString(), pdf);
    noKind.remove(2, 2);
    QStringList noPdf = reportArguments(QStringLiteral("shares"), pdf);
    noPdf.remove(4, 2);
    const QString unwritable = dir.filePath(QStringLiteral("missing/out.pdf"));
    QStringList longSignature = reportArguments(QStringLiteral("shares"), pdf);
    longSignature[9] = QString(23, QChar(0x4e00));  // 46 GBK bytes
    const QString badKind = QStringLiteral("nuca-cli report: --kind 应为 shares、sources、groups");
    const Case cases[] = {
        {"kind missing", noKind, 2, badKind},
        {"unknown kind", reportArguments(QStringLiteral("intakes"), pdf), 2, badKind},
        {"pdf missing", noPdf, 2, QStringLiteral("nuca-cli report: 需要 --pdf OUT.pdf")},
        {"folder missing", reportArguments(QStringLiteral("groups"), unwritable), 1,
         reports::messages::pdfNotWritten(unwritable)},
        {"signature too long", longSignature, 1, reports::messages::kSignatureTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::CliResult r = test::runCli(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.errText().section(QLatin1Char('\n'), 0, 0), c.message);
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}

TEST(ReportCli, TheFooterIsTheStoredSignatureUnlessOneIsGiven) {
    // A program folder whose settings hold a signature.
    test::TempProgramFolder program;
    ASSERT_TRUE(program.isValid());
    QFile options(kProgram + QStringLiteral("/Options.ini"));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    program.writeFile(QStringLiteral("Options.ini"), options.readAll());
    for (const QString& name : QDir(kProgram + QStringLiteral("/SdbFile")).entryList(QDir::Files)) {
        QFile file(kProgram + QStringLiteral("/SdbFile/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        program.writeFile(QStringLiteral("SdbFile/") + name, file.readAll());
    }
    settings::Options stored(program.folder());
    ASSERT_TRUE(reports::storeSignature(stored, QStringLiteral("社区卫生服务中心")));

    const QString pdf = program.path(QStringLiteral("shares.pdf"));
    QStringList arguments = reportArguments(QStringLiteral("shares"), pdf);
    arguments.remove(8, 2);  // no --signature
    arguments.last() = program.root();
    test::CliResult r = test::runCli(arguments);
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_TRUE(test::pdfText(pdf).contains(QStringLiteral("社区卫生服务中心")));

    arguments << QStringLiteral("--signature") << QString();
    r = test::runCli(arguments);
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_FALSE(test::pdfText(pdf).contains(QStringLiteral("社区卫生服务中心")))
        << "an empty signature given prints none";
}

// A summary document made and saved by the program prints as the summary: the summary's titles
// and the daily averages of its days.
class ReportCliSummary : public test::ShippedDataTest {};

TEST_F(ReportCliSummary, ASummaryDocumentPrintsTheDailyAveragesUnderTheSummaryTitles) {
    using test::kApple;
    using test::kPork;
    using test::kRice;
    enterDay(0,
             {{record::kLunch, {{kRice, QStringLiteral("300")}, {kPork, QStringLiteral("90")}}}});
    enterDay(3,
             {{record::kLunch, {{kRice, QStringLiteral("300")}, {kPork, QStringLiteral("60")}}}});
    enterDay(5,
             {{record::kLunch, {{kRice, QStringLiteral("300")}, {kApple, QStringLiteral("150")}}}});
    test::ScriptedPrompter p;
    p.expectAsk(QStringLiteral("3日汇总完毕"), test::ScriptedPrompter::Yes);
    ASSERT_TRUE(record::makeSummary(ws(), p).made());
    const QString document = program.path(QStringLiteral("三日汇总.Uca"));
    p.expectFile(document);
    record::Documents documents(*session);
    ASSERT_TRUE(documents.saveCurrent(p).done);

    const struct {
        const char* kind;
        const char* title;
        const char* line;  // a line of the table, as a pattern of the page's text
    } reports[] = {
        {"shares", "汇总平均每日营养素摄入量占参考摄入量的百分比(％)", "能量 +[0-9.]+ ％"},
        {"sources", "汇总平均每日营养素的食物来源", "蛋白质 +[0-9]+ +[1-9][0-9]* "},
        // 900 g of rice over three days is 300 a day, 150 g of pork 50.
        {"groups", "汇总平均每日各类食物摄入量与膳食指南建议量的比较", "谷类 +250～400 +300 "},
        {"groups", "汇总平均每日各类食物摄入量与膳食指南建议量的比较", "畜禽肉类 +50～75 +50 "},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.line);
        const QString pdf = program.path(QStringLiteral("out.pdf"));
        QStringList arguments = reportArguments(QString::fromUtf8(r.kind), pdf);
        arguments[1] = document;
        const test::CliResult run = test::runCli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
        const QString text = test::pdfText(pdf, true);
        EXPECT_TRUE(text.contains(QString::fromUtf8(r.title)));
        EXPECT_TRUE(text.contains(QStringLiteral("三日汇总")));
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(r.line))))
            << text.toStdString();
    }
}

}  // namespace
