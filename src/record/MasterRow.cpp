#include "record/MasterRow.h"

#include "record/RecordFields.h"
#include "store/FieldValue.h"

namespace record {

namespace {

QByteArray bytesOf(const QVariant& v) {
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QVariant cell(const QString& text) {
    return text.isNull() ? QVariant() : QVariant(text);
}

QVariant cell(const QByteArray& bytes) {
    return bytes.isNull() ? QVariant() : QVariant(bytes);
}

}  // namespace

MasterRow MasterRow::fromRow(const store::Row& row) {
    const QVariantList& v = row.values();
    MasterRow m;
    m.rowid = row.rowid();
    m.dishName = store::storedText(v.value(fields::kMasterDishName));
    m.meal = store::storedText(v.value(fields::kMasterMeal));
    m.amount = store::storedNumber(v.value(fields::kMasterAmount));
    m.link = store::storedText(v.value(fields::kMasterLink));
    m.picture = bytesOf(v.value(fields::kMasterPicture));
    m.image = bytesOf(v.value(fields::kMasterImage));
    m.memo = store::storedText(v.value(fields::kMasterMemo));
    return m;
}

QVariantList MasterRow::tableValues(int fieldCount) const {
    QVariantList v = {cell(dishName), cell(meal),    amount ? QVariant(*amount) : QVariant(),
                      cell(link),     cell(picture), cell(image),
                      cell(memo)};
    return v.mid(0, fieldCount);
}

}  // namespace record
