/*
 * Tests dishes::plainTextOf and dishes::richTextOf. HTML from Qt's rich-text box must become plain
 * text with entities decoded and paragraphs and line breaks turned into newlines. Plain text sent
 * through richTextOf and back must return unchanged.
 */
#include "dishes/RichText.h"

#include <gtest/gtest.h>

namespace {

// What Qt's rich-text box writes for three paragraphs, the second empty, the third with a line
// break inside (QTextDocument::toHtml of Qt 6.4).
const char* const kQtHtml =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style "
    "type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "hr { height: 1px; border-width: 0; }\n"
    "li.unchecked::marker { content: \"\\2610\"; }\n"
    "li.checked::marker { content: \"\\2612\"; }\n"
    "</style></head><body style=\" font-family:'Sans Serif'; font-size:9pt; "
    "font-weight:400; font-style:normal;\">\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
    "-qt-block-indent:0; text-indent:0px;\">猪肉切片，加&quot;料酒&quot;腌制</p>\n"
    "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; "
    "margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><br /></p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
    "-qt-block-indent:0; text-indent:0px;\">青椒 &lt;去籽&gt; &amp; 切块<br />换行</p>"
    "</body></html>";

// The empty second paragraph holds only a line break, yet adds just one blank line ("\n\n" between
// the first and third paragraphs). The line break inside the third paragraph becomes a single
// "\n".
TEST(RichText, PlainTextOfWhatTheBoxWrites) {
    EXPECT_EQ(dishes::plainTextOf(QString::fromUtf8(kQtHtml)),
              QStringLiteral("猪肉切片，加\"料酒\"腌制\n\n青椒 <去籽> & 切块\n换行"));
}

TEST(RichText, PlainTextSurvivesTheRoundTrip) {
    // Repeated newlines, outer spaces and literal markup or entities must survive as typed, and a
    // null QString must come back empty.
    const QString cases[] = {
        QStringLiteral("大米淘洗两遍，按米水约1:1.3加水"),
        QStringLiteral("第一步\n\n\n第二步 <b>不是标记</b> & &amp; 也不是"),
        QStringLiteral("  前后留空  "),
        QStringLiteral("O'Brien's 50% \"汤\""),
        QString(),
    };
    for (const QString& plain : cases) {
        const QString rich = dishes::richTextOf(plain);
        // Each result must carry Qt's rich-text marker.
        EXPECT_TRUE(rich.contains(QStringLiteral("qrichtext")));
        EXPECT_EQ(dishes::plainTextOf(rich), plain) << plain.toStdString();
    }
}

// Entities are decoded only when the input holds a tag. The third case stays as written, while the
// fourth decodes both numeric forms to 加水 and leaves &unknown; as it is.
TEST(RichText, OtherForms) {
    struct Case {
        const char* rich;
        const char* plain;
    } cases[] = {
        {"没有标记的文字 a < b", "没有标记的文字 a < b"},  // taken as plain text
        {"<p>一</p><p>二</p>", "一\n二"},                  // no body: all of it
        {"&#21152;&#x6C34;&nbsp;&unknown;", "&#21152;&#x6C34;&nbsp;&unknown;"},  // no tag
        {"<b>&#21152;&#x6C34;</b>&unknown;", "加水&unknown;"},
        {"<p>未完", "未完"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dishes::plainTextOf(QString::fromUtf8(c.rich)), QString::fromUtf8(c.plain))
            << c.rich;
}

}  // namespace
