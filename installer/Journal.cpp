/*
 * Records each change of an installation as a step so that the run can be undone. makePath notes
 * the folders it creates, willWrite moves an existing file into the undo folder before it is
 * replaced, and setValue notes a registry value's old data. rollback undoes the steps newest first
 * and commit forgets them; the destructor rolls back unless one of the two has run.
 */
#include "installer/Journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace installer {

Journal::Journal(QString undoFolder) : undoFolder_(std::move(undoFolder)) {}

Journal::~Journal() {
    if (!done_)
        rollback();
}

bool Journal::makePath(const QString& folder) {
    QStringList missing;
    QString path = QDir::cleanPath(folder);
    // Collects the missing ancestors outermost first, stopping at the root, whose path() is
    // itself; with only /a present, "/a/b/c" gives /a/b, then /a/b/c.
    while (!path.isEmpty() && !QFileInfo(path).exists()) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    for (const QString& m : missing) {
        // Folders made before a failed mkdir stay recorded, so rollback still removes them.
        if (!QDir().mkdir(m))
            return false;
        steps_.append({Step::Folder, m, {}, {}, {}, nullptr});
    }
    // True also when the folder already existed, in which case nothing is recorded.
    return QFileInfo(folder).isDir();
}

bool Journal::willWrite(const QString& path) {
    for (const Step& s : steps_)
        if (s.kind == Step::File && s.path == path)
            return true;  // the first content is kept already
    Step step{Step::File, path, {}, {}, {}, nullptr};
    if (QFileInfo::exists(path)) {
        if (!QDir().mkpath(undoFolder_))
            return false;
        // A name no earlier (perhaps interrupted) run left there.
        for (qsizetype n = steps_.size(); step.saved.isEmpty() || QFileInfo::exists(step.saved);
             ++n)
            step.saved = undoFolder_ + QLatin1Char('/') + QString::number(n);
        // QFile::rename moves, or copies across file systems.
        if (!QFile::rename(path, step.saved))
            return false;
    }
    // A new file is recorded with an empty `saved`, so rollback just deletes it.
    steps_.append(step);
    return true;
}

bool Journal::setValue(platform::Registry& registry, const QString& subkey, const QString& name,
                       const QString& value) {
    // The old value is read before the write, and the step is recorded even if the write fails.
    steps_.append({Step::Value, subkey, {}, name, registry.value(subkey, name), &registry});
    return registry.setValue(subkey, name, value);
}

void Journal::rollback() {
    // Files and values first, so that the folders the run created are empty again.
    for (qsizetype i = steps_.size() - 1; i >= 0; --i) {
        const Step& s = steps_.at(i);
        if (s.kind == Step::File) {
            QFile::remove(s.path);
            if (!s.saved.isEmpty())
                QFile::rename(s.saved, s.path);
        } else if (s.kind == Step::Value) {
            if (s.old)
                s.registry->setValue(s.path, s.name, *s.old);
            else
                s.registry->deleteValue(s.path, s.name);
        }
    }
    QDir(undoFolder_).removeRecursively();
    // rmdir removes only empty folders, newest first, so a folder still holding other files stays.
    for (qsizetype i = steps_.size() - 1; i >= 0; --i) {
        if (steps_.at(i).kind == Step::Folder)
            QDir().rmdir(steps_.at(i).path);
    }
    steps_.clear();
    done_ = true;
}

void Journal::commit() {
    steps_.clear();
    QDir(undoFolder_).removeRecursively();
    done_ = true;
}

}  // namespace installer
