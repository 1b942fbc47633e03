#pragma once

#include "base/Prompter.h"
#include "foods/FoodTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The user food file (.Cfk): an archive whose member temp_\tempfoodb.dat is a table of user
// foods in the food record layout. Loading it into the working food table, and saving the user
// foods into one.
namespace foods {

// How a user food file joins the working table.
enum class MergeMode {
    Open,    // "打开": every food is appended; a name already there is reported as 数据异常
    Append,  // "追加": a name already there is not appended; the user is asked what to do
};

struct MergeResult {
    enum class Outcome {
        Merged,     // the file was read and its foods appended as the rules say
        Cancelled,  // "取消提示" in an append: the foods appended before it are kept
        Refused,    // the file is missing or unreadable; the working table is unchanged
        Failed,     // writing the working table failed part-way; the foods before stay
    };
    Outcome outcome = Outcome::Refused;
    int appended = 0;
    // Foods not appended because their names are longer than a diet record can hold.
    QStringList tooLong;
};

// Start-up load: the standard foods from the archive, then the user food file merged in mode
// "打开". An empty or missing user file gives the standard foods alone, without a message; a bad
// one gives its message and leaves the standard foods alone. False only when the standard data
// cannot be opened (the table is closed then).
bool loadFoodTable(FoodTable& table, const QByteArray& standardArchive, const QString& userFile,
                   base::Prompter& prompter);

// Merges a user food file into the open working table, in one transaction.
//
// The dialogs: in mode "追加" a name already present asks "操作提示" with "不追加", "全不追加"
// (skip all later ones silently) and "取消提示" (end the merge at once, no closing message); at
// the end "追加完毕\n（n个食物已追加）" when any food was new. In mode "打开" a name already
// present shows "数据异常" with "确定" and "取消提示" (no more of these); it is appended anyway.
// Foods without a name are skipped; foods whose names are longer than 28 bytes are skipped and
// listed in one message after the merge. 产地 is not copied, the five traditional texts only
// where they are not empty.
//
// A file that is missing, not an archive, without the user food table, or whose table is of
// another layout or another program gives one message starting "TempFoodb 库打开失败" and the
// working table stays as it was.
MergeResult mergeUserFoodFile(FoodTable& table, const QString& userFile, MergeMode mode,
                              base::Prompter& prompter);

// The volume size of a save: 1430000 bytes for a target on drive A: (a floppy), otherwise
// unlimited (0).
constexpr qint64 kFloppyVolumeLimit = 1430000;
qint64 volumeLimitFor(const QString& target);

// Saves the user foods (code "20111" or empty) of the working table into a user food file, in
// volumes of at most `volumeLimit` bytes (0: one file), and stores the target in Options.ini
// (SWCFPath/path). A failure to write shows "磁盘错误！" and changes neither the file there
// before, nor the table, nor Options.ini; a cancelled disk question fails without a message.
bool saveUserFoodFile(const FoodTable& table, const QString& target, qint64 volumeLimit,
                      base::Prompter& prompter);
// The same with the volume size the target calls for.
bool saveUserFoodFile(const FoodTable& table, const QString& target, base::Prompter& prompter);

}  // namespace foods
