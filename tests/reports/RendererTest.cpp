/*
 * Checks the report renderer against outside tools: a banded report is written as a PDF, and
 * pdfinfo and pdftotext read back its page count, size, title and texts. A page is also drawn as
 * an image and its pixels probed. tableReport builds the landscape table the PDF tests use. The
 * expected page count comes from paginate, so the writer and the paginator must lay out the same
 * pages.
 */
#include "reports/Renderer.h"

#include "PdfText.h"
#include "reports/Messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace reports;

// A landscape table of `rows` rows with every band the engine knows.
Report tableReport(int rows) {
    Report r;
    r.orientation = QPageLayout::Landscape;
    r.documentTitle = QStringLiteral("测试报表");
    // Orientation is set before printableSize is read, so this width is the landscape one that the
    // full-width lines and centred texts span.
    const double width = r.printableSize().width();
    Band title{60, {}};
    title.add(Text{QRectF(0, 0, width, 30), QStringLiteral("中国居民膳食营养素参考摄入量"),
                   Font{QStringLiteral("宋体"), 20, true}, Qt::AlignCenter});
    r.title = title;
    Band header{30, {}};
    header.add(Line{QLineF(0, 1, width, 1)});
    header.add(Text{QRectF(12, 4, 200, 22), QStringLiteral("食物名称"), Font{}});
    header.add(Text{QRectF(230, 4, 60, 22), QStringLiteral("用 量"), Font{}});
    header.add(Line{QLineF(0, 29, width, 29)});
    r.columnHeader = header;
    // Rows are named 食物1 to 食物rows, each band 20 high, with ten times the row number as amount.
    for (int i = 1; i <= rows; ++i) {
        Band detail{20, {}};
        detail.add(Text{QRectF(12, 2, 200, 18), QStringLiteral("食物%1").arg(i),
                        Font{QStringLiteral("宋体"), 13}});
        detail.add(Text{QRectF(230, 2, 60, 18), QString::number(i * 10),
                        Font{QStringLiteral("宋体"), 13}});
        r.details << detail;
    }
    Band summary{40, {}};
    summary.add(Text{QRectF(12, 10, 300, 20), QStringLiteral("营养素汇总"), Font{}});
    r.summary = summary;
    Band footer{24, {}};
    footer.add(
        Text{QRectF(0, 2, width, 20), QStringLiteral("营养科 签名"), Font{}, Qt::AlignCenter});
    r.pageFooter = footer;
    return r;
}

// Runs pdfinfo and returns the trimmed value after "key:" on the first matching output line, or an
// empty string if none matches. The key enters the pattern as it is, so only plain words are
// passed.
QString pdfInfo(const QString& pdf, const QString& key) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.waitForFinished(60000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(out).captured(1).trimmed();
}

TEST(PdfReport, ALongTablePaginatesWithItsBandsAndReadsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Report report = tableReport(300);
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    const store::Status s = writePdf(report, pdf);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();

    // 300 rows of 20 px need more than five pages, so the checks below cross many page breaks.
    const int pages = int(paginate(report).size());
    EXPECT_GT(pages, 5);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QString::number(pages));
    const QString size = pdfInfo(pdf, QStringLiteral("Page size"));
    EXPECT_EQ(size, QStringLiteral("842 x 595 pts (A4)")) << "A4 landscape";
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("测试报表"));

    const QString text = test::pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("中国居民膳食营养素参考摄入量")), 1) << "title on page 1";
    EXPECT_EQ(text.count(QStringLiteral("食物名称")), pages) << "header on every page";
    EXPECT_EQ(text.count(QStringLiteral("营养科 签名")), pages) << "footer on every page";
    EXPECT_EQ(text.count(QStringLiteral("营养素汇总")), 1);
    // The newline after each name keeps 食物1 from matching inside 食物150; the test expects each name
    // to end its line in pdftotext's output.
    for (int i : {1, 2, 150, 299, 300}) {
        EXPECT_TRUE(text.contains(QStringLiteral("食物%1\n").arg(i))) << i;
    }
    // Rows keep their order across the page breaks.
    EXPECT_LT(text.indexOf(QStringLiteral("食物99\n")), text.indexOf(QStringLiteral("食物100\n")));
    EXPECT_LT(text.indexOf(QStringLiteral("食物300\n")),
              text.indexOf(QStringLiteral("营养素汇总")));
}

TEST(PdfReport, ATargetThatCannotBeWrittenFailsAndLeavesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Report report = tableReport(3);
    // Both targets must fail: one lies in a folder that does not exist, the other is the temporary
    // folder itself.
    for (const QString& target : {dir.filePath(QStringLiteral("missing/out.pdf")), dir.path()}) {
        const store::Status s = writePdf(report, target);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.message(), messages::pdfNotWritten(target));
    }
    // No partial file may remain after either failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);

    // Over an existing file: the new report replaces it whole.
    const QString pdf = dir.filePath(QStringLiteral("again.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The three bytes written first must be replaced, not appended to, for the PDF to read back.
    ASSERT_TRUE(writePdf(report, pdf).ok());
    EXPECT_TRUE(test::pdfText(pdf).contains(QStringLiteral("食物3")));
}

TEST(PdfReport, DigitsAfterLatinLettersKeepTheirCharacters) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Report r;
    Band b{40, {}};
    const QString text = QStringLiteral("维生素B1 VB12 硫胺素(VB1) x2");
    // The same text is drawn regular and bold, one line under the other. Finding it whole twice
    // shows that digits after Latin letters keep their characters in both faces.
    for (const bool bold : {false, true})
        b.add(
            Text{QRectF(0, bold ? 20 : 0, 600, 20), text, Font{QStringLiteral("宋体"), 15, bold}});
    r.details << b;
    const QString pdf = dir.filePath(QStringLiteral("digits.pdf"));
    ASSERT_TRUE(writePdf(r, pdf).ok());
    EXPECT_EQ(test::pdfText(pdf).count(text), 2) << test::pdfText(pdf).toStdString();
}

TEST(PageImage, PlacesItemsInReportPixelsInsideTheMargins) {
    Report r;
    r.marginsMm = QMarginsF(10, 20, 10, 10);
    Band b{200, {}};
    b.add(Frame{QRectF(100, 50, 40, 40), 0, Qt::black});
    r.details << b;
    for (const double dpi : {96.0, 192.0}) {
        const QImage image = pageImage(r, 0, dpi);
        ASSERT_FALSE(image.isNull());
        // Report pixels are 96 per inch, so at 192 dpi every offset doubles; 794 is 210 mm at 96
        // dpi.
        const double scale = dpi / 96;
        EXPECT_NEAR(image.width(), 794 * scale, 2) << "A4 portrait";
        // The frame's centre: margin + 120 across, margin + 70 down; the margin's corner is white.
        const double left = 10 / 25.4 * dpi;
        const double top = 20 / 25.4 * dpi;
        EXPECT_EQ(image.pixelColor(int(left + 120 * scale), int(top + 70 * scale)),
                  QColor(Qt::black));
        // 90 across is 10 px left of the frame, and 40 down is 10 px above it, so both points stay
        // white.
        EXPECT_EQ(image.pixelColor(int(left + 90 * scale), int(top + 70 * scale)),
                  QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(int(left + 120 * scale), int(top + 40 * scale)),
                  QColor(Qt::white));
    }
    // The single band fits on one page, so page index 1 gives a null image.
    EXPECT_TRUE(pageImage(r, 1).isNull());
}

}  // namespace
