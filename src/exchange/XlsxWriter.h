#pragma once

#include "exchange/Sheet.h"
#include "store/Result.h"

#include <QList>
#include <QString>

namespace exchange {

// Writes the sheets into a new .xlsx workbook at `path`, replacing a file there only once the
// whole workbook is written (a failure leaves the old file as it was and no partial file).
// `title` goes into the workbook's properties.
store::Status writeXlsx(const QList<Sheet>& sheets, const QString& path, const QString& title = {});

}  // namespace exchange
