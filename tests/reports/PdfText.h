#pragma once

#include <QString>

namespace test {

// The text of a PDF as pdftotext reads it (-layout keeps the lines of a page together).
//
// The CJK faces share one drawing between a radical and the character it looks like (⺠ and 民),
// and the PDF's character map names the lower code point, so a reader gets the radical. The
// returned text has those mapped back: the Kangxi radicals by their compatibility mapping, the
// few supplement radicals our texts meet, and the wave dash 〜 to the full-width tilde ～.
QString pdfText(const QString& pdf, bool layout = false);

}  // namespace test
