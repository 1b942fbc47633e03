#include "app/CloseSequence.h"

#include "record/Meals.h"

namespace app {

namespace {

const QString kTitle = QStringLiteral("退出提示");

enum DayAnswer { kSave = 0, kSaveAll = 1, kDiscard = 2, kCancel = 3 };

// The flags of a workspace (or the week) whose work is saved or given up.
void markHandled(settings::Options& options, int workspace) {
    options.setAskFlag(workspace, 1);
    options.setChangeFlag(workspace, 0);
}

}  // namespace

bool askAboutUnsavedWork(settings::Options& options, base::Prompter& prompter,
                         const SaveHooks& hooks) {
    using Icon = base::Prompter::Icon;
    if (options.saveMode() == settings::SaveMode::Week) {
        if (!options.isChanged(settings::Options::kWeek) && !options.weekChanged())
            return true;
        const int answer = prompter.choose(
            Icon::Question, kTitle, QStringLiteral("  数据已更改，要保存吗？"),
            {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")});
        if (answer == 0) {
            if (!hooks.saveWeek || !hooks.saveWeek())
                return false;
            markHandled(options, settings::Options::kWeek);
            return true;
        }
        if (answer == 1) {
            markHandled(options, settings::Options::kWeek);
            return true;
        }
        return false;
    }
    if (options.weekChanged())
        return true;

    bool saveAll = false;
    // A save that did not happen keeps the program open, unless a later save succeeds.
    bool unsaved = false;
    for (int day = 0; day <= 6; ++day) {
        if (!options.isChanged(day))
            continue;
        int answer = kSave;
        if (!saveAll) {
            answer = prompter.choose(Icon::Question, kTitle,
                                     QStringLiteral("  周") + record::dayCharacter(day) +
                                         QStringLiteral("数据已更改，要保存吗？"),
                                     {QStringLiteral("保存"), QStringLiteral("全部保存"),
                                      QStringLiteral("不保存"), QStringLiteral("取消")});
        }
        switch (answer) {
            case kSaveAll:
                saveAll = true;
                [[fallthrough]];
            case kSave:
                if (hooks.saveDay && hooks.saveDay(day)) {
                    markHandled(options, day);
                    unsaved = false;
                } else {
                    unsaved = true;
                }
                break;
            case kDiscard:
                markHandled(options, day);
                break;
            default:
                return false;
        }
    }
    return !unsaved;
}

bool askAboutRunningUpdate(base::Prompter& prompter) {
    const int answer = prompter.choose(
        base::Prompter::Icon::Question, kTitle,
        QStringLiteral("  正在升级验证中，建议稍后再退出。"),
        {QStringLiteral("稍后退出"), QStringLiteral("继续退出"), QStringLiteral("取消")});
    return answer == 1;
}

}  // namespace app
