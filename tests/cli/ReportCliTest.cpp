// nuca-cli report: the intake and chart reports of a sample document against their golden
// texts, the command's errors, the stored signature and a summary document.
//
// The golden text is what pdftotext reads from the PDF (see tests/reports/PdfText.h). It is
// written by the program, never by hand: after a change meant to change the report, run
//
//     tools/update-golden.sh [BUILD_DIR]
//     git diff tests/cli/golden-reports

#include "../reports/PdfText.h"
#include "../reports/ShippedDataFixture.h"
#include "CliRunner.h"
#include "record/DaySummary.h"
#include "record/Documents.h"
#include "reports/Messages.h"
#include "reports/Signature.h"
#include "settings/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);
const QString kSample =
    QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/食谱范例/老年食谱/老年食谱[男60岁]1.Uca");
const QString kGolden =
    QStringLiteral(NUCA_SOURCE_DIR "/tests/cli/golden-reports/老年食谱[男60岁]1.intake.txt");

QStringList reportArgs(const QString& pdf, const QStringList& more = {}) {
    return QStringList{QStringLiteral("report"),    kSample, QStringLiteral("--pdf"), pdf,
                       QStringLiteral("--program"), kProgram} +
           more;
}

// The intake report of a sample day, with a fixed date and signature, reads as its golden text:
// title, document name, date, the columns with their units, every row under its meal, the
// totals, the energy and meal shares and the signature.
TEST(ReportCli, TheIntakeReportOfASampleDayReadsAsItsGoldenText) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("day.pdf"));
    const test::CliResult r = test::runCli(
        reportArgs(pdf, {QStringLiteral("--date"), QStringLiteral("2026年1月5日"),
                         QStringLiteral("--signature"), QStringLiteral("营养科 王医生")}));
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(r.outText().trimmed(), pdf);
    const QString text = test::pdfText(pdf, true);
    ASSERT_FALSE(text.isEmpty());

    if (qEnvironmentVariableIsSet("NUCA_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(kGolden).path());
        QFile out(kGolden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
        return;
    }
    QFile golden(kGolden);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "no golden file; see tools/update-golden.sh";
    const QStringList want = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList got = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
        ASSERT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << "line " << i + 1;
}

TEST(ReportCli, BadArgumentsAndUnwritableTargetsAreRefused) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QStringList args;
        int exit;
        QString message;
    };
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/day.pdf"));
    const QList<Case> cases = {
        {"unknown kind",
         reportArgs(dir.filePath(QStringLiteral("a.pdf")),
                    {QStringLiteral("--kind"), QStringLiteral("pie")}),
         2, QStringLiteral("--kind 应为 intake、shares、sources、groups 或 menu")},
        {"no target",
         {QStringLiteral("report"), kSample, QStringLiteral("--program"), kProgram},
         2,
         QStringLiteral("需要 --pdf OUT.pdf")},
        {"folder missing", reportArgs(missingFolder), 1,
         reports::messages::pdfNotWritten(missingFolder)},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.what;
        EXPECT_TRUE(r.errText().contains(c.message)) << c.what << ": " << r.errText().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no PDF left behind";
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

const QString kDate = QStringLiteral("2026年1月5日");
const QString kSignature = QStringLiteral("营养科 王医生");

QStringList chartArgs(const QString& kind, const QString& pdf) {
    return reportArgs(pdf, {QStringLiteral("--kind"), kind, QStringLiteral("--date"), kDate,
                            QStringLiteral("--signature"), kSignature});
}

// Each chart report of the sample day reads as its golden text: the title band, the chart's
// axis, values and labels, the table of its figures and the signature.
TEST(ReportCli, EachChartReportOfASampleDayReadsAsItsGoldenText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const bool update = qEnvironmentVariableIsSet("NUCA_UPDATE_GOLDEN");
    for (const QString& kind :
         {QStringLiteral("shares"), QStringLiteral("sources"), QStringLiteral("groups")}) {
        SCOPED_TRACE(kind.toStdString());
        const QString pdf = dir.filePath(kind + QStringLiteral(".pdf"));
        const test::CliResult r = test::runCli(chartArgs(kind, pdf));
        ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
        EXPECT_EQ(r.outText().trimmed(), pdf);
        const QString text = test::pdfText(pdf, true);
        // The frame: the document's name without extension, the date and the signature.
        EXPECT_TRUE(text.contains(QStringLiteral("老年食谱[男60岁]1")));
        EXPECT_FALSE(text.contains(QStringLiteral(".Uca")));
        EXPECT_TRUE(text.contains(kDate));
        EXPECT_TRUE(text.contains(kSignature));

        QFile golden(QFileInfo(kGolden).path() + QStringLiteral("/老年食谱[男60岁]1.") + kind +
                     QStringLiteral(".txt"));
        if (update) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write(text.toUtf8());
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly))
            << "no golden file; see tools/update-golden.sh";
        const QString want = QString::fromUtf8(golden.readAll());
        EXPECT_TRUE(want == text) << firstDifference(want, text).toStdString();
    }
}

