/*
 * Lays out the library's dishes of one category as a worksheet. It writes a bold caption row, then
 * a block per dish: its ingredient rows, a filled total row and, in label mode, a per-100 g row,
 * with the dish name written once at the top of the block and merged down column A. Ingredients
 * are grouped by link first, so each dish finds its own rows. Column k of kColumns goes to sheet
 * column D + k and reads library value kFirstNutrient + k.
 */
#include "exchange/DishSheet.h"

#include "base/Numbers.h"
#include "dishes/Categories.h"
#include "dishes/Change.h"

#include <QHash>

#include <array>

namespace exchange {

namespace {

// A nutrient column of the sheet: its caption and the decimals used to round its per-100 g value.
struct Column {
    const char* caption;
    int decimals;  // of the values per 100 g
};

// Y02 ... Y27 in order: the captions of the library's nutrient grid.
constexpr std::array<Column, kDishSheetNutrients> kColumns{{
    {"能量(Kcal)", 0},   {"蛋白质(g)", 1},    {"脂肪(g)", 1},       {"碳水化合物(g)", 1},
    {"膳食纤维(g)", 1},  {"胆固醇(mg)", 0},   {"维生素A(μgRE)", 0}, {"维生素B1(mg)", 2},
    {"维生素B2(mg)", 2}, {"维生素B6(mg)", 2}, {"维生素B12(μg)", 2}, {"叶酸(μg)", 1},
    {"尼克酸(mg)", 1},   {"维生素C(mg)", 2},  {"维生素E(mg)", 2},   {"钙(mg)", 0},
    {"磷(mg)", 0},       {"钾(mg)", 0},       {"钠(mg)", 1},        {"镁(mg)", 0},
    {"铁(mg)", 1},       {"锌(mg)", 2},       {"硒(μg)", 2},        {"铜(mg)", 2},
    {"锰(mg)", 2},       {"碘(μg)", 1},
}};

// Value numbers are offset by 2, so k = 0 reads value 2 and k = 25 reads value 27.
constexpr int kFirstNutrient = 2;  // Y02
constexpr int kNameColumn = 0;
constexpr int kFoodColumn = 1;
constexpr int kAmountColumn = 2;
constexpr int kFirstValueColumn = 3;  // D
constexpr double kCellFont = 11;

// The fills of the total row and of the per-100 g row (light yellow, yellow).
constexpr Rgb kTotalFill = 0xFFFFFF80;
constexpr Rgb kPer100Fill = 0xFFFFFF00;

}  // namespace

Sheet dishSheet(const dishes::LibraryRows& library, int category, bool labelMode) {
    Sheet sheet;
    sheet.name = QString::number(category);
    sheet.columnWidths.insert(kNameColumn, 16);
    sheet.columnWidths.insert(kFoodColumn, 30);
    sheet.rowLooks.insert(0, Look::ofBold());
    sheet.set(0, kNameColumn, Cell::ofText(QStringLiteral("菜肴名称")));
    sheet.set(0, kFoodColumn, Cell::ofText(QStringLiteral("配料")));
    sheet.set(0, kAmountColumn, Cell::ofText(QStringLiteral("用量(g)")));
    for (int k = 0; k < kDishSheetNutrients; ++k)
        sheet.set(0, kFirstValueColumn + k,
                  Cell::ofText(QString::fromUtf8(kColumns[size_t(k)].caption)));

    const Look cellLook = Look::ofSize(kCellFont);
    // An absent value becomes an empty text cell that still carries the look, so empty values keep
    // the row's font.
    const auto number = [](const std::optional<double>& v, Look look = {}) {
        return v ? Cell::ofNumber(*v, look) : Cell::ofText({}, look);
    };
    // Each dish's ingredients in table order.
    QHash<QString, QList<const dishes::Ingredient*>> ingredientsOf;
    // Ingredients with an empty link belong to no dish and are left out.
    for (const dishes::Ingredient& in : library.ingredients)
        if (!in.link.isEmpty())
            ingredientsOf[in.link].append(&in);
    int row = 1;  // the next free row
    for (const dishes::Dish& d : library.dishes) {
        // The category is compared as the text of its number; Categories::kAll takes every dish.
        if (category != dishes::Categories::kAll && d.category != QString::number(category))
            continue;
        const dishes::Dish* dish = &d;
        const int first = row;
        for (const dishes::Ingredient* ingredient : ingredientsOf.value(d.link)) {
            const dishes::Ingredient& in = *ingredient;
            sheet.set(row, kFoodColumn, Cell::ofText(in.food, cellLook));
            sheet.set(row, kAmountColumn, number(in.amount, cellLook));
            for (int k = 0; k < kDishSheetNutrients; ++k)
                sheet.set(row, kFirstValueColumn + k,
                          number(in.value(kFirstNutrient + k), cellLook));
            ++row;
        }
        // A total row is written even for a dish without ingredients; its block is then that row
        // alone.
        sheet.rowLooks.insert(row, Look::ofFill(kTotalFill));
        sheet.set(row, kFoodColumn, Cell::ofText(QStringLiteral("合计")));
        // The total row uses the default look, not the ingredients' font size.
        sheet.set(row, kAmountColumn, number(dish->total));
        for (int k = 0; k < kDishSheetNutrients; ++k)
            sheet.set(row, kFirstValueColumn + k, number(dish->value(kFirstNutrient + k)));
        if (labelMode) {
            ++row;
            sheet.rowLooks.insert(row, Look::ofFill(kPer100Fill));
            sheet.set(row, kFoodColumn, Cell::ofText(QStringLiteral("100g含量")));
            sheet.set(row, kAmountColumn, Cell::ofText(QStringLiteral("100")));
            // Per 100 g, each value is 100 / total × value, rounded half-even to the column's
            // decimals and written as text; e.g. a total of 250 g and 12.5 g of protein give 5
            // with one decimal. A missing or non-positive total gives 0 in every column.
            const double total = dish->total.value_or(0);
            for (int k = 0; k < kDishSheetNutrients; ++k) {
                const double v =
                    total > 0 ? 100.0 / total * dish->value(kFirstNutrient + k).value_or(0) : 0.0;
                sheet.set(row, kFirstValueColumn + k,
                          Cell::ofText(base::numberText(
                              base::roundHalfEven(v, kColumns[size_t(k)].decimals))));
            }
        }
        // The name stands once, over the whole block.
        sheet.set(first, kNameColumn, Cell::ofText(dish->name, cellLook));
        // `row` is now the last row of the block, so the merge spans from the name row through the
        // total or per-100 g row, and only a block of more than one row is merged.
        if (row > first)
            sheet.merges.append({first, kNameColumn, row, kNameColumn});
        // Blocks follow each other with no empty row between them.
        ++row;
    }
    return sheet;
}

}  // namespace exchange
