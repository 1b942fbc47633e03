/*
 * Builds the take actions for the search result dialog. Each closure maps the chosen row to its
 * entry's name. It then either adds that ingredient to a dish through takeIngredientChoice or
 * looks the dish up and hands it to copy. The closures hold library and prompter by reference, so
 * those must outlive every call of the returned action.
 */
#include "dishes/ui/SearchChoices.h"

#include "dishes/SearchChoice.h"

namespace dishes {

record::SearchResultDialog::TakeAction takeIngredient(DishLibrary& library,
                                                      QList<record::SearchListEntry> entries,
                                                      qint64 dish, qint64 current,
                                                      base::Prompter& prompter,
                                                      std::function<void(const Edit&)> done) {
    return [&library, entries = std::move(entries), dish, current, &prompter,
            done = std::move(done)](int index) {
        // An index out of range, such as -1 for no row, does nothing.
        if (index < 0 || index >= entries.size())
            return;
        const Edit e =
            takeIngredientChoice(library, dish, current, entries.at(index).name, prompter);
        // done is called only for an Edit whose ok is set; a failed Edit is not passed on.
        if (e.ok && done)
            done(e);
    };
}

record::SearchResultDialog::TakeAction takeDish(const DishLibrary& library,
                                                QList<record::SearchListEntry> entries,
                                                std::function<void(const Dish&)> copy) {
    return [&library, entries = std::move(entries), copy = std::move(copy)](int index) {
        if (index < 0 || index >= entries.size())
            return;
        // A name that findDish does not find gives no copy.
        if (const std::optional<Dish> d = library.findDish(entries.at(index).name); d && copy)
            copy(*d);
    };
}

}  // namespace dishes