// Without --signature the footer is the signature stored in the program's settings.
TEST(ReportCli, TheFooterIsTheStoredSignatureUnlessOneIsGiven) {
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
    QStringList arguments = {
        QStringLiteral("report"), kSample, QStringLiteral("--kind"),    QStringLiteral("shares"),
        QStringLiteral("--pdf"),  pdf,     QStringLiteral("--program"), program.root()};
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
        QStringList arguments = chartArgs(QString::fromUtf8(r.kind), pdf);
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

// The week's menu: a column per day with dishes (the others left out), each meal's dishes in
// its row, and the day's figures per person under them; label documents have no week.
TEST_F(ReportCliSummary, TheMenuOfAWeekShowsTheDaysWithDishesAgainstTheMeals) {
    using test::kPork;
    using test::kRice;
    enterDay(1,
             {{record::kBreakfast, {{kRice, QStringLiteral("100")}}},
              {record::kLunch, {{kRice, QStringLiteral("300")}, {kPork, QStringLiteral("90")}}}});
    enterDay(4, {{record::kDinner, {{kRice, QStringLiteral("200")}}}});
    const QString week = program.path(QStringLiteral("一周.Uca"));
    test::ScriptedPrompter quiet;
    record::Documents documents(*session);
    ASSERT_TRUE(documents.packWeek(week, quiet));

    const auto energyOf = [&](int day) {
        const test::CliResult r = test::runCli(
            {QStringLiteral("analyze"), week, QStringLiteral("--day"), QString::number(day),
             QStringLiteral("--json"), QStringLiteral("--program"), kProgram});
        EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
        return QString::fromUtf8(r.out)
            .section(QStringLiteral("\"y02\": \""), 1)
            .section(QLatin1Char('"'), 0, 0);
    };
    const QString pdf = program.path(QStringLiteral("menu.pdf"));
    QStringList arguments = chartArgs(QStringLiteral("menu"), pdf);
    arguments[1] = week;
    const test::CliResult run = test::runCli(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    const QString text = test::pdfText(pdf, true);
    EXPECT_TRUE(text.contains(QStringLiteral("一周食谱")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("餐别 +周一 +周四"))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("周日"))) << "a day without dishes takes no column";
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("早餐 +早餐菜"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("晚餐 +晚餐菜"))));
    EXPECT_FALSE(text.contains(QStringLiteral("加餐"))) << "no day has a snack";
    const QString monday = energyOf(1);
    const QString thursday = energyOf(4);
    ASSERT_FALSE(monday.isEmpty() || thursday.isEmpty());
    const QString energies = QStringLiteral("能量\\(千卡\\) +%1 +%2").arg(monday, thursday);
    EXPECT_TRUE(text.contains(QRegularExpression(energies))) << energies.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("每人每日")));
}

}  // namespace
