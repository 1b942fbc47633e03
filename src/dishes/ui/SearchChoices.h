#pragma once

#include "base/Prompter.h"
#include "dishes/DishLibrary.h"
#include "record/SearchList.h"
#include "record/ui/SearchResultDialog.h"

#include <QList>

#include <functional>

// What the choice list ("查询结果") does with the chosen row for the dish library's searches.
namespace dishes {

// Choice kind 1, an ingredient typed into the dish editor: the chosen food goes into dish
// `dish`, into its first ingredient row when it has none, else into the current row `current`
// (takeIngredientChoice); `done` receives the edit made (the editor shows its rows again).
record::SearchResultDialog::TakeAction takeIngredient(DishLibrary& library,
                                                      QList<record::SearchListEntry> entries,
                                                      qint64 dish, qint64 current,
                                                      base::Prompter& prompter,
                                                      std::function<void(const Edit&)> done);

// Choice kind 2, a dish typed into the diet record's dish grid: the first dish of the whole
// library with the chosen name goes to `copy`, which copies it into the record in place of the
// typed dish.
record::SearchResultDialog::TakeAction takeDish(const DishLibrary& library,
                                                QList<record::SearchListEntry> entries,
                                                std::function<void(const Dish&)> copy);

}  // namespace dishes
