// nuca-cli report: the intake report of a sample document against its golden text, and the
// command's errors.
//
// The golden text is what pdftotext reads from the PDF (see tests/reports/PdfText.h). It is
// written by the program, never by hand: after a change meant to change the report, run
//
//     tools/update-golden.sh [BUILD_DIR]
//     git diff tests/cli/golden-reports

#include "../reports/PdfText.h"
#include "CliRunner.h"
#include "reports/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
         2, QStringLiteral("--kind 应为 intake、shares、sources 或 groups")},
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

}  // namespace
