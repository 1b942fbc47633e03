#pragma once

#include "base/Prompter.h"
#include "nutrition/ResultPages.h"
#include "nutrition/SettingsDialogModel.h"

#include <QString>

// The calculation settings of the running program as the settings dialogs read and write them:
// the workspace settings files, Options.ini and the stored profile ("Names" row).
namespace record {

class Session;

// The reference intake table and standard weights the session holds.
nutrition::ReferenceInputs referenceInputs(const Session& session);

// What the settings dialog opens with: the current workspace's settings file and the person it
// names when the workspace holds dishes, else Options.ini and the person of the "Names" row
// (defaults where either is missing); the program options; the boxes filled as the reference page
// fills them (computed with 自动计算, else the stored values).
nutrition::SettingsDialogModel readCalculationSettings(const Session& session);

struct SettingsConfirmation {
    // False when nothing was written: a box is not a number, or the summary is shown (the
    // message was shown).
    bool ok = false;
    // The program entered or left the label mode; workspace 0 of the new mode is open.
    bool modeChanged = false;
    // The current workspace holds dishes: its rows must be computed again.
    bool recompute = false;
    // Other days with dishes that received the new settings (week save mode): their rows must
    // be computed again too.
    QList<int> otherDays;
};

// Confirms the settings dialog: switches the label mode by the source; removes the settings files
// of days without dishes; writes the settings keys into the current workspace (all seven days in
// the week save mode) and Options.ini; recomputes the boxes with 自动计算; saves the person and
// the reference set into the "Names" row and reads it back into the session; writes the program
// options.
SettingsConfirmation confirmCalculationSettings(Session& session,
                                                nutrition::SettingsDialogModel settings,
                                                base::Prompter& prompter);

struct SmallSettingResult {
    bool written = false;
    // The current workspace holds dishes: its rows must be computed again.
    bool recompute = false;
    QList<int> otherDays;  // as SettingsConfirmation::otherDays
    QString statusText;    // " 就餐人数: 3", " 重量属性: 毛重"
};

// The number of diners of the current workspace (all seven days in the week save mode), of
// Options.ini and of the "Names" row. A day that has no settings yet gets them all, from
// Options.ini, rather than a file with only the diners.
SmallSettingResult setDiners(Session& session, int diners);

// The weight attribute ("净重" or "毛重") of the current workspace (or the week) and Options.ini.
// `recompute` only when it changed.
SmallSettingResult setWeightAttribute(Session& session, const QString& attribute);

// The current workspace's number of diners and weight attribute, as the small dialogs preset them.
int currentDiners(const Session& session);

// What "参考：" names for a reference set by hand.
inline const QString kHandSetReference = QStringLiteral("手动设定");

// The reference a day is judged against.
struct DayReference {
    nutrition::ReferenceValues values{};  // positions 1 ... 37; energy in kcal
    int upperLevelRecord = 0;             // record of the reference intake table; 0: none
    QString person;                       // "女 65～ 轻体力", "手动设定"
    bool computed = false;                // from the day's own settings
};

// The reference of workspace n: with 自动计算 on and the height-weight, table or label source in
// its settings, the reference those settings compute (the settings dialog's computation) for the
// person they name; otherwise, and for files that name no person, the stored reference set of
// the "Names" row, which is what a hand-set reference uses.
DayReference dayReference(const Session& session, int workspace);
QString currentWeightAttribute(const Session& session);

}  // namespace record
