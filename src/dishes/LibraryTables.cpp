/*
 * Handles the three tables of a library as one unit. create and open close whatever is open first,
 * and close all three again on any failure, so after either call the tables are all open or all
 * closed; isOpen looks only at the dish table. The read and replace calls stop at the first table
 * that fails. The query methods return empty results when the tables are closed or the store
 * reports an error.
 */
#include "dishes/LibraryTables.h"

#include "dishes/Categories.h"
#include "dishes/DishFields.h"
#include "store/Layouts.h"
#include "store/TableSchema.h"

#include <array>

namespace dishes {

namespace {

// Both the layout name and the field list must match; the message names the table's file and the
// layout it actually has.
store::Status checkLayout(const store::Table& table, const store::Layout& expected) {
    if (table.layout().name() == expected.name() && table.layout().fields() == expected.fields())
        return store::Status();
    return store::Status::failure(
        store::ErrorCode::WrongLayout,
        QStringLiteral("“%1”不是所需的数据表（它是“%2”表）")
            .arg(store::schema::displayName(table.path()), table.layout().name()));
}

}  // namespace

store::Status LibraryTables::create(const TablePaths& paths, store::OpenMode mode) {
    // A set that is already open is closed, so it does not stay open beside the new one.
    close();
    store::Status s = dishes.table().create(paths.dishes, store::layouts::dishes(), mode);
    if (s)
        s = ingredients.table().create(paths.ingredients, store::layouts::ingredients(), mode);
    if (s)
        s = texts.table().create(paths.texts, store::layouts::dishTexts(), mode);
    // Tables already created before the failure are closed too.
    if (!s)
        close();
    return s;
}

store::Status LibraryTables::open(const TablePaths& paths, store::OpenMode mode) {
    close();
    // Each table is checked as soon as it opens, before the next one is opened. A table in an
    // older layout fails with WrongLayout.
    store::Status s = dishes.table().open(paths.dishes, mode);
    if (s)
        s = checkLayout(dishes.table(), store::layouts::dishes());
    if (s)
        s = ingredients.table().open(paths.ingredients, mode);
    if (s)
        s = checkLayout(ingredients.table(), store::layouts::ingredients());
    if (s)
        s = texts.table().open(paths.texts, mode);
    if (s)
        s = checkLayout(texts.table(), store::layouts::dishTexts());
    if (!s)
        close();
    return s;
}

void LibraryTables::close() {
    dishes.table().close();
    ingredients.table().close();
    texts.table().close();
}

// The result holds all three tables or only the first failing status, never part of the rows. The
// category list is left at its default.
store::Result<LibraryRows> LibraryTables::read() const {
    LibraryRows rows;
    store::Result<QList<Dish>> d = dishes.rows();
    if (!d)
        return d.status();
    store::Result<QList<Ingredient>> i = ingredients.rows();
    if (!i)
        return i.status();
    store::Result<QList<DishText>> t = texts.rows();
    if (!t)
        return t.status();
    rows.dishes = std::move(*d);
    rows.ingredients = std::move(*i);
    rows.texts = std::move(*t);
    return rows;
}

// Each table is replaced in its own transaction. After a failure, the tables before it keep their
// new rows.
store::Status LibraryTables::replace(const LibraryRows& rows) {
    store::Status s = dishes.replace(rows.dishes);
    if (s)
        s = ingredients.replace(rows.ingredients);
    if (s)
        s = texts.replace(rows.texts);
    return s;
}

namespace {

// kAll means no filter; any other number matches the category field as text, so 3 matches "3".
store::Filter categoryFilter(int category) {
    if (category == Categories::kAll)
        return store::Filter();
    return {{fields::kCategory, QString::number(category)}};
}

}  // namespace

QList<DishEntry> LibraryTables::dishList(int category) const {
    QList<DishEntry> out;
    if (!isOpen())
        return out;
    // Only these three columns are read; r.text(1) is the category because it indexes into kRead.
    // Entries keep scan order, and the callback's true keeps the scan going.
    static const std::array<int, 3> kRead = {fields::kDishName, fields::kDishCategory,
                                             fields::kDishTotal};
    (void)dishes.table().scan(categoryFilter(category), kRead, [&out](const store::ScanRow& r) {
        out.append(DishEntry{r.rowid(), r.text(0), r.text(1), r.number(2)});
        return true;
    });
    return out;
}

QList<Dish> LibraryTables::dishesOf(int category) const {
    if (!isOpen())
        return {};
    store::Result<QList<Dish>> rows = dishes.rows(categoryFilter(category));
    // A store error gives an empty list, just like a category with no dishes.
    return rows ? *rows : QList<Dish>();
}

QList<Ingredient> LibraryTables::ingredientsOf(const QString& link) const {
    // An empty link never matches any row.
    if (!isOpen() || link.isEmpty())
        return {};
    store::Result<QList<Ingredient>> rows = ingredients.rows({{fields::kLink, link}});
    return rows ? *rows : QList<Ingredient>();
}

std::optional<DishText> LibraryTables::textOf(const QString& link) const {
    if (!isOpen() || link.isEmpty())
        return std::nullopt;
    // Only the first matching text row is returned; a store error gives nullopt, the same as no
    // row.
    store::Result<std::optional<DishText>> found = texts.first({{fields::kLink, link}});
    return found ? *found : std::nullopt;
}

}  // namespace dishes
