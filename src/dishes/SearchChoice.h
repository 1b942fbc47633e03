#pragma once

#include "base/Prompter.h"
#include "dishes/DishLibrary.h"

#include <QString>

namespace dishes {

// A food chosen from the search result list for the ingredient typed into the dish editor: the
// dish's first ingredient when it has none, otherwise the current ingredient row (`current`;
// 0 when no row is current, which appends one) takes the food's code, name and group. A row with
// an amount has its values and the dish totals computed again.
Edit takeIngredientChoice(DishLibrary& library, qint64 dish, qint64 current, const QString& food,
                          base::Prompter& prompter);

}  // namespace dishes
