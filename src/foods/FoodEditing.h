#pragma once

#include "base/Prompter.h"
#include "base/ValueFlags.h"
#include "foods/Food.h"
#include "foods/FoodTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The operations of the food database editor on the working food table: user foods added,
// copied, changed and deleted, value flags set, the name search marked, user food files opened,
// merged and saved. The window only calls these and redraws.
namespace foods {

// What the editor keeps beside the table while it is open.
struct EditorState {
    // The current user food file; empty while there is none.
    QString fileName;
    // Set by every change of the foods (add, edit, copy, delete, flag, merge, clear), cleared
    // by a save and by opening a file.
    bool changed = false;
};

// What is wrong with a user food's fields, as the editor and the import check them: a name of
// at most 28 bytes, texts within their widths, SBS a whole percent, no negative value, the
// three categories those of the classification. Empty when nothing is.
QString userFoodProblem(const Food& food);

class FoodEditing {
  public:
    // `standardArchive` is what the working table is rebuilt from.
    FoodEditing(FoodTable& table, QByteArray standardArchive, base::Prompter& prompter);

    FoodTable& table() { return table_; }
    const FoodTable& table() const { return table_; }
    const EditorState& state() const { return state_; }

    // The editor's start: the working table rebuilt from the standard foods and the user food
    // file of Options.ini. Without a file named there, an empty one is written under
    // UserFile/用户食物成分库.Cfk and stored; a named file that is missing leaves the editor
    // without a current file. False when the standard foods cannot be opened (message shown).
    bool start();

    // A new user food of a main category, not yet in the table: code "20111", SBS "100", the 28
    // nutrients 0, the sub-category and pagoda group preset for the category.
    static Food newFood(const QString& mainCategory);
    // A food's categories after its main category changed: the presets of the new one.
    static void presetCategories(Food& food, const QString& mainCategory);

    // ---- changes of user foods; each shows its message and returns nullopt/false on failure ----
    // Appends a new user food after the name check; its position.
    std::optional<int> add(const Food& food);
    // Appends a copy of the food at `position`: code "20111", name "*" + its name, everything
    // else as it is.
    std::optional<int> copyAdd(int position);
    // Replaces the user food at `position` (name checked against every other food).
    bool update(int position, const Food& food);
    // Sets nutrient k (1 ... 28) of the user food at `position` to a flag's stored value.
    bool setFlag(int position, int k, base::ValueFlag flag);
    // Deletes the user food at `position`, without asking.
    bool remove(int position);
    // Deletes the user food at `position` after the question "要删除“…”吗？".
    bool removeAsked(int position);
    // "清除用户食物": asks, then deletes every user food; false when No or on failure.
    bool clearUserFoods();

    // The name check: true when `name` is free (ignoring the food at `except`); otherwise the
    // "操作提示" box has been shown.
    bool nameFree(const QString& name, int except = -1);

    // The search: marks (Bji "*") the foods whose names contain `text` as plain text and
    // returns them. Empty text and no match show their messages and return nothing.
    QList<int> search(const QString& text, const std::function<void(int, int)>& progress = {});

    // ---- files --------------------------------------------------------------------------------
    // "打开": asks for a file (dialog "打开数据文件" in UserFile/), then openFile.
    bool open();
    // Rebuilds the table from the standard foods and `file` ("打开" merge); it becomes the
    // current file and the one in Options.ini. A missing file: "文件不存在。", nothing changes.
    bool openFile(const QString& file);
    // "追加打开": asks for a file, then appendFile.
    bool appendOpen();
    // Merges `file` into the table ("追加"); the current file stays.
    bool appendFile(const QString& file);
    // "保存": to the current file, or as "另存为" when there is none.
    bool save();
    // "另存为": asks for a file ("保存食物成分数据"; an existing one asks to be replaced).
    bool saveAs();
    // Saves the user foods to `file`; it becomes the current file.
    bool saveTo(const QString& file);
    // The question when the editor closes with changes: Yes runs `post` (the pending edit) and
    // saves (false when either fails or is cancelled, so the editor stays open), No leaves the
    // file as it was. True without changes.
    bool confirmClose(const std::function<bool()>& post = {});
    // An addition begun in the editor counts as a change before it is stored.
    void markChanged() { state_.changed = true; }

    // The folder the file dialogs start in.
    QString userFolder() const;

  private:
    bool refuse(const store::Status& status);
    std::optional<QString> chooseFileToOpen();

    FoodTable& table_;
    QByteArray standard_;
    base::Prompter& prompter_;
    EditorState state_;
};

}  // namespace foods
