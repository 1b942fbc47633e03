/*
 * Owns a temporary file in the target's own folder. open, write and commit run in that order.
 * commit flushes, closes and renames the file, and turns off auto-removal only once the rename
 * succeeds.
 */
#include "archive/ReplacingFile.h"

#include "archive/FileInPlace.h"

#include <QFileInfo>

namespace archive {

ReplacingFile::ReplacingFile(const QString& path)
    : path_(path), file_(QFileInfo(path).absolutePath() + QStringLiteral("/.nuca-XXXXXX")) {}

ReplacingFile::~ReplacingFile() = default;

bool ReplacingFile::open() {
    return file_.open();
}

bool ReplacingFile::commit(const QDateTime& modified) {
    const bool finished = finishFile(file_, modified);
    file_.close();
    if (!finished || !moveIntoPlace(file_.fileName(), path_))
        return false;
    file_.setAutoRemove(false);
    return true;
}

}  // namespace archive
