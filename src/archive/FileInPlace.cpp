/*
 * Finishes a file written under a temporary name: finishFile flushes it and stamps its time, and
 * moveIntoPlace gives it permissions and renames it over its final name.
 */
#include "archive/FileInPlace.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace archive {

namespace {

// rw-r--r--, given to files with no old file to take permissions from.
constexpr QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

}  // namespace

bool finishFile(QFileDevice& file, const QDateTime& modified) {
    // Buffered data written later would change the time again.
    bool ok = file.flush();
    if (ok && modified.isValid())
        ok = file.setFileTime(modified, QFileDevice::FileModificationTime);
    return ok;
}

bool moveIntoPlace(const QString& written, const QString& target) {
    const QFileInfo old(target);
    // Set before the rename, so the file shows up under its final name with these permissions
    // already in place.
    if (!QFile::setPermissions(written, old.exists() ? old.permissions() : kNewFilePermissions))
        return false;
    std::error_code error;
    // The error_code overload reports failure instead of throwing. The rename replaces an existing
    // target, and a link of that name is itself replaced.
    std::filesystem::rename(QFileInfo(written).filesystemFilePath(), old.filesystemFilePath(),
                            error);
    return !error;
}

}  // namespace archive
