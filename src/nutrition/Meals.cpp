/*
 * Keeps the four meal names in one fixed order and maps a meal text to its position there, so
 * per-meal arrays share that order.
 */
#include "nutrition/Meals.h"

namespace nutrition {

const std::array<QString, kMeals>& mealNames() {
    static const std::array<QString, kMeals> kNames = {kBreakfast, kLunch, kDinner, kSnack};
    return kNames;
}

int mealIndex(const QString& meal) {
    const auto& names = mealNames();
    for (int i = 0; i < kMeals; ++i) {
        if (names.at(static_cast<size_t>(i)) == meal)
            return i;
    }
    return -1;
}

}  // namespace nutrition
