/*
 * Converts the dish, ingredient and dish-text rows to and from the value lists of their store
 * rows. Each fromRow reads cells by the index constants of DishFields.h, turning invalid or null
 * cells into null strings, nullopt numbers or an unset margin or picture. Each toValues writes the
 * fields back in a fixed order, with null cells for them and without the rowid. The helpers below
 * do the null mapping in both directions and copy the nutrient block.
 */
#include "dishes/DishRows.h"

#include "dishes/DishFields.h"

namespace dishes {

namespace {

// A null or invalid cell becomes a null QString, so a missing value stays apart from a stored one.
QString text(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

std::optional<double> number(const QVariant& v) {
    return v.isValid() && !v.isNull() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

// Inverse of text(): a null string is written as a null cell.
QVariant cell(const QString& s) {
    return s.isNull() ? QVariant() : QVariant(s);
}

QVariant cell(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}

// QVariantList::value returns an invalid QVariant past the end, so a row shorter than first +
// kRecordColumns leaves the missing nutrients as nullopt.
void readNutrients(const QVariantList& v, int first, Nutrients& out) {
    for (int i = 0; i < nutrition::kRecordColumns; ++i)
        out[static_cast<size_t>(i)] = number(v.value(first + i));
}

// Appends in array index order, the order readNutrients reads them.
void writeNutrients(const Nutrients& values, QVariantList& out) {
    for (const std::optional<double>& x : values) out << cell(x);
}

}  // namespace

Dish Dish::fromRow(const store::Row& row) {
    const QVariantList& v = row.values();
    Dish d;
    d.rowid = row.rowid();
    d.name = text(v.value(fields::kDishName));
    d.category = text(v.value(fields::kDishCategory));
    d.link = text(v.value(fields::kDishLink));
    readNutrients(v, fields::kDishFirstNutrient, d.totals);
    d.total = number(v.value(fields::kDishTotal));
    // The margin is an integer optional, which the helpers do not cover, so it gets its own null
    // check and stays unset on a null cell.
    const QVariant margin = v.value(fields::kDishMargin);
    if (margin.isValid() && !margin.isNull())
        d.margin = margin.toLongLong();
    d.price = text(v.value(fields::kDishPrice));
    d.printMark = text(v.value(fields::kDishPrintMark));
    d.searchMark = text(v.value(fields::kDishSearchMark));
    return d;
}

QVariantList Dish::toValues() const {
    // Length 3 + kRecordColumns + 5: name, category, link, the nutrients, then total, margin,
    // price and the two marks.
    QVariantList v{cell(name), cell(category), cell(link)};
    writeNutrients(totals, v);
    v << cell(total) << (margin ? QVariant(*margin) : QVariant()) << cell(price) << cell(printMark)
      << cell(searchMark);
    return v;
}

Ingredient Ingredient::fromRow(const store::Row& row) {
    const QVariantList& v = row.values();
    Ingredient i;
    i.rowid = row.rowid();
    i.code = text(v.value(fields::kIngredientCode));
    i.food = text(v.value(fields::kIngredientFood));
    i.amount = number(v.value(fields::kIngredientAmount));
    readNutrients(v, fields::kIngredientFirstNutrient, i.values);
    i.unitPrice = number(v.value(fields::kIngredientUnitPrice));
    i.link = text(v.value(fields::kIngredientLink));
    i.group = text(v.value(fields::kIngredientGroup));
    i.category = text(v.value(fields::kIngredientCategory));
    return i;
}

QVariantList Ingredient::toValues() const {
    // Length 3 + kRecordColumns + 4: code, food, amount, the nutrients, then unit price, link,
    // group and category.
    QVariantList v{cell(code), cell(food), cell(amount)};
    writeNutrients(values, v);
    v << cell(unitPrice) << cell(link) << cell(group) << cell(category);
    return v;
}

DishText DishText::fromRow(const store::Row& row) {
    const QVariantList& v = row.values();
    DishText t;
    t.rowid = row.rowid();
    t.link = text(v.value(fields::kTextLink));
    t.seasoningsMemo = text(v.value(fields::kTextSeasoningsMemo));
    t.seasonings = text(v.value(fields::kTextSeasonings));
    t.taste = text(v.value(fields::kTextTaste));
    t.featuresMemo = text(v.value(fields::kTextFeaturesMemo));
    t.features = text(v.value(fields::kTextFeatures));
    t.method = text(v.value(fields::kTextMethod));
    t.methodText = text(v.value(fields::kTextMethodText));
    t.nature = text(v.value(fields::kTextNature));
    t.effectsMemo = text(v.value(fields::kTextEffectsMemo));
    t.effects = text(v.value(fields::kTextEffects));
    t.suitable = text(v.value(fields::kTextSuitable));
    t.unsuitable = text(v.value(fields::kTextUnsuitable));
    // An empty cell leaves picture a null QByteArray, which toValues turns back into a null cell.
    const QVariant picture = v.value(fields::kTextPicture);
    if (picture.isValid() && !picture.isNull())
        t.picture = picture.toByteArray();
    return t;
}

QVariantList DishText::toValues() const {
    // Fourteen values, ending with the picture, which is a null cell only when the byte array is
    // null.
    return {cell(link),         cell(seasoningsMemo),
            cell(seasonings),   cell(taste),
            cell(featuresMemo), cell(features),
            cell(method),       cell(methodText),
            cell(nature),       cell(effectsMemo),
            cell(effects),      cell(suitable),
            cell(unsuitable),   picture.isNull() ? QVariant() : QVariant(picture)};
}

}  // namespace dishes
