/*
 * Converts between one stored row of the detail layout and a DetailRow, in both directions,
 * keeping null cells apart from empty text and from 0. fromRow reads each field by its layout
 * position, and tableValues writes the same fields back in the same order without the row id.
 */
#include "record/DetailRow.h"

#include "record/RecordFields.h"
#include "store/FieldValue.h"

namespace record {

DetailRow DetailRow::fromRow(const store::Row& row) {
    const QVariantList& v = row.values();
    DetailRow d;
    d.rowid = row.rowid();
    d.code = store::storedText(v.value(fields::kDetailCode));
    d.name = store::storedText(v.value(fields::kDetailName));
    d.amount = store::storedNumber(v.value(fields::kDetailAmount));
    // Nutrient k goes to values[k - 1] and comes from field kDetailFirstNutrient + k - 1. For
    // example, k = 1 reads the first nutrient field and k = 28 reads the field 27 places after it.
    for (int k = 1; k <= nutrition::kRecordColumns; ++k)
        d.values[static_cast<size_t>(k - 1)] =
            store::storedNumber(v.value(fields::kDetailFirstNutrient + k - 1));
    d.group = store::storedText(v.value(fields::kDetailGroup));
    d.meal = store::storedText(v.value(fields::kDetailMeal));
    d.link = store::storedText(v.value(fields::kDetailLink));
    return d;
}

QVariantList DetailRow::tableValues() const {
    QVariantList v;
    v.reserve(fields::kDetailLink + 1);
    v << store::nullableText(code) << store::nullableText(name) << store::nullableNumber(amount);
    for (const std::optional<double>& value : values) v << store::nullableNumber(value);
    v << store::nullableText(group) << store::nullableText(meal) << store::nullableText(link);
    return v;
}

}  // namespace record
