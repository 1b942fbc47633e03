#include "record/ui/PickActions.h"

#include "foods/Messages.h"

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

foods::PickAction addToQuickList(const foods::QuickLists& lists, base::Prompter& prompter) {
    using foods::QuickLists;
    return [&lists, &prompter](const foods::Food& food) {
        switch (lists.add(food, true, prompter)) {
            case QuickLists::AddOutcome::Added:
                return true;
            case QuickLists::AddOutcome::NoList:
                prompter.inform(foods::messages::inNoListMessage(food.name));
                return false;
            case QuickLists::AddOutcome::Failed:
                prompter.warn(foods::messages::listNotWrittenWarning(food.name));
                return false;
            case QuickLists::AddOutcome::AlreadyThere:
            case QuickLists::AddOutcome::FileMissing:
                break;  // the list has said so
        }
        return false;
    };
}

}  // namespace record
