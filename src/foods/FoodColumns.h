#pragma once

#include "foods/Food.h"
#include "store/Layout.h"
#include "store/Row.h"
#include "store/Table.h"

#include <QVariant>

#include <array>

namespace foods {

// Where the fields of the food record are in one table layout (the working table, the user food
// file, or whatever column order a file has): built once per table, used for every row.
class FoodColumns {
  public:
    explicit FoodColumns(const store::Layout& layout);

    // The food of a row of that layout; fields the layout lacks stay null.
    Food read(const store::Row& row) const;
    // The same from a scan that reads every field in layout order.
    Food read(const store::ScanRow& row) const;
    // The values of a food in the layout's field order, for Table::appendByPosition.
    QVariantList values(const Food& food) const;

  private:
    int fieldCount_ = 0;
    std::array<int, Food::kFieldCount> columns_{};  // layout position of each record field, -1
    QList<int> fields_;                             // record field at each layout position, -1
};

}  // namespace foods
