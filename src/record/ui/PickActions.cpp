/*
 * Turns DietRecord::fillRow into a picker action: it fills the row that row() names, or the picker
 * row, reports each ok edit to entered and returns whether the pick was taken. The record and the
 * prompter are held by reference.
 */
#include "record/ui/PickActions.h"

namespace record {

foods::PickAction enterIntoRecord(DietRecord& record, base::Prompter& prompter,
                                  std::function<void(const Edit&)> entered,
                                  std::function<qint64()> row) {
    return [&record, &prompter, entered = std::move(entered),
            row = std::move(row)](const foods::Food& food) {
        const Edit edit =
            record.fillRow(row ? row() : record.pickerRow(), FoodChoice::of(food), prompter);
        if (edit.ok && entered)
            entered(edit);
        return edit.ok;
    };
}

}  // namespace record
