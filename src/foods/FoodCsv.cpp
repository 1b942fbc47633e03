/*
 * Converts user foods to and from CSV, with the food record's field names as the header. Reading
 * checks each data row in turn: cell count, number cells, userFoodProblem, then name clashes with
 * the table and with earlier rows. It records one problem per rejected row and keeps the rest.
 * Writing emits every field in record order, with numbers in a form that reads back exactly.
 */
#include "foods/FoodCsv.h"

#include "base/Numbers.h"
#include "base/ValueFlags.h"
#include "foods/FoodEditing.h"
#include "foods/Messages.h"

#include <QHash>
#include <QLocale>

namespace foods {

namespace {

QString csvCell(const QString& text) {
    // Cells without a comma, quote or line break are written bare. Others are quoted with inner
    // quotes doubled, so a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

CsvFoods userFoodsFromCsv(const QList<store::CsvRecord>& records, const FoodTable& table) {
    CsvFoods result;
    const QStringList& fields = Food::recordFieldNames();
    if (records.isEmpty() || records.first().cells != fields) {
        result.problems.append(
            {records.isEmpty() ? 1 : records.first().line, messages::kCsvHeaderWrong});
        return result;
    }
    QHash<QString, int> names;  // name -> line, within the file
    for (qsizetype r = 1; r < records.size(); ++r) {
        const store::CsvRecord& record = records.at(r);
        // A problem is one line of the list: a quoted cell it names may hold line breaks.
        const auto problem = [&](QString text) {
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                .replace(QLatin1Char('\r'), QLatin1Char(' '))
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
            result.problems.append({record.line, text});
        };
        if (record.cells.size() != fields.size()) {
            problem(messages::csvCellCount(static_cast<int>(record.cells.size()),
                                           static_cast<int>(fields.size())));
            continue;
        }
        Food food;
        QString bad;
        // The loop stops at the first bad number cell, so a row reports at most one number
        // problem.
        for (int i = 0; i < Food::kFieldCount && bad.isEmpty(); ++i) {
            const QString& cell = record.cells.at(i);
            if (!Food::isNumberField(i)) {
                // Empty text cells become null, not empty strings.
                food.setValue(i, cell.isEmpty() ? QVariant() : QVariant(cell));
                continue;
            }
            const base::NutrientCellInput in = base::parseNutrientCell(cell);
            if (!in.ok) {
                // A leading minus gets the negative-number message; any other failed parse quotes
                // the cell text.
                bad = cell.trimmed().startsWith(QLatin1Char('-'))
                          ? messages::negativeNumber(fields.at(i))
                          : messages::badNumber(fields.at(i), cell);
            } else {
                food.setValue(i, in.value ? QVariant(*in.value) : QVariant());
            }
        }
        if (!bad.isEmpty()) {
            problem(bad);
            continue;
        }
        // The code is forced and the search mark cleared before checking, so userFoodProblem sees
        // the food as it would be stored.
        food.code = Food::kUserCode;
        food.name = food.name.trimmed();
        food.searchMark = QString();  // the editor's search mark is no food data
        if (const QString p = userFoodProblem(food); !p.isEmpty()) {
            problem(p);
            continue;
        }
        if (table.indexOf(food.name) >= 0) {
            problem(messages::nameExistsMessage(food.name).trimmed());
            continue;
        }
        // A repeated name cites the line where it was first accepted; rejected rows never enter
        // the hash.
        if (const auto seen = names.constFind(food.name); seen != names.constEnd()) {
            problem(messages::csvNameRepeated(food.name, seen.value()));
            continue;
        }
        names.insert(food.name, record.line);
        result.foods.append(food);
    }
    return result;
}

namespace {

// A stored number as text that reads back as the same number: the program's 15-digit form where
// it does, else the shortest exact form.
QString exactNumberText(double value) {
    const QString text = base::numberText(value);
    // Numbers whose 15-digit form would not parse back to the same value fall back to the shortest
    // round-trip form. It is upper-cased, so an exponent reads like 1E-10.
    if (text.toDouble() == value)
        return text;
    return QString::number(value, 'g', QLocale::FloatingPointShortest).toUpper();
}

}  // namespace

QByteArray userFoodsCsv(const QList<Food>& foods) {
    QString text = Food::recordFieldNames().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const Food& food : foods) {
        QStringList cells;
        for (int i = 0; i < Food::kFieldCount; ++i) {
            const QVariant value = food.value(i);
            // Null fields become empty cells, which reading turns back into null.
            if (!value.isValid())
                cells << QString();
            else if (Food::isNumberField(i))
                cells << exactNumberText(value.toDouble());
            else
                cells << csvCell(value.toString());
        }
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

}  // namespace foods
