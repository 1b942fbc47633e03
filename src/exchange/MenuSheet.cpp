/*
 * Turns a worksheet into menu rows and reads a workbook's first sheet as a menu. menuRows copies
 * each merged cell across its range within columns A to D, drops rows with nothing in B to D
 * except the header, and numbers rows from 1. readMenuSheet passes the result on to
 * record::readMenuRows.
 */
#include "exchange/MenuSheet.h"

#include "exchange/XlsxReader.h"

namespace exchange {

namespace {

// Columns A to D.
constexpr int kMenuColumns = 4;

}  // namespace

QList<record::MenuRow> menuRows(const Sheet& sheet) {
    // The sheet is copied so that filling merges leaves the caller's sheet unchanged.
    Sheet filled = sheet;
    // A range is filled only over rows that hold cells (a merge may name the whole column).
    const int lastRow = sheet.rowCount() - 1;
    for (const Range& r : sheet.merges) {
        const Cell* first = sheet.at(r.firstRow, r.firstColumn);
        // A range with no top-left cell, or one starting right of column D, is ignored.
        if (!first || r.firstColumn >= kMenuColumns)
            continue;
        // For a merge A2:A5 holding a meal in A2, the cells A3, A4 and A5 get that cell too, look
        // included.
        for (int row = r.firstRow; row <= std::min(r.lastRow, lastRow); ++row)
            for (int column = r.firstColumn; column <= std::min(r.lastColumn, kMenuColumns - 1);
                 ++column)
                filled.set(row, column, *first);
    }
    QList<record::MenuRow> rows;
    const int count = filled.rowCount();
    for (int r = 0; r < count; ++r) {
        QStringList cells;
        for (int c = 0; c < kMenuColumns; ++c) cells << filled.textAt(r, c);
        // Row 0, the header, is always kept even when empty.
        if (r > 0 && (cells.at(1) + cells.at(2) + cells.at(3)).trimmed().isEmpty())
            continue;
        rows.append(record::MenuRow{r + 1, cells});
    }
    // An empty sheet still yields one blank row numbered 1.
    if (rows.isEmpty())
        rows.append(record::MenuRow{1, QStringList(kMenuColumns, QString())});
    return rows;
}

record::Menu readMenuSheet(const QString& path, const foods::FoodTable& foods,
                           const QString& weightUnit, bool wholeDishes, bool product) {
    const store::Result<Sheet> sheet = readFirstSheet(path);
    if (!sheet) {
        record::Menu menu;
        menu.problems << record::MenuProblem{1, sheet.message()};
        return menu;
    }
    return record::readMenuRows(menuRows(*sheet), foods, weightUnit, wholeDishes, product);
}

}  // namespace exchange
