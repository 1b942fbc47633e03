/*
 * Converts between stored rows and MasterRow values: fromRow reads each field by its index
 * constant, and tableValues writes the fields back in day-layout order, nulls kept.
 */
#include "record/MasterRow.h"

#include "record/RecordFields.h"
#include "store/FieldValue.h"

namespace record {

MasterRow MasterRow::fromRow(const store::Row& row) {
    const QVariantList& v = row.values();
    MasterRow m;
    m.rowid = row.rowid();
    m.dishName = store::storedText(v.value(fields::kMasterDishName));
    m.meal = store::storedText(v.value(fields::kMasterMeal));
    // QList::value gives an invalid QVariant for an index past the row's end, so a shorter summary
    // row does not fail here.
    m.amount = store::storedNumber(v.value(fields::kMasterAmount));
    m.link = store::storedText(v.value(fields::kMasterLink));
    m.picture = store::storedBytes(v.value(fields::kMasterPicture));
    m.image = store::storedBytes(v.value(fields::kMasterImage));
    m.memo = store::storedText(v.value(fields::kMasterMemo));
    return m;
}

QVariantList MasterRow::tableValues(int fieldCount) const {
    using store::nullableBytes;
    using store::nullableText;
    const QVariantList v = {
        nullableText(dishName), nullableText(meal),     store::nullableNumber(amount),
        nullableText(link),     nullableBytes(picture), nullableBytes(image),
        nullableText(memo)};
    // A fieldCount of 4 keeps name, meal, amount and link; 7 or more keeps all seven.
    return v.mid(0, fieldCount);
}

}  // namespace record
