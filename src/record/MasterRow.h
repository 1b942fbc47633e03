#pragma once

#include "store/Row.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <optional>

namespace record {

// One dish of a workspace: its name, meal, amount (kept for the dish library) and link
// (meal + name), and on a day the picture, image and memo the dish library may give it. Text
// fields keep null apart from empty.
struct MasterRow {
    qint64 rowid = 0;
    QString dishName;  // 饭菜名称
    QString meal;      // 餐别
    std::optional<double> amount;
    QString link;  // 关联
    // Only the day layout has these; the summary's rows leave them null.
    QByteArray picture;  // Picture
    QByteArray image;    // Image
    QString memo;        // Memo

    // A row of a table of the day or summary master layout.
    static MasterRow fromRow(const store::Row& row);
    // The row's values in the field order of the day master layout, nulls as null (without its
    // row id); a summary table takes the first fieldCount of them.
    QVariantList tableValues(int fieldCount) const;

    bool operator==(const MasterRow&) const = default;
};

}  // namespace record
