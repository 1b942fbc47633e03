/*
 * Builds a two-way index, matched by field name, between the food record's positions and one
 * layout's columns. It then uses that index to read rows into foods and to lay foods out in layout
 * order. Fields the layout lacks, and columns the record does not name, are marked -1.
 */
#include "foods/FoodColumns.h"

namespace foods {

FoodColumns::FoodColumns(const store::Layout& layout)
    : fieldCount_(layout.fieldCount()), fields_(layout.fieldCount(), -1) {
    const QStringList& names = Food::recordFieldNames();
    for (int i = 0; i < Food::kFieldCount; ++i) {
        const int at = layout.indexOf(names.at(i));
        columns_[static_cast<size_t>(i)] = at;
        if (at >= 0)
            fields_[at] = i;
    }
}

Food FoodColumns::read(const store::Row& row) const {
    Food food;
    for (int i = 0; i < Food::kFieldCount; ++i) {
        const int at = columns_[static_cast<size_t>(i)];
        if (at >= 0)
            food.setValue(i, row.value(at));
    }
    return food;
}

Food FoodColumns::read(const store::ScanRow& row) const {
    Food food;
    for (int i = 0; i < Food::kFieldCount; ++i) {
        const int at = columns_[static_cast<size_t>(i)];
        if (at < 0)
            continue;
        // Numbers straight into their cells: a start reads some 800,000 of them.
        Food::Cell* cell = food.cellAt(i);
        // A cell the scan holds as a number skips the QVariant round trip. A null number cell is
        // left empty, while text fields always go through setValue.
        if (cell && row.holdsNumber(at))
            *cell = row.number(at);
        else if (!cell || !row.isNull(at))
            food.setValue(i, row.value(at));
    }
    return food;
}

QVariantList FoodColumns::values(const Food& food) const {
    QVariantList values;
    values.reserve(fieldCount_);
    // One value per layout column, null where the column holds no record field.
    for (const int field : fields_) values.append(field >= 0 ? food.value(field) : QVariant());
    return values;
}

}  // namespace foods
