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

foods::PickAction addToQuickList(const foods::QuickLists& lists, base::Prompter& prompter) {
    using foods::QuickLists;
    return [&lists, &prompter](const foods::Food& food) {
        switch (lists.add(food, true, prompter)) {
            case QuickLists::AddOutcome::Added:
                return true;
            case QuickLists::AddOutcome::NoList:
                prompter.inform(QStringLiteral("“") + food.name +
                                QStringLiteral("”不属于任何一个快速录入列表，未能添加。"));
                return false;
            case QuickLists::AddOutcome::Failed:
                prompter.warn(QStringLiteral("快速录入列表文件写入失败，“") + food.name +
                              QStringLiteral("”未能添加。"));
                return false;
            case QuickLists::AddOutcome::AlreadyThere:
            case QuickLists::AddOutcome::FileMissing:
                break;  // the list has said so
        }
        return false;
    };
}

}  // namespace record
