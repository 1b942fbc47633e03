#pragma once

#include "nutrition/Meals.h"
#include "nutrition/RowComputation.h"

#include <QList>
#include <QString>

#include <array>
#include <bitset>
#include <optional>

namespace store {
class Row;
}

namespace nutrition {

// Which of the 28 nutrients a food has a measured value of: bit k - 1 for record column k.
using MeasuredMask = std::bitset<kRecordColumns>;

// One food row of a diet record as the evaluation reads it.
struct DetailRow {
    QString name;                  // Name: the food; empty rows count for nothing
    std::optional<double> amount;  // 用量 in the workspace's weight unit; nullopt when empty
    RowValues values{};            // Y01 ... Y28, per person; an empty cell reads 0
    QString group;                 // 类别: the pagoda group
    QString meal;                  // 餐别
    QString link;                  // 关联: meal + dish name
    // The nutrients its food has measured values of; a row whose food is not known counts as
    // measured (its values are all there is to go by).
    MeasuredMask measured = MeasuredMask().set();

    double value(int k) const { return values.at(static_cast<size_t>(k - 1)); }
};

// A row of a detail table. Layouts of older documents lack Y28 (or more); missing columns read 0.
DetailRow detailRowFromStore(const store::Row& row);
// All rows, in order; field positions are looked up once per layout.
QList<DetailRow> detailRowsFromStore(const QList<store::Row>& rows);

}  // namespace nutrition
