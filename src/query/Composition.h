#pragma once

#include <QList>
#include <QString>

namespace foods {
class FoodTable;
struct Food;
}  // namespace foods

// One food's composition per 100 g, and the name search of the query window.
namespace query {

struct CompositionLine {
    int column = 0;   // record column k
    QString caption;  // "蛋白质(g)"
    QString text;     // the number, a flag's symbol ("Tr", "—", ...) or empty
};

struct Composition {
    QString name;
    QString edible;                // "85 ％"
    QList<CompositionLine> lines;  // the 28 nutrients in record-column order
};

Composition composition(const foods::Food& food);

// The foods the name box finds, table order: "全部" every food, a main category its foods, any
// other text the foods whose names contain it (as plain text: % _ ' match themselves). An empty
// text finds nothing.
QList<int> searchFoodNames(const foods::FoodTable& table, const QString& text);

}  // namespace query
