/*
 * Reads a sheet's cells as text, counts its rows and names cells the way a spreadsheet does.
 */
#include "exchange/Sheet.h"

#include "base/Numbers.h"

namespace exchange {

QString Sheet::textAt(int row, int column) const {
    const Cell* c = at(row, column);
    if (!c)
        return {};
    return c->number ? base::numberText(*c->number) : c->text;
}

int Sheet::rowCount() const {
    int rows = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        rows = std::max(rows, it.key().first + 1);
    return rows;
}

QString cellName(int row, int column) {
    QString letters;
    // Bijective base 26: column 28 gives c=29, which yields 'C', then c=1, which yields 'A', so
    // "AC".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

}  // namespace exchange
