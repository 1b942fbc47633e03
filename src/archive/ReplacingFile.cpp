#include "archive/ReplacingFile.h"

#include <QFileInfo>

#include <filesystem>

namespace archive {

namespace {

constexpr QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

}  // namespace

ReplacingFile::ReplacingFile(const QString& path)
    : path_(path), file_(QFileInfo(path).absolutePath() + QStringLiteral("/.nuca-XXXXXX")) {}

ReplacingFile::~ReplacingFile() = default;

bool ReplacingFile::open() {
    return file_.open();
}

bool ReplacingFile::commit(const QDateTime& modified) {
    // Buffered data written later would change the time again.
    bool ok = file_.flush();
    if (ok && modified.isValid())
        ok = file_.setFileTime(modified, QFileDevice::FileModificationTime);
    const QFileInfo old(path_);
    ok = ok && file_.setPermissions(old.exists() ? old.permissions() : kNewFilePermissions);
    file_.close();
    if (!ok)
        return false;
    std::error_code error;
    std::filesystem::rename(QFileInfo(file_.fileName()).filesystemFilePath(),
                            QFileInfo(path_).filesystemFilePath(), error);
    if (error)
        return false;
    file_.setAutoRemove(false);
    return true;
}

}  // namespace archive
