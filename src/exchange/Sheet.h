#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// A worksheet as data: what the spreadsheet writer puts into an .xlsx and what the reader gives
// back. Rows and columns count from 0 (cell A1 is row 0, column 0).
namespace exchange {

// A colour as 0xFFRRGGBB.
using Rgb = quint32;

// How a cell looks. A row's look applies to the whole row (also its empty cells); a cell's own
// look is laid over its row's.
struct Look {
    bool bold = false;
    double fontSize = 0;      // 0: the workbook's default size
    std::optional<Rgb> fill;  // solid background

    static Look ofBold() { return {true, 0, std::nullopt}; }
    static Look ofSize(double points) { return {false, points, std::nullopt}; }
    static Look ofFill(Rgb rgb) { return {false, 0, rgb}; }
    friend bool operator==(const Look&, const Look&) = default;
};

// A text cell, or a number cell when `number` is set (then `text` is empty).
struct Cell {
    QString text;
    std::optional<double> number;
    Look look;

    static Cell ofText(QString text, Look look = {}) { return Cell{std::move(text), {}, look}; }
    static Cell ofNumber(double value, Look look = {}) { return Cell{{}, value, look}; }
    bool isNumber() const { return number.has_value(); }
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Range {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
    friend bool operator==(const Range&, const Range&) = default;
};

struct Sheet {
    QString name;
    QMap<std::pair<int, int>, Cell> cells;  // (row, column)
    QMap<int, Look> rowLooks;
    QMap<int, double> columnWidths;  // in characters
    QList<Range> merges;

    void set(int row, int column, Cell cell) { cells.insert({row, column}, std::move(cell)); }
    const Cell* at(int row, int column) const {
        const auto it = cells.constFind({row, column});
        return it == cells.cend() ? nullptr : &*it;
    }
    // The cell's text, or its number in the program's number text; empty for no cell.
    QString textAt(int row, int column) const;
    int rowCount() const;  // one past the last row with a cell
};

// "A1" for (0, 0), "AC12" for (11, 28).
QString cellName(int row, int column);

}  // namespace exchange
