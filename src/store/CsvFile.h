#pragma once

#include "store/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// CSV as the curated sources in data/ and nuca-cli exchange it: UTF-8, comma-separated, one header
// row. Cells may be quoted ("a, b", "say ""hi"""), so a name with a comma survives an export from a
// spreadsheet.
namespace store {

struct CsvRecord {
    int line = 0;  // line of the file where the record starts, 1-based
    QStringList cells;
};

// The records of a CSV text, the header included; blank lines are skipped. Fails on a quote
// that is never closed or on text after a closing quote; `source` names the text in messages.
store::Result<QList<CsvRecord>> parseCsv(const QString& text, const QString& source);

// Reads and parses a UTF-8 file (a leading byte order mark is ignored). Fails when the file
// cannot be read or is not valid UTF-8.
store::Result<QList<CsvRecord>> readCsvFile(const QString& path);

}  // namespace store
