/*
 * Implements table dump, which prints a table file opened read-only. It also defines tableJson and
 * printRows, which turn a layout and its rows into JSON or plain lines. dump resolves the path,
 * builds an AND filter from the repeated --filter options, reads the matching rows and passes them
 * to one of the two formatters. Both cell functions blank graphic, blob and memo fields and
 * unhandled value types. They differ on null: JSON gives null, while plain output gives an empty
 * cell.
 */
#include "cli/Cli.h"

#include "base/ProgramFolder.h"
#include "cli/Messages.h"
#include "store/Table.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>

namespace cli {

namespace {

// A cell of the plain output: one line, TAB-separated.
QString plainCell(const store::Field& field, const QVariant& v) {
    // A null cell is an invalid QVariant here and prints empty. Any value type other than double,
    // 64-bit integer or string also prints empty.
    if (!v.isValid() || field.type == store::FieldType::Graphic ||
        field.type == store::FieldType::Blob || field.type == store::FieldType::Memo) {
        return QString();
    }
    switch (v.typeId()) {
        case QMetaType::Double:
            return numberCell(v.toDouble());
        case QMetaType::LongLong:
            return QString::number(v.toLongLong());
        case QMetaType::QString:
            return oneLine(v.toString());
        default:
            return QString();
    }
}

QJsonValue jsonCell(const store::Field& field, const QVariant& v) {
    // Null is checked before the field type, so a null memo cell is JSON null while a non-null
    // memo cell is an empty string.
    if (!v.isValid())
        return QJsonValue::Null;
    if (field.type == store::FieldType::Graphic || field.type == store::FieldType::Blob ||
        field.type == store::FieldType::Memo) {
        return QString();
    }
    switch (v.typeId()) {
        case QMetaType::Double:
            return v.toDouble();
        case QMetaType::LongLong:
            // JSON has only one number type, so integers are emitted as doubles.
            return static_cast<double>(v.toLongLong());
        case QMetaType::QString:
            return v.toString();
        default:
            return QString();
    }
}

int dump(const Args& args, Output& out) {
    // A path as given, else a name below the program folder ("SdbFile\RyRNI.dat").
    QString path = args.positional.first();
    // An existing path as given wins. If neither it nor the name below the program folder exists,
    // the path stays as given and open reports the failure.
    if (!QFileInfo::exists(path)) {
        const QString below = base::ProgramFolder(args.programDir()).path(path);
        if (QFileInfo::exists(below))
            path = below;
    }

    store::Filter filter;
    for (const QString& f : args.values(QStringLiteral("--filter"))) {
        // eq <= 0 refuses both a missing '=' and an empty field name such as "=x". The value may
        // be empty or contain '=', so "NAME=a=b" compares NAME with "a=b".
        const qsizetype eq = f.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return usageError(args, out, messages::badFilter(f));
        filter << store::Condition{f.left(eq), f.mid(eq + 1)};
    }

    store::Table table;
    if (store::Status s = table.open(path, store::OpenMode::ReadOnly); !s)
        return ownFailure(out, s.message());
    store::Result<QList<store::Row>> rows = table.rows(filter);
    if (!rows)
        return ownFailure(out, rows.message());

    if (args.json())
        out.json(QJsonDocument(tableJson(table.layout(), *rows)));
    else
        printRows(table.layout(), *rows, out);
    return kExitOk;
}

}  // namespace

QJsonObject tableJson(const store::Layout& layout, const QList<store::Row>& rows) {
    QJsonArray fields;
    for (const store::Field& f : layout.fields()) fields << f.name;
    QJsonArray jsonRows;
    for (const store::Row& row : rows) {
        QJsonArray cells;
        // Cells are taken by field index, one per layout field, so each row is read for exactly
        // fieldCount values.
        for (int i = 0; i < layout.fieldCount(); ++i)
            cells << jsonCell(layout.field(i), row.value(i));
        jsonRows << cells;
    }
    return QJsonObject{
        {QStringLiteral("layout"), layout.name()},
        {QStringLiteral("fields"), fields},
        {QStringLiteral("rows"), jsonRows},
    };
}

void printRows(const store::Layout& layout, const QList<store::Row>& rows, Output& out) {
    // The header comes from the layout, so it is printed even when no row matches.
    out.row(layout.fieldNames());
    for (const store::Row& row : rows) {
        QStringList cells;
        for (int i = 0; i < layout.fieldCount(); ++i)
            cells << plainCell(layout.field(i), row.value(i));
        out.row(cells);
    }
}

QList<Command> tableCommands() {
    return {command(
        QStringLiteral("table dump"), QStringLiteral("TABLE"), 1, 1, dump,
        QStringLiteral(
            "Prints a table file (read-only): a header of field names, then one TAB-separated line "
            "per row in table order; null and picture, blob and memo cells are empty. TABLE is a "
            "path, or a name below the program folder. --filter FIELD=VALUE keeps rows whose field "
            "equals the value (repeat to AND). --json: {\"layout\": name, \"fields\": [names], "
            "\"rows\": [[cells]]} with numbers as numbers and null for null."),
        {{QStringLiteral("--filter"), true, true}})};
}

}  // namespace cli
