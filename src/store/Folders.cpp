/*
 * Turns table and folder names into full paths under the program folder, and empties and recreates
 * the folders the program uses while it runs. prepareAtStart and cleanUpAtExit both go through the
 * static emptyFolder. emptyFolder deletes the files and links of one folder, leaves its subfolders
 * in place, and removes the folder once nothing is left in it. Each pass tries every folder in its
 * list and reports only the first failure. The table path getters are plain lookups: they pass a
 * name from base::names to path(), which resolves it against the program folder.
 */
#include "store/Folders.h"

#include "store/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {

namespace names = base::names;

Folders::Folders(base::ProgramFolder folder) : folder_(std::move(folder)) {}

Status Folders::createRunTimeFolders() const {
    // Stops at the first folder that cannot be made, so folders later in the list are not tried.
    // mkpath also succeeds for a folder that already exists, which means a second call changes
    // nothing.
    for (const QString& name : {names::kWorking, names::kTemp, names::kUpDate, names::kUpDateBackup,
                                names::kUpDateSkins, names::kUpDateTemp}) {
        const QString p = path(name);
        if (!QDir().mkpath(p)) {
            return Status::failure(ErrorCode::Io, messages::folderNotCreated(name));
        }
    }
    return Status();
}

Status Folders::emptyFolder(const QString& folder) {
    QDir dir(folder);
    // A missing folder counts as already empty.
    if (!dir.exists())
        return Status();
    bool ok = true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // Plain files and links go; subfolders are left alone (links are never followed).
        if (entry.isDir() && !entry.isSymLink())
            continue;
        // The remove comes before `&& ok`, so every entry is still tried after one removal has
        // failed.
        ok = QFile::remove(entry.absoluteFilePath()) && ok;
    }
    if (!ok) {
        return Status::failure(ErrorCode::Io,
                               messages::folderNotEmptied(QFileInfo(folder).fileName()));
    }
    // A folder left empty is removed; the run-time folders are made again where needed.
    if (dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QDir().rmdir(folder);
    return Status();
}

Status Folders::prepareAtStart() const {
    Status first;
    // UpDate/ comes last because a subfolder keeps a folder from being removed. Its subfolders are
    // emptied, and removed when that leaves them empty, before UpDate/ itself is handled.
    for (const QString& name : {names::kTemp, names::kUpDateBackup, names::kUpDateSkins,
                                names::kUpDateTemp, names::kUpDate}) {
        const Status s = emptyFolder(path(name));
        // Only the first failure is kept, but the remaining folders are still emptied.
        if (!s && first.ok())
            first = s;
    }
    // The run-time folders are created even when emptying failed. A failure to create them is
    // reported only when emptying succeeded.
    const Status created = createRunTimeFolders();
    return first.ok() ? created : first;
}

Status Folders::cleanUpAtExit() const {
    Status first;
    for (const QString& name : {names::kWorking, names::kTemp}) {
        const Status s = emptyFolder(path(name));
        if (!s && first.ok())
            first = s;
    }
    return first;
}

QString Folders::workspaceDetail(names::Mode mode, int n) const {
    return path(names::workspaceDetail(mode, n));
}
QString Folders::workspaceMaster(names::Mode mode, int n) const {
    return path(names::workspaceMaster(mode, n));
}
QString Folders::documentDetail(names::Mode mode) const {
    return path(names::documentDetail(mode));
}
QString Folders::documentMaster(names::Mode mode) const {
    return path(names::documentMaster(mode));
}
QString Folders::oldDocument(names::Mode mode) const {
    return path(names::oldDocument(mode));
}
QString Folders::oldDocument(names::Mode mode, int n) const {
    return path(names::oldDocument(mode, n));
}
QString Folders::searchList() const {
    return path(names::kSearchList);
}
QString Folders::recentFoods() const {
    return path(names::kRecentFoods);
}
QString Folders::oldFoodList() const {
    return path(names::kOldFoodList);
}
QString Folders::profile() const {
    return path(names::kProfile);
}
QString Folders::standardWeights() const {
    return path(names::kStandardWeights);
}
QString Folders::foodCategories() const {
    return path(names::kFoodCategories);
}
QString Folders::dishNames() const {
    return path(names::kDishNames);
}
QString Folders::foodTableWorking() const {
    return path(names::kFoodTableWorking);
}
QString Folders::referenceIntakesWorking() const {
    return path(names::kReferenceIntakesWorking);
}
QString Folders::dishCards() const {
    return path(names::kDishCards);
}

// Library tables live under CYLib/ and working copies under Working/. Both places use the same
// three file names, so the same table appears in each.
QString Folders::dishTable(DishTable table, DishPlace place) const {
    const QString folder = place == DishPlace::Library ? names::kCYLib : names::kWorking;
    QString file;
    switch (table) {
        case DishTable::Dishes:
            file = names::kDishesFile;
            break;
        case DishTable::Ingredients:
            file = names::kIngredientsFile;
            break;
        case DishTable::Texts:
            file = names::kDishTextsFile;
            break;
    }
    return path(folder + QLatin1Char('/') + file);
}

}  // namespace store
