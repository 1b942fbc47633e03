/*
 * Builds and combines the record of what one library operation changed. `record` keeps one entry
 * per row id, keeping the first `before` and the latest `after`, so a sequence of writes collapses
 * into one before/after pair. `merge` folds a later step into this change; a rewrite on either
 * side turns the result into a whole-library rewrite. `inverse` swaps every pair for undo, and
 * `appliedTo` replays the change on a snapshot of rows.
 */
#include "dishes/Change.h"

namespace dishes {

namespace {

template <typename Row>
void record(QList<RowChange<Row>>& list, std::optional<Row> before, std::optional<Row> after) {
    // The row id comes from `after` when present, else `before`; a call with both empty gets id 0
    // and appends nothing.
    const qint64 id = after ? after->rowid : before ? before->rowid : 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        RowChange<Row>& c = list[i];
        if (c.rowid() != id)
            continue;
        // An existing entry keeps its original `before`. Example: an edit A→B then B→C leaves A→C.
        c.after = std::move(after);
        if (!c.before && !c.after)
            list.removeAt(i);  // added, then removed again
        return;
    }
    if (before || after)
        list.append(RowChange<Row>{std::move(before), std::move(after)});
}

template <typename Row>
void mergeRows(QList<RowChange<Row>>& into, const QList<RowChange<Row>>& later) {
    // Each later entry goes through `record`, so rows touched in both steps keep this change's
    // `before`.
    for (const RowChange<Row>& c : later) record(into, c.before, c.after);
}

template <typename Row>
QList<RowChange<Row>> swapped(const QList<RowChange<Row>>& list) {
    QList<RowChange<Row>> out;
    out.reserve(list.size());
    // Rows are emitted in reverse order with each pair swapped, so the last touched row is undone
    // first.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        out.append(RowChange<Row>{list.at(i).after, list.at(i).before});
    return out;
}

}  // namespace

void Change::recordDish(std::optional<Dish> before, std::optional<Dish> after) {
    record(dishes, std::move(before), std::move(after));
}

void Change::recordIngredient(std::optional<Ingredient> before, std::optional<Ingredient> after) {
    record(ingredients, std::move(before), std::move(after));
}

void Change::recordText(std::optional<DishText> before, std::optional<DishText> after) {
    record(texts, std::move(before), std::move(after));
}

void Change::recordCategories(const Categories& before, const Categories& after) {
    // Only the first `before` is kept, so several category edits in one operation undo back to the
    // list before the first of them.
    if (!categoriesBefore)
        categoriesBefore = before;
    categoriesAfter = after;
}

void Change::merge(const Change& later) {
    if (later.rewrite) {
        // What this change had done is part of the state the rewrite found; the library before
        // both is that state without it.
        Rewrite whole = *later.rewrite;
        // Two rewrites chain: the earlier rewrite's `before` is the state before both.
        if (rewrite)
            whole.before = rewrite->before;
        else
            whole.before = inverse().appliedTo(whole.before);
        *this = Change();
        rewrite = std::move(whole);
        return;
    }
    if (rewrite) {
        // After a rewrite, later row edits are folded into the rewritten snapshot instead of the
        // lists, which stay empty.
        rewrite->after = later.appliedTo(rewrite->after);
        return;
    }
    mergeRows(dishes, later.dishes);
    mergeRows(ingredients, later.ingredients);
    mergeRows(texts, later.texts);
    // `categoriesBefore` is set whenever `categoriesAfter` is, since `recordCategories` fills
    // both, so the dereference relies on that pairing.
    if (later.categoriesAfter)
        recordCategories(*later.categoriesBefore, *later.categoriesAfter);
}

Change Change::inverse() const {
    Change out;
    if (rewrite) {
        out.rewrite = Rewrite{rewrite->after, rewrite->before};
        return out;
    }
    out.dishes = swapped(dishes);
    out.ingredients = swapped(ingredients);
    out.texts = swapped(texts);
    out.categoriesBefore = categoriesAfter;
    out.categoriesAfter = categoriesBefore;
    return out;
}

LibraryRows Change::appliedTo(LibraryRows rows) const {
    // A rewrite ignores the rows passed in and yields its stored snapshot.
    if (rewrite)
        return rewrite->after;
    applyRowChanges(rows.dishes, dishes);
    applyRowChanges(rows.ingredients, ingredients);
    applyRowChanges(rows.texts, texts);
    if (categoriesAfter)
        rows.categories = *categoriesAfter;
    return rows;
}

}  // namespace dishes
