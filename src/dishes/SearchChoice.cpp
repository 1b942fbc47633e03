/*
 * Puts a chosen food into a library dish. The current row takes it only when the dish has
 * ingredients and that row carries the dish's link; otherwise a new ingredient is added.
 */
#include "dishes/SearchChoice.h"

namespace dishes {

Edit takeIngredientChoice(DishLibrary& library, qint64 dish, qint64 current, const QString& food,
                          base::Prompter& prompter) {
    const std::optional<Dish> d = library.dish(dish);
    const bool hasRows = d && !library.ingredients(*d).isEmpty();
    const std::optional<Ingredient> row = current > 0 ? library.ingredient(current) : std::nullopt;
    if (hasRows && row && row->link == d->link)
        return library.setIngredientFood(current, food, prompter);
    return library.addIngredient(dish, food, prompter);
}

}  // namespace dishes
