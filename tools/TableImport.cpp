/*
 * Reads a CSV source into typed rows checked against a store layout, and writes such rows into a
 * new table file. importTable checks the header against the layout's field names. It then runs
 * every cell through cellValue with its width limit and stops at the first fault, which lineFault
 * reports as source, line and problem. writeTable maps each field of the target layout by name
 * onto the rows' layout, so rows read in one field order can be written in another.
 */
#include "TableImport.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "store/CsvFile.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <cmath>

namespace datatool {

namespace {

QString quotedText(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The value of one cell, or the problem with it.
store::Result<QVariant> cellValue(const store::Field& field, const QString& cell, int widthLimit) {
    using store::ErrorCode;
    using store::FieldType;
    // An empty cell is null for every field type. This is checked before the type, so a text field
    // never holds an empty string.
    if (cell.isEmpty())
        return QVariant();
    const auto refuse = [](const QString& problem) {
        return store::Status::failure(ErrorCode::InvalidValue, problem);
    };
    switch (field.type) {
        case FieldType::String: {
            // A negative GBK length marks text with a character GBK cannot encode. The limit
            // counts GBK bytes, not characters.
            const qsizetype bytes = base::gbkLength(cell);
            if (bytes < 0) {
                return refuse(QStringLiteral("%1 %2 has a character without a GBK form")
                                  .arg(field.name, quotedText(cell)));
            }
            if (bytes > widthLimit) {
                return refuse(QStringLiteral("%1 %2 is %3 GBK bytes, at most %4 fit")
                                  .arg(field.name, quotedText(cell))
                                  .arg(bytes)
                                  .arg(widthLimit));
            }
            return QVariant(cell);
        }
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::Word: {
            bool ok = false;
            const double v = base::parseNumber(cell, &ok);
            if (!ok) {
                return refuse(
                    QStringLiteral("%1 %2 is not a number").arg(field.name, quotedText(cell)));
            }
            // The sign check applies to all three numeric types and comes before the whole-number
            // check, so "-2.5" in an integer field is refused as negative.
            if (v < 0) {
                return refuse(
                    QStringLiteral("%1 %2 is negative").arg(field.name, quotedText(cell)));
            }
            if (field.type == FieldType::Float)
                return QVariant(v);
            // Integer and Word cells must be whole and at most 2147483647. For example, "3.0"
            // becomes 3 as qint64, while "2.5" and "3000000000" are refused.
            if (v != std::floor(v) || v > 2147483647.0) {
                return refuse(QStringLiteral("%1 %2 is not a whole number")
                                  .arg(field.name, quotedText(cell)));
            }
            return QVariant(static_cast<qint64>(v));
        }
        // Any other field type cannot come from a CSV cell, so every non-empty cell of such a
        // field is refused.
        default:
            return refuse(QStringLiteral("%1 cannot be read from text").arg(field.name));
    }
}

}  // namespace

store::Status lineFault(const QString& source, int line, const QString& problem) {
    return store::Status::failure(store::ErrorCode::InvalidValue,
                                  QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(problem));
}

store::Result<ImportedTable> importTable(const QString& path, const store::Layout& layout,
                                         const QHash<QString, int>& widths) {
    auto records = store::readCsvFile(path);
    if (!records)
        return records.status();
    // A file with no records at all is a fault, but a header without data rows imports as a table
    // of zero rows.
    if (records->isEmpty()) {
        return store::Status::failure(store::ErrorCode::InvalidValue,
                                      path + QStringLiteral(": no header row"));
    }

    const store::CsvRecord& header = records->first();
    const QStringList expected = layout.fieldNames();
    if (header.cells.size() != expected.size()) {
        return lineFault(path, header.line,
                         QStringLiteral("the header has %1 columns, the table has %2 fields")
                             .arg(header.cells.size())
                             .arg(expected.size()));
    }
    for (int i = 0; i < expected.size(); ++i) {
        // Header names must match the layout exactly, case and spelling included, in layout order.
        if (header.cells.at(i) != expected.at(i)) {
            return lineFault(path, header.line,
                             QStringLiteral("header column %1 is %2, the field there is %3")
                                 .arg(i + 1)
                                 .arg(quotedText(header.cells.at(i)), quotedText(expected.at(i))));
        }
    }

    QList<int> limits;
    // A width given in widths for a field name overrides that field's own width. For example,
    // widths {"X": 20} on a field X of width 40 limits its text to 20 GBK bytes.
    for (const store::Field& f : layout.fields()) limits << widths.value(f.name, f.width);

    ImportedTable table;
    table.source = path;
    table.layout = layout;
    // The header record at index 0 is skipped, so data rows start at r = 1.
    table.rows.reserve(records->size() - 1);
    for (qsizetype r = 1; r < records->size(); ++r) {
        const store::CsvRecord& record = records->at(r);
        if (record.cells.size() != expected.size()) {
            return lineFault(path, record.line,
                             QStringLiteral("%1 columns, the header has %2")
                                 .arg(record.cells.size())
                                 .arg(expected.size()));
        }
        ImportedRow row;
        row.line = record.line;
        row.values.reserve(expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            auto value = cellValue(layout.field(i), record.cells.at(i), limits.at(i));
            if (!value)
                return lineFault(path, record.line, value.message());
            row.values << *value;
        }
        table.rows << row;
    }
    return table;
}

store::Status writeTable(const QString& path, const store::Layout& layout,
                         const store::Layout& rowLayout, const QList<QVariantList>& rows) {
    // Where each field of the target comes from in a row.
    QList<int> from;
    for (const store::Field& f : layout.fields()) {
        // Every target field must exist in the row layout. A missing one is reported before any
        // file is created.
        const int i = rowLayout.indexOf(f.name);
        if (i < 0) {
            return store::Status::failure(
                store::ErrorCode::UnknownField,
                QStringLiteral("%1: the rows have no field %2").arg(path, f.name));
        }
        from << i;
    }

    store::Table table;
    if (auto s = table.create(path, layout, store::OpenMode::Scratch); !s)
        return s;
    store::Transaction tx(table);
    QVariantList values;
    for (const QVariantList& row : rows) {
        values.clear();
        // row.value gives a null value for an index past the row's end, so a short row writes
        // nulls into those fields.
        for (int i : from) values << row.value(i);
        auto id = table.appendByPosition(values);
        if (!id)
            return id.status();
    }
    if (auto s = tx.commit(); !s)
        return s;
    table.close();
    return store::Status();
}

store::Status writeTable(const QString& path, const store::Layout& layout,
                         const ImportedTable& table) {
    QList<QVariantList> rows;
    rows.reserve(table.rows.size());
    // This overload drops the line numbers and passes the imported table's own layout as the row
    // layout.
    for (const ImportedRow& r : table.rows) rows << r.values;
    return writeTable(path, layout, table.layout, rows);
}

}  // namespace datatool
