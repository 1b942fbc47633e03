#pragma once

#include "exchange/Sheet.h"
#include "store/Result.h"

#include <QList>
#include <QString>

namespace exchange {

// Reads the worksheets of an .xlsx workbook in the workbook's order: their cells (shared,
// inline and formula strings as text; numbers and booleans as numbers), the looks of cells and
// rows (bold, font size, solid fill), column widths and merged ranges. Files that are not such
// a workbook (no zip, no workbook part, damaged XML, parts too large to be a sheet) give a
// failure; sharedStrings.xml and styles.xml may be absent.
store::Result<QList<Sheet>> readXlsx(const QString& path);

// The first worksheet only.
store::Result<Sheet> readFirstSheet(const QString& path);

}  // namespace exchange
