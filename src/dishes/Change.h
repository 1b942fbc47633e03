#pragma once

#include "base/RowChange.h"
#include "dishes/Categories.h"
#include "dishes/DishRows.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace dishes {

template <typename Row>
using RowChange = base::RowChange<Row>;

// The whole working library as it was and as it is, for the edits that write it anew ("新建",
// "清空菜肴库", "打开"), in table order with row ids.
struct LibraryRows {
    QList<Dish> dishes;
    QList<Ingredient> ingredients;
    QList<DishText> texts;
    Categories categories;

    bool operator==(const LibraryRows&) const = default;
};

struct Rewrite {
    LibraryRows before;
    LibraryRows after;
};

// What one operation on the working library changed: every row it touched before and after, the
// category list before and after when it changed, or the whole library when it was written anew.
// Enough to show just those rows again, and to undo and redo the operation from this alone
// (DishLibrary::apply).
struct Change {
    // Each row once, in the order the operation first touched it.
    QList<RowChange<Dish>> dishes;
    QList<RowChange<Ingredient>> ingredients;
    QList<RowChange<DishText>> texts;
    std::optional<Categories> categoriesBefore;
    std::optional<Categories> categoriesAfter;
    // Set when the operation wrote the whole library; the lists above are empty then.
    std::optional<Rewrite> rewrite;

    bool isEmpty() const {
        return !rewrite && dishes.isEmpty() && ingredients.isEmpty() && texts.isEmpty() &&
               !categoriesAfter;
    }

    // Records a row the operation touched. A row touched before keeps its first `before` and
    // takes the new `after`; a row it added and then removed is left out.
    void recordDish(std::optional<Dish> before, std::optional<Dish> after);
    void recordIngredient(std::optional<Ingredient> before, std::optional<Ingredient> after);
    void recordText(std::optional<DishText> before, std::optional<DishText> after);
    void recordCategories(const Categories& before, const Categories& after);

    // Adds the changes of a later step of the same operation.
    void merge(const Change& later);
    // The change that takes the library back: every before and after swapped.
    Change inverse() const;
    // The library rows after this change, from the rows before it.
    LibraryRows appliedTo(LibraryRows rows) const;
};

// Applies row changes to rows in table order (ascending rowid): a change with `before` takes that
// row out, one with `after` puts its row in by rowid.
template <typename Row>
void applyRowChanges(QList<Row>& rows, const QList<RowChange<Row>>& changes) {
    for (const RowChange<Row>& c : changes) {
        const qint64 id = c.rowid();
        const auto at = std::lower_bound(rows.begin(), rows.end(), id,
                                         [](const Row& r, qint64 v) { return r.rowid < v; });
        const bool present = at != rows.end() && at->rowid == id;
        if (c.after) {
            if (present)
                *at = *c.after;
            else
                rows.insert(at, *c.after);
        } else if (present) {
            rows.erase(at);
        }
    }
}

}  // namespace dishes
