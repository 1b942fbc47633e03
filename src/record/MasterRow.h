#pragma once

#include "store/Row.h"

#include <QString>

#include <optional>

namespace record {

// One dish of a workspace: its name, meal, amount (kept for the dish library) and link
// (meal + name). Text fields keep null apart from empty.
struct MasterRow {
    qint64 rowid = 0;
    QString dishName;  // 饭菜名称
    QString meal;      // 餐别
    std::optional<double> amount;
    QString link;  // 关联

    // A row of a table of the day or summary master layout.
    static MasterRow fromRow(const store::Row& row);
};

}  // namespace record
