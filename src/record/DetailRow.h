#pragma once

#include "nutrition/Catalogue.h"
#include "store/Row.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

namespace record {

// One food row of a workspace: the food, its amount in the workspace's weight unit, the 28
// nutrient values of that amount per diner, its pagoda group, meal and link. Text fields keep
// null apart from empty (a null QString is a null cell), numbers keep null apart from 0.
struct DetailRow {
    qint64 rowid = 0;
    QString code;  // BH
    QString name;  // Name
    std::optional<double> amount;
    std::array<std::optional<double>, nutrition::kRecordColumns> values{};  // Y01 ... Y28
    QString group;                                                          // 类别
    QString meal;                                                           // 餐别
    QString link;                                                           // 关联

    bool hasName() const { return !name.isEmpty(); }
    bool hasMeal() const { return !meal.isEmpty(); }
    // Nutrient column k = 1 ... 28.
    std::optional<double> value(int k) const { return values.at(static_cast<size_t>(k - 1)); }

    // A row of a table of the detail layout.
    static DetailRow fromRow(const store::Row& row);
    // The row's values in the field order of the detail layout, nulls as null (without its
    // row id): what fromRow() reads, ready to be written back.
    QVariantList tableValues() const;

    bool operator==(const DetailRow&) const = default;
};

}  // namespace record
