#pragma once

#include "base/Prompter.h"
#include "foods/QuickLists.h"
#include "foods/ui/FoodPicker.h"
#include "record/DietRecord.h"

#include <functional>

// The actions of the picker modes, bound to the core operations they call.
namespace foods {

// Mode 0: the food into the diet record - the last food row of the current dish when it has no
// food yet, else a new row (DietRecord::fillRow, which also adds it to its quick-entry list and
// marks the workspace changed). In the calculation mode a pick while 全日 is selected is refused
// with its message and 早餐 is selected. `entered` receives the edit (its row takes the focus).
PickAction enterIntoRecord(record::DietRecord& record, base::Prompter& prompter,
                           std::function<void(const record::Edit&)> entered = {});

// Mode 1: the food into the quick-entry list of its group, with the warnings of the lists ("已经
// 存在", a missing list file). A food of no list, or a list that cannot be written, is said too.
PickAction addToQuickList(const QuickLists& lists, base::Prompter& prompter);

}  // namespace foods
