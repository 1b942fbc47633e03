/*
 * Restores into a folder in stages. prepare notes the ancestors it must create and makes a private
 * staging folder. begin, write and end store each member under a numbered name. commit checks
 * every target, then renames each staged file into place. The destructor removes the staging
 * folder and, unless commit succeeded, the folders that prepare created.
 */
#include "archive/RestoreFolder.h"

#include "archive/ArchiveFormat.h"
#include "archive/FileInPlace.h"
#include "base/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace archive {

RestoreFolder::RestoreFolder(const QString& folder)
    : folder_(QDir::cleanPath(QDir(folder).absolutePath())) {}

RestoreFolder::~RestoreFolder() {
    file_.close();
    // Resetting the staging folder removes it and everything left in it before the created folders
    // are removed.
    staging_.reset();
    if (committed_)
        return;
    // Innermost first. QDir::rmdir removes only empty folders, so a folder that still holds
    // something stays.
    for (auto it = made_.crbegin(); it != made_.crend(); ++it) QDir().rmdir(*it);
}

bool RestoreFolder::prepare() {
    // Walks up to the first ancestor that exists, prepending each missing one so the list ends
    // outermost first. The walk stops at the root, whose parent is itself.
    for (QString path = folder_; !QFileInfo::exists(path);) {
        made_.prepend(path);
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    if (!QDir().mkpath(folder_))
        return false;
    staging_ = std::make_unique<QTemporaryDir>(folder_ + QStringLiteral("/.nuca-restore-XXXXXX"));
    return staging_->isValid();
}

bool RestoreFolder::begin(const QString& fileName, quint32 dosTime) {
    if (!staging_ || file_.isOpen())
        return false;
    // Numbered, so a member name never has to be a valid name twice.
    const QString staged = staging_->filePath(QString::number(members_.size()));
    file_.setFileName(staged);
    if (!file_.open(QIODevice::WriteOnly))
        return false;
    // Recorded only once the file is open, so commit never meets a member with no staged file.
    members_.append({staged, fileName});
    time_ = fromDosTime(dosTime);
    return true;
}

bool RestoreFolder::end() {
    // The file is closed even when the flush or time stamp fails.
    const bool finished = finishFile(file_, time_);
    file_.close();
    return finished;
}

bool RestoreFolder::commit() {
    if (!staging_ || file_.isOpen())
        return false;
    QStringList targets;
    for (const Member& m : members_) {
        const QString target = base::resolveInFolder(folder_, m.fileName);
        const QFileInfo info(target);
        // A real folder at a target fails the whole commit before any file moves. A link to a
        // folder passes, since the rename replaces the link itself.
        if (info.isDir() && !info.isSymLink())
            return false;
        targets << target;
    }
    for (qsizetype i = 0; i < members_.size(); ++i) {
        if (!moveIntoPlace(members_.at(i).stagedPath, targets.at(i)))
            return false;
    }
    // Keeps the destructor from removing the folders this restore made.
    committed_ = true;
    return true;
}

}  // namespace archive
