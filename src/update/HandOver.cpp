/*
 * Prepares the hand-over to the updater: it creates the update folders, copies the updater into
 * place and makes it executable. It also tells whether a program folder carries the packaged
 * marker.
 */
#include "update/HandOver.h"

#include "base/FileNames.h"
#include "base/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace update {

std::optional<QString> prepareHandOver(const QString& programRoot) {
    const base::ProgramFolder folder(programRoot);
    namespace names = base::names;
    for (const QString& name : {names::kUpDate, names::kUpDateSkins, names::kUpDateBackup}) {
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(folder.path(name)))
            return std::nullopt;
    }
    const QString source = folder.path(names::kUpdater);
    const QString target = folder.path(names::kUpdaterStarted);
    if (!QFile::exists(source))
        return std::nullopt;
    // QFile::copy does not overwrite an existing file, so an older copy is removed first. If that
    // copy remains, copy() fails and the result is nullopt.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return std::nullopt;
    // The copy takes the source's permissions plus the owner's execute bit, so that it can be
    // started.
    QFile::setPermissions(target, QFile::permissions(source) | QFileDevice::ExeOwner);
    return target;
}

bool isPackaged(const QString& programRoot) {
    return QFileInfo::exists(base::ProgramFolder(programRoot).path(kPackagedMarker));
}

}  // namespace update
