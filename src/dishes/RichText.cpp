/*
 * Converts between plain text and the HTML of Qt's rich-text box. richTextOf wraps each line in a
 * fixed paragraph frame between a fixed head and tail, writing an empty line as an empty paragraph
 * holding a line break. plainTextOf scans once from left to right. It tracks whether it is inside
 * the body, inside head, style or script, and whether a paragraph is open, turning block starts
 * and line breaks into line ends and resolving entities through entity. Text written by richTextOf
 * comes back as its lines: "a\n\nb" returns as "a\n\nb".
 */
#include "dishes/RichText.h"

#include <QStringList>

namespace dishes {

namespace {

// The frame Qt's rich-text box writes around its paragraphs, so that the box takes the text as
// one of its own documents.
const char* const kHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" />"
    "<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style></head>"
    "<body>\n";
const char* const kParagraph =
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
    "-qt-block-indent:0; text-indent:0px;\">";
const char* const kEmptyParagraph =
    "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; "
    "margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><br /></p>";
const char* const kTail = "</body></html>";

// A leading slash is stripped and only the leading letters and digits are compared, ignoring case.
// "!DOCTYPE" therefore yields an empty name that matches nothing.
bool isTagName(const QString& tag, QLatin1String name) {
    // "p", "/p", "br/", "p style=..." all name "p" or "br".
    QString t = tag;
    if (t.startsWith(QLatin1Char('/')))
        t.remove(0, 1);
    qsizetype end = 0;
    while (end < t.size() && t.at(end).isLetterOrNumber()) ++end;
    return t.left(end).compare(name, Qt::CaseInsensitive) == 0;
}

// Whether the text holds markup: a "<" that starts a tag ("<p", "</p", "<!DOCTYPE").
bool hasTag(const QString& text) {
    // Only a "<" followed by an ASCII letter, "/" or "!" counts as markup. "x<5", "a < b" or a "<"
    // at the very end leave the text as plain.
    for (qsizetype i = text.indexOf(QLatin1Char('<')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('<'), i + 1)) {
        const QChar next = text.at(i + 1);
        if ((next.unicode() < 0x80 && next.isLetter()) || next == QLatin1Char('/') ||
            next == QLatin1Char('!'))
            return true;
    }
    return false;
}

QString entity(const QString& name) {
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        // Code 0 and values above the Unicode range are rejected. An empty result tells the caller
        // to keep the "&" as literal text.
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return QString();
    }
    static const struct {
        const char* name;
        char16_t text;
    } kNamed[] = {{"lt", u'<'},   {"gt", u'>'},    {"amp", u'&'},
                  {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00A0'}};
    // Only these six names are resolved, so any other named entity stays as written.
    for (const auto& e : kNamed) {
        if (name == QLatin1String(e.name))
            return QString(QChar(e.text));
    }
    return QString();
}

}  // namespace

QString richTextOf(const QString& plainText) {
    QString html = QString::fromLatin1(kHead);
    const QStringList lines = plainText.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // A carriage return left by a CRLF line end is dropped so it does not land in the
        // paragraph text.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            html += QString::fromLatin1(kEmptyParagraph);
        else
            html += QString::fromLatin1(kParagraph) + line.toHtmlEscaped() + QStringLiteral("</p>");
        // No line end follows the last paragraph.
        if (i + 1 < lines.size())
            html += QLatin1Char('\n');
    }
    return html + QString::fromLatin1(kTail);
}

QString plainTextOf(const QString& richText) {
    if (!hasTag(richText))
        return richText;
    QString out;
    // Text without a body tag counts as body from the start. Otherwise nothing counts until the
    // body tag opens.
    bool inBody = !richText.contains(QLatin1String("<body"), Qt::CaseInsensitive);
    bool skipping = false;  // inside <head>, <style> or <script>
    bool paragraphOpen = false;
    qsizetype paragraphStart = 0;  // where the text of the open paragraph begins
    qsizetype i = 0;
    const qsizetype n = richText.size();
    while (i < n) {
        const QChar c = richText.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = richText.indexOf(QLatin1Char('>'), i);
            // An unclosed "<" ends the scan, and whatever follows it is dropped.
            if (end < 0)
                break;
            // Whatever else the tag holds, such as a style attribute, is ignored.
            const QString tag = richText.mid(i + 1, end - i - 1).trimmed();
            const bool closing = tag.startsWith(QLatin1Char('/'));
            if (isTagName(tag, QLatin1String("body"))) {
                inBody = !closing;
            } else if (isTagName(tag, QLatin1String("head")) ||
                       isTagName(tag, QLatin1String("style")) ||
                       isTagName(tag, QLatin1String("script"))) {
                skipping = !closing;
            } else if (inBody && !skipping) {
                if (isTagName(tag, QLatin1String("br"))) {
                    // An empty paragraph holds only the <br /> that gives it height.
                    const bool onlyContent =
                        paragraphOpen && out.size() == paragraphStart &&
                        QStringView(richText).mid(end + 1).trimmed().startsWith(
                            QLatin1String("</p"), Qt::CaseInsensitive);
                    if (!onlyContent)
                        out += QLatin1Char('\n');
                } else if (isTagName(tag, QLatin1String("p")) ||
                           isTagName(tag, QLatin1String("li")) ||
                           isTagName(tag, QLatin1String("div"))) {
                    // A block after another starts a new line.
                    if (!closing) {
                        // Only an opening tag starts a new line, and only when a paragraph came
                        // before. Closing tags add nothing.
                        if (paragraphOpen)
                            out += QLatin1Char('\n');
                        paragraphOpen = true;
                        paragraphStart = out.size();
                    }
                }
            }
            i = end + 1;
            continue;
        }
        if (!inBody || skipping) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype semi = richText.indexOf(QLatin1Char(';'), i);
            // The entity name must close within ten characters of the "&". Otherwise the "&" is
            // copied literally and the scan goes on from the next character.
            if (semi > i && semi - i <= 10) {
                const QString resolved = entity(richText.mid(i + 1, semi - i - 1));
                if (!resolved.isEmpty()) {
                    out += resolved;
                    i = semi + 1;
                    continue;
                }
            }
        }
        // Line ends in the markup are layout, not text.
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            out += c;
        ++i;
    }
    return out;
}

}  // namespace dishes
