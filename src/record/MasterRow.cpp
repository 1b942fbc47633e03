#include "record/MasterRow.h"

#include "record/RecordFields.h"

namespace record {

MasterRow MasterRow::fromRow(const store::Row& row) {
    const QVariantList& v = row.values();
    const auto text = [&](int i) {
        const QVariant x = v.value(i);
        return x.isValid() ? x.toString() : QString();
    };
    MasterRow m;
    m.rowid = row.rowid();
    m.dishName = text(fields::kMasterDishName);
    m.meal = text(fields::kMasterMeal);
    const QVariant amount = v.value(fields::kMasterAmount);
    if (amount.isValid())
        m.amount = amount.toDouble();
    m.link = text(fields::kMasterLink);
    return m;
}

}  // namespace record
