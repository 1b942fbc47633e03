/*
 * Builds a throwaway copy of the files a session reads at start in a temporary folder, and runs a
 * Session on that copy. prepare() creates the QTemporaryDir and points copy_ at it. It then copies
 * Options.ini, the SdbFile tree and a user food file named relative to the program folder. start()
 * builds the Session on copy_ and returns false while copy_ is empty. The destructor calls
 * shutDown() only after a successful start(), and releases the session before the temporary folder
 * goes.
 */
#include "record/PrivateSession.h"

#include "base/FileNames.h"
#include "nutrition/Messages.h"
#include "record/Messages.h"
#include "record/Session.h"
#include "settings/Options.h"
#include "store/TableFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace record {

namespace {

// Copies a folder's files and subfolders (the program's small data folders).
bool copyTree(const QString& from, const QString& to) {
    // The target root is made first, so even an empty source leaves an existing folder.
    if (!QDir().mkpath(to))
        return false;
    // Folders are listed as well as files, so empty subfolders are made in the copy too.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        // Each entry keeps its place relative to `from`: from/a/b.dat becomes to/a/b.dat.
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!store::copyFile(path, target)) {
            // The first failed copy stops the walk; files copied before it remain.
            return false;
        }
    }
    return true;
}

store::Status failed(const QString& message) {
    return store::Status::failure(store::ErrorCode::Io, message);
}

}  // namespace

PrivateSession::PrivateSession(const base::ProgramFolder& program, const QString& name)
    : program_(program), name_(name) {}

PrivateSession::~PrivateSession() {
    if (started_)
        session_->shutDown();
    session_.reset();
}

store::Status PrivateSession::prepare() {
    // QTemporaryDir replaces XXXXXX with random characters, so two runs with the same name get
    // separate folders.
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + name_ +
                                           QStringLiteral("-XXXXXX"));
    if (!dir_->isValid())
        return failed(nutrition::messages::kScratchFolderNotCreated);
    // copy_ is set as soon as the folder exists, before any file is copied.
    copy_.emplace(dir_->path());
    const base::ProgramFolder& copy = *copy_;
    const QString options = program_.path(base::names::kOptionsIni);
    // A missing Options.ini is not an error; only a failed copy of an existing one is.
    if (QFileInfo(options).isFile() &&
        !store::copyFile(options, copy.path(base::names::kOptionsIni)))
        return failed(messages::kOptionsNotCopied);
    const QString sdb = program_.path(base::names::kSdbFile);
    if (QFileInfo(sdb).isDir() && !copyTree(sdb, copy.path(base::names::kSdbFile)))
        return failed(messages::kSdbFileNotCopied);
    // A user food file named relative to the program folder is read from the copy.
    const QString userFile = settings::Options(program_).userFoodFile();
    // Only a relative name of an existing file is copied, and a failed copy is ignored; an
    // absolute name is not copied.
    if (!userFile.isEmpty() && QFileInfo(userFile).isRelative() &&
        QFileInfo(program_.path(userFile)).isFile()) {
        QDir().mkpath(QFileInfo(copy.path(userFile)).absolutePath());
        (void)store::copyFile(program_.path(userFile), copy.path(userFile));
    }
    // The folder is made even when nothing was copied into it.
    QDir().mkpath(copy.path(base::names::kUserFile));
    return store::Status();
}

bool PrivateSession::start(const QByteArray& standardArchive, base::Prompter& prompter) {
    if (!copy_)
        return false;
    session_ = std::make_unique<Session>(*copy_);
    // Kept so the destructor knows whether shutDown() is due.
    started_ = session_->start(standardArchive, prompter);
    return started_;
}

}  // namespace record
