#include "record/DetailRow.h"

#include "record/RecordFields.h"

namespace record {

namespace {

QString text(const QVariant& v) {
    return v.isValid() ? v.toString() : QString();
}

std::optional<double> number(const QVariant& v) {
    return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

}  // namespace

DetailRow DetailRow::fromRow(const store::Row& row) {
    const QVariantList& v = row.values();
    DetailRow d;
    d.rowid = row.rowid();
    d.code = text(v.value(fields::kDetailCode));
    d.name = text(v.value(fields::kDetailName));
    d.amount = number(v.value(fields::kDetailAmount));
    for (int k = 1; k <= nutrition::kRecordColumns; ++k)
        d.values[static_cast<size_t>(k - 1)] =
            number(v.value(fields::kDetailFirstNutrient + k - 1));
    d.group = text(v.value(fields::kDetailGroup));
    d.meal = text(v.value(fields::kDetailMeal));
    d.link = text(v.value(fields::kDetailLink));
    return d;
}

}  // namespace record
