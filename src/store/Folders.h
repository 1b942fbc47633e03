#pragma once

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "store/Result.h"

#include <QString>

namespace store {

// The data folders of the program folder and the full path of every table file. Paths of
// existing files and folders are looked up ignoring case (an installation may have `temp_`);
// new ones get the spelling of base/FileNames.h.
class Folders {
  public:
    explicit Folders(base::ProgramFolder folder);

    const base::ProgramFolder& programFolder() const { return folder_; }
    // Full path of a name relative to the program folder ('/' or '\').
    QString path(const QString& relative) const { return folder_.path(relative); }

    // Creates Working/, Temp_/ and UpDate/ with Backup/, Skins/ and UpTemp/ where missing.
    Status createRunTimeFolders() const;
    // At start: empties Temp_/ and the update folders (Backup/, Skins/, UpTemp/, then UpDate/),
    // then creates the run-time folders.
    Status prepareAtStart() const;
    // At exit: empties Working/ and Temp_/ (only saved documents survive a run); folders left
    // empty are removed.
    Status cleanUpAtExit() const;
    // Deletes every plain file (and link) of a folder, leaves its subfolders alone, and removes
    // the folder when that left it empty. A missing folder is fine.
    static Status emptyFolder(const QString& path);

    // ---- table files ----
    QString workspaceDetail(base::names::Mode mode, int n) const;
    QString workspaceMaster(base::names::Mode mode, int n) const;
    QString documentDetail(base::names::Mode mode) const;
    QString documentMaster(base::names::Mode mode) const;
    QString oldDocument(base::names::Mode mode) const;
    QString oldDocument(base::names::Mode mode, int n) const;
    QString searchList() const;
    QString recentFoods() const;
    QString oldFoodList() const;
    QString profile() const;
    QString standardWeights() const;
    QString foodCategories() const;
    QString dishNames() const;
    QString foodTableWorking() const;
    QString referenceIntakesWorking() const;
    QString dishCards() const;

    enum class DishTable { Dishes, Ingredients, Texts };
    enum class DishPlace { Library, Working };  // CYLib/ or Working/
    QString dishTable(DishTable table, DishPlace place) const;

  private:
    base::ProgramFolder folder_;
};

}  // namespace store
