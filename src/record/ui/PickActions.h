#pragma once

#include "base/Prompter.h"
#include "foods/QuickLists.h"
#include "foods/ui/FoodPicker.h"
#include "foods/ui/QuickListGrid.h"
#include "record/DietRecord.h"

#include <functional>

// The actions of the picker modes, bound to the core operations they call.
namespace record {

// Mode 0: the food into the diet record by DietRecord::fillRow, the operation behind a typed
// name, so that a pick is refused, with the same messages, wherever typing the food would be
// (the summary, the category page, 全日 for a row without meal). It fills the row `row` names (0:
// a new one; unset: DietRecord::pickerRow(), the last food row of the grid when it has no food),
// joins the food to its quick-entry list and marks the workspace changed. `entered` receives
// each edit made (its row takes the focus).
foods::PickAction enterIntoRecord(DietRecord& record, base::Prompter& prompter,
                                  std::function<void(const Edit&)> entered = {},
                                  std::function<qint64()> row = {});

// Mode 1: the food into the quick-entry list of its group (the lists' own action).
using foods::addToQuickList;

}  // namespace record
