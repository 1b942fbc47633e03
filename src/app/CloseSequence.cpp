/*
 * Asks the questions about unsaved work through the prompter and saves through the SaveHooks
 * callbacks, in a shape chosen by the save mode in Options. Week mode asks one three-way question
 * for the whole week. Day mode goes through days 0 to 6 and asks about each changed day. The index
 * that choose() returns follows the caption list passed to it, and the DayAnswer values mirror the
 * four-caption list. Only askAboutUnsavedWork resets the ask and change flags.
 */
#include "app/CloseSequence.h"

#include "app/Messages.h"
#include "foods/Messages.h"
#include "record/Meals.h"

#include <QStringList>

namespace app {

namespace {

// Button positions in the four-caption list; askBeforeReplacing remaps its three-caption answers
// onto them.
enum DayAnswer { kSave = 0, kSaveAll = 1, kDiscard = 2, kCancel = 3 };

QString dayQuestion(int day) {
    return messages::dayChangedQuestion(record::dayCharacter(day));
}

// The week counts as changed when its own workspace flag is set or when Options reports the week
// as changed.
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
        const int answer = prompter.choose(
            Icon::Question, messages::kExitTitle, messages::kWeekChangedQuestion,
            {messages::kSaveChoice, messages::kDiscardChoice, messages::kCancelChoice});
        // Index 0 saves, and the program stays open if there is no saveWeek hook or it fails.
        // Index 1 discards. Any other index stays open.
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
        // answer starts as kSave, so once saveAll is set the question is skipped and each later
        // changed day goes through the save branch.
        int answer = kSave;
        if (!saveAll) {
            answer = prompter.choose(Icon::Question, messages::kExitTitle, dayQuestion(day),
                                     {messages::kSaveChoice, messages::kSaveAllChoice,
                                      messages::kDiscardChoice, messages::kCancelChoice});
        }
        // For example, with days 1 and 3 changed: saving day 1 fails and sets unsaved to true,
        // then saving day 3 succeeds and sets it to false, so the program may close. A discarded
        // day leaves unsaved as it was.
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
                // Cancel, or any unlisted index, returns at once; days saved earlier in the loop
                // stay saved.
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
        const int answer = prompter.choose(
            Icon::Question, foods::messages::kOperationTitle, messages::kWeekChangedQuestion,
            {messages::kSaveChoice, messages::kDiscardChoice, messages::kCancelChoice});
        // No flags are reset here; a failed save or a missing hook refuses the replacement.
        if (answer == 0)
            return hooks.saveWeek && hooks.saveWeek();
        return answer == 1;
    }
    QList<int> changed;
    for (int day = 0; day <= 6; ++day) {
        if (workspaces.contains(day) && options.isChanged(day))
            changed << day;
    }
    // With a single changed day there is no save-all caption, so the box has three buttons.
    const bool several = changed.size() > 1;
    const QStringList captions =
        several
            ? QStringList{messages::kSaveChoice, messages::kSaveAllChoice, messages::kDiscardChoice,
                          messages::kCancelChoice}
            : QStringList{messages::kSaveChoice, messages::kDiscardChoice, messages::kCancelChoice};
    bool saveAll = false;
    for (int day : changed) {
        int answer = kSave;
        if (!saveAll) {
            answer = prompter.choose(Icon::Question, foods::messages::kOperationTitle,
                                     dayQuestion(day), captions);
            // Without "全部保存" the captions after "保存" move up by one.
            if (!several && answer >= 1)
                ++answer;
        }
        switch (answer) {
            case kSaveAll:
                saveAll = true;
                [[fallthrough]];
            case kSave:
                // Unlike the exit questions, the first failed save stops the replacement at once.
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
    const int answer =
        prompter.choose(base::Prompter::Icon::Question, messages::kExitTitle,
                        messages::kUpdateRunningQuestion, messages::kUpdateRunningChoices);
    // Only index 1 of the update-running choices lets the exit go on.
    return answer == 1;
}

}  // namespace app
