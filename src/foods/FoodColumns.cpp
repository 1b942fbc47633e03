#include "foods/FoodColumns.h"

namespace foods {

FoodColumns::FoodColumns(const store::Layout& layout) : fieldCount_(layout.fieldCount()) {
    const QStringList& names = Food::recordFieldNames();
    for (int i = 0; i < Food::kFieldCount; ++i)
        columns_[static_cast<size_t>(i)] = layout.indexOf(names.at(i));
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

QVariantList FoodColumns::values(const Food& food) const {
    QVariantList values;
    values.resize(fieldCount_);
    for (int i = 0; i < Food::kFieldCount; ++i) {
        const int at = columns_[static_cast<size_t>(i)];
        if (at >= 0)
            values[at] = food.value(i);
    }
    return values;
}

}  // namespace foods
