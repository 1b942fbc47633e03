#pragma once

#include "base/Prompter.h"
#include "settings/Options.h"

#include <QList>

#include <functional>

namespace app {

// What saves a workspace or the week when the user answers "保存" on exit. Each returns true
// when the document was written; unset means saving is not possible (nothing is written).
struct SaveHooks {
    std::function<bool(int day)> saveDay;
    std::function<bool()> saveWeek;
};

// The questions of a close request about work that is not saved yet, in the exit box "退出提示".
// Week save mode asks once for the week; day save mode asks for each changed day 0 ... 6 in
// order, with "全部保存" saving the rest without asking. Saved or discarded workspaces get their
// flags reset in Options.ini. Returns false when the program must stay open: the user chose
// "取消", or a save did not happen and no later save in the same round succeeded.
bool askAboutUnsavedWork(settings::Options& options, base::Prompter& prompter,
                         const SaveHooks& hooks);

// The same questions before a document replaces workspaces (0 ... 7), in a box titled
// "操作提示": week save mode once for the week, day save mode for each changed day among
// `workspaces` ("全部保存" only when there are several). "不保存" leaves the flags to the
// document that replaces the work. Returns false when nothing may be replaced: the user chose
// "取消", or a save did not happen.
bool askBeforeReplacing(settings::Options& options, base::Prompter& prompter,
                        const SaveHooks& hooks, const QList<int>& workspaces);

// The question while an online update check runs; true when the user chose "继续退出".
bool askAboutRunningUpdate(base::Prompter& prompter);

}  // namespace app
