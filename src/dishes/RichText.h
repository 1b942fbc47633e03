#pragma once

#include <QString>

// The preparation method of a dish is rich text: Qt's HTML, as the rich-text box of the editor
// reads and writes it, with its plain text kept beside it for the reports and searches. The core
// has no text document (that is Qt Gui), so these two cover what the program itself writes and
// what the rich-text box produces: paragraphs, line breaks, character entities.
namespace dishes {

// The HTML of a rich-text box holding this plain text: one paragraph per line.
QString richTextOf(const QString& plainText);

// The plain text of rich text: the body's text, paragraphs and line breaks as line ends, tags
// left out and entities resolved. Text without any tag ("<p", "</p", "<!") is taken as plain
// text already.
QString plainTextOf(const QString& richText);

}  // namespace dishes
