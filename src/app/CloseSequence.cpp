#include "app/CloseSequence.h"

#include "record/Meals.h"

#include <QStringList>

namespace app {

namespace {

const QString kTitle = QStringLiteral("退出提示");
const QString kReplaceTitle = QStringLiteral("操作提示");
const QString kWeekQuestion = QStringLiteral("  数据已更改，要保存吗？");
const QString kSaveCaption = QStringLiteral("保存");
const QString kSaveAllCaption = QStringLiteral("全部保存");
const QString kDiscardCaption = QStringLiteral("不保存");
const QString kCancelCaption = QStringLiteral("取消");

enum DayAnswer { kSave = 0, kSaveAll = 1, kDiscard = 2, kCancel = 3 };

QString dayQuestion(int day) {
    return QStringLiteral("  周") + record::dayCharacter(day) +
           QStringLiteral("数据已更改，要保存吗？");
}

bool weekChanged(const settings::Options& options) {
    return options.isChanged(settings::Options::kWeek) || options.weekChanged();
}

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
        if (!weekChanged(options))
            return true;
        const int answer = prompter.choose(Icon::Question, kTitle, kWeekQuestion,
                                           {kSaveCaption, kDiscardCaption, kCancelCaption});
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
            answer =
                prompter.choose(Icon::Question, kTitle, dayQuestion(day),
                                {kSaveCaption, kSaveAllCaption, kDiscardCaption, kCancelCaption});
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

bool askBeforeReplacing(settings::Options& options, base::Prompter& prompter,
                        const SaveHooks& hooks, const QList<int>& workspaces) {
    using Icon = base::Prompter::Icon;
    if (options.saveMode() == settings::SaveMode::Week) {
        // The week is one document: whatever day is replaced, the week's work is asked about.
        if (!weekChanged(options))
            return true;
        const int answer = prompter.choose(Icon::Question, kReplaceTitle, kWeekQuestion,
                                           {kSaveCaption, kDiscardCaption, kCancelCaption});
        if (answer == 0)
            return hooks.saveWeek && hooks.saveWeek();
        return answer == 1;
    }
    QList<int> changed;
    for (int day = 0; day <= 6; ++day) {
        if (workspaces.contains(day) && options.isChanged(day))
            changed << day;
    }
    const bool several = changed.size() > 1;
    const QStringList captions =
        several ? QStringList{kSaveCaption, kSaveAllCaption, kDiscardCaption, kCancelCaption}
                : QStringList{kSaveCaption, kDiscardCaption, kCancelCaption};
    bool saveAll = false;
    for (int day : changed) {
        int answer = kSave;
        if (!saveAll) {
            answer = prompter.choose(Icon::Question, kReplaceTitle, dayQuestion(day), captions);
            // Without "全部保存" the captions after "保存" move up by one.
            if (!several && answer >= 1)
                ++answer;
        }
        switch (answer) {
            case kSaveAll:
                saveAll = true;
                [[fallthrough]];
            case kSave:
                if (!hooks.saveDay || !hooks.saveDay(day))
                    return false;
                break;
            case kDiscard:
                break;
            default:
                return false;
        }
    }
    return true;
}

bool askAboutRunningUpdate(base::Prompter& prompter) {
    const int answer = prompter.choose(
        base::Prompter::Icon::Question, kTitle,
        QStringLiteral("  正在升级验证中，建议稍后再退出。"),
        {QStringLiteral("稍后退出"), QStringLiteral("继续退出"), QStringLiteral("取消")});
    return answer == 1;
}

}  // namespace app
