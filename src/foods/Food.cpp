/*
 * Maps the food record's 69 fields, by file position, onto Food. Positions 0 to 2 are texts, then
 * come the extra, nutrient and further number cells, then ten text fields reached through a
 * member-pointer table. value and setValue convert between those fields and stored QVariants,
 * keeping null texts and empty cells apart from empty strings and zeros. The nutrient accessors
 * hand cells to the value-flag helpers.
 */
#include "foods/Food.h"

#include "base/ValueFlags.h"
#include "store/Layouts.h"

namespace foods {

namespace {

// Positions in the food record (file order).
constexpr int kExtrasAt = 3;                                 // Y01 ... Y23
// With kExtrasAt 3 and 23 extras, nutrients start at 26, further cells at 54 and texts at 59.
constexpr int kNutrientsAt = kExtrasAt + Food::kExtraCount;  // Y29 ... Y56
constexpr int kFurtherAt = kNutrientsAt + Food::kNutrientCount;
constexpr int kTextsAt = kFurtherAt + Food::kFurtherCount;  // 性味 ... Bji

// Changing a count or the text table without the others makes this fail to compile.
static_assert(kTextsAt + 10 == Food::kFieldCount);

// The text fields from 性味 on, in record order.
QString Food::*const kTexts[] = {
    &Food::nature,    &Food::meridians, &Food::benefits, &Food::suitable, &Food::unsuitable,
    &Food::category1, &Food::category2, &Food::group,    &Food::origin,   &Food::searchMark,
};

QVariant textValue(const QString& text) {
    return text.isNull() ? QVariant() : QVariant(text);
}

QString textFrom(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QString();
    QString text = v.toString();
    // A valid, non-null variant whose string form is null becomes an empty string, so a present
    // cell never reads back as null.
    if (text.isNull())
        text = QLatin1String("");  // empty, not null
    return text;
}

QVariant cellValue(const Food::Cell& cell) {
    return cell ? QVariant(*cell) : QVariant();
}

Food::Cell cellFrom(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that does not convert to a double becomes an empty cell, not 0.
    return ok ? Food::Cell(d) : std::nullopt;
}

}  // namespace

Food::Cell Food::nutrient(int k) const {
    if (k < 1 || k > kNutrientCount)
        return std::nullopt;
    // k is 1-based: k = 1 reads nutrients[0], and k = 28 reads nutrients[27].
    return nutrients[static_cast<size_t>(k - 1)];
}

QString Food::nutrientText(int k) const {
    return base::nutrientCellText(nutrient(k));
}

double Food::nutrientValue(int k) const {
    return base::nutrientForCalculation(nutrient(k));
}

bool Food::nutrientMeasured(int k) const {
    return base::nutrientMeasured(nutrient(k));
}

const QStringList& Food::recordFieldNames() {
    static const QStringList kNames = store::layouts::foodRecord().fieldNames();
    return kNames;
}

bool Food::isNumberField(int position) {
    // Positions 3 to 58 are number cells; 0 to 2 and 59 to 68 are texts.
    return position >= kExtrasAt && position < kTextsAt;
}

Food::Cell* Food::cellAt(int position) {
    if (position < kExtrasAt || position >= kTextsAt)
        return nullptr;
    if (position < kNutrientsAt)
        return &extras[static_cast<size_t>(position - kExtrasAt)];
    if (position < kFurtherAt)
        return &nutrients[static_cast<size_t>(position - kNutrientsAt)];
    return &further[static_cast<size_t>(position - kFurtherAt)];
}

QVariant Food::value(int position) const {
    switch (position) {
        case 0:
            return textValue(code);
        case 1:
            return textValue(name);
        case 2:
            return textValue(edibleShare);
        default:
            break;
    }
    // Negative positions and positions past 68 give a null variant.
    if (position < kExtrasAt || position >= kFieldCount)
        return QVariant();
    if (position < kNutrientsAt)
        return cellValue(extras[static_cast<size_t>(position - kExtrasAt)]);
    if (position < kFurtherAt)
        return cellValue(nutrients[static_cast<size_t>(position - kNutrientsAt)]);
    if (position < kTextsAt)
        return cellValue(further[static_cast<size_t>(position - kFurtherAt)]);
    // Position 59 reads kTexts[0] (nature), and 68 reads kTexts[9] (searchMark).
    return textValue(this->*kTexts[position - kTextsAt]);
}

void Food::setValue(int position, const QVariant& v) {
    switch (position) {
        case 0:
            code = textFrom(v);
            return;
        case 1:
            name = textFrom(v);
            return;
        case 2:
            edibleShare = textFrom(v);
            return;
        default:
            break;
    }
    // Positions out of range are ignored without any sign.
    if (position < kExtrasAt || position >= kFieldCount)
        return;
    if (position < kNutrientsAt)
        extras[static_cast<size_t>(position - kExtrasAt)] = cellFrom(v);
    else if (position < kFurtherAt)
        nutrients[static_cast<size_t>(position - kNutrientsAt)] = cellFrom(v);
    else if (position < kTextsAt)
        further[static_cast<size_t>(position - kFurtherAt)] = cellFrom(v);
    else
        this->*kTexts[position - kTextsAt] = textFrom(v);
}

}  // namespace foods
