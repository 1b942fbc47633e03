/*
 * Runs pdftotext on a PDF and returns its output decoded as UTF-8. Radicals are turned back into
 * the ordinary characters the CJK faces draw the same way, so that tests can search for the texts
 * they wrote.
 */
#include "PdfText.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace test {

QString pdfText(const QString& pdf, bool layout) {
    QProcess process;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // The lone dash as output file makes pdftotext write to standard output.
    args << pdf << QStringLiteral("-");
    process.start(QStringLiteral("pdftotext"), args);
    // Failures are only reported through EXPECT. On a timeout or a nonzero exit, whatever output
    // was read is still returned.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (QChar& c : text) {
        if (c.unicode() >= 0x2F00 && c.unicode() <= 0x2FDF)  // Kangxi radicals
            c = QString(c).normalized(QString::NormalizationForm_KC).at(0);
    }
    static const struct {
        char16_t radical;
        char16_t character;
    } kSupplement[] = {{u'⺠', u'民'}, {u'⻥', u'鱼'}, {u'⻓', u'长'}, {u'⻔', u'门'},
                       {u'⻋', u'车'}, {u'⻅', u'见'}, {u'⻚', u'页'}, {u'⻢', u'马'},
                       {u'⻝', u'食'}, {u'⻩', u'黄'}, {u'⻬', u'齐'}, {u'⻆', u'角'},
                       {u'⻨', u'麦'}, {u'⺟', u'母'}};
    for (const auto& r : kSupplement) text.replace(QChar(r.radical), QChar(r.character));
    // The full-width tilde of our ranges ("250～400") shares its drawing with the wave dash.
    text.replace(QChar(u'〜'), QChar(u'～'));
    return text;
}

}  // namespace test
