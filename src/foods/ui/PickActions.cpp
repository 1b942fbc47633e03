#include "foods/ui/PickActions.h"

#include "foods/Messages.h"
#include "record/Meals.h"

namespace foods {

PickAction enterIntoRecord(record::DietRecord& record, base::Prompter& prompter,
                           std::function<void(const record::Edit&)> entered) {
    return [&record, &prompter, entered = std::move(entered)](const Food& food) {
        record::Workspaces& ws = record.workspaces();
        // The picker adds to the meal shown; 全日 is no meal to add to. The label mode has no
        // meals and always works in 全日.
        if (!ws.labelMode() && ws.meal() == record::kWholeDay) {
            prompter.warn(messages::kWholeDayRefused);
            ws.selectMeal(record::kBreakfast);
            return false;
        }
        const record::Edit edit =
            record.fillRow(record.pickerRow(), record::FoodChoice::of(food), prompter);
        if (edit.ok && entered)
            entered(edit);
        return edit.ok;
    };
}

PickAction addToQuickList(const QuickLists& lists, base::Prompter& prompter) {
    return [&lists, &prompter](const Food& food) {
        switch (lists.add(food, true, prompter)) {
            case QuickLists::AddOutcome::Added:
                return true;
            case QuickLists::AddOutcome::NoList:
                prompter.inform(messages::inNoListMessage(food.name));
                return false;
            case QuickLists::AddOutcome::Failed:
                prompter.warn(messages::listNotWrittenWarning(food.name));
                return false;
            case QuickLists::AddOutcome::AlreadyThere:
            case QuickLists::AddOutcome::FileMissing:
                break;  // the list has said so
        }
        return false;
    };
}

}  // namespace foods
