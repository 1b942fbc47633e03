#pragma once

#include "store/Layout.h"
#include "store/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// A table of the shipped data, read from its CSV source and checked against its record layout.
namespace datatool {

struct ImportedRow {
    int line = 0;         // line of the CSV file, for messages
    QVariantList values;  // in the layout's field order: QString, double, qint64 or null
};

struct ImportedTable {
    QString source;        // the CSV file
    store::Layout layout;  // the order of the values
    QList<ImportedRow> rows;
};

// A problem of one line of a source file: "<source>:<line>: <problem>".
store::Status lineFault(const QString& source, int line, const QString& problem);

// Reads a CSV file whose header names the fields of `layout` in order and spelling, one record
// per row. Every row has exactly as many cells as the layout has fields; an empty cell is null;
// text must fit its field in GBK bytes (or the narrower limit `widths` gives for a field);
// numeric cells must be numbers (the flags 1E-10 ... 6E-10 included) and not negative, and
// integer cells whole. The first problem stops the import with a message naming the line.
store::Result<ImportedTable> importTable(const QString& path, const store::Layout& layout,
                                         const QHash<QString, int>& widths = {});

// Writes the rows into a new table file of `layout` at `path`, replacing any file there. The
// rows' values are taken by field name, so a table may be written in another field order than
// it was read in (the food record order becomes the working food table order).
store::Status writeTable(const QString& path, const store::Layout& layout,
                         const store::Layout& rowLayout, const QList<QVariantList>& rows);
store::Status writeTable(const QString& path, const store::Layout& layout,
                         const ImportedTable& table);

}  // namespace datatool
