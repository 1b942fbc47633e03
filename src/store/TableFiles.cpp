/*
 * Whole-file work on table files: deleting one together with the engine's companion files, copying
 * one by writing a temporary file and renaming it over the target, and importing a file from
 * outside. An import opens the file read-only through Table, matches its layout against the
 * accepted ones, and appends every row to a newly created table inside one transaction.
 */
#include "store/TableFiles.h"

#include "store/Messages.h"
#include "store/TableSchema.h"
#include "store/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <filesystem>

namespace store {

namespace {

// What the engine may leave beside a table file.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

bool removeIfPresent(const QString& path) {
    // True when nothing is at the path or it was removed; a file that exists but cannot be removed
    // gives false.
    return !QFileInfo::exists(path) || QFile::remove(path);
}

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    // canonicalFilePath() is empty for a missing file, so without this check two missing paths
    // would compare equal.
    if (!fa.exists() || !fb.exists())
        return false;
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}

}  // namespace

Status deleteTable(const QString& path) {
    bool ok = removeIfPresent(path);
    // `&& ok` comes last so that every companion is still tried after an earlier removal failed.
    for (const char* suffix : kCompanions) ok = removeIfPresent(path + QLatin1String(suffix)) && ok;
    if (!ok) {
        return Status::failure(ErrorCode::Io, messages::notDeleted(schema::displayName(path)));
    }
    return Status();
}

namespace {

// Copies the open file `in` into `out`; false on a read or write error.
bool copyData(QFile& in, QIODevice& out) {
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(buffer) != buffer.size())
            return false;
    }
    return true;
}

bool removeCompanions(const QString& target) {
    for (const char* suffix : kCompanions) {
        if (!removeIfPresent(target + QLatin1String(suffix)))
            return false;
    }
    return true;
}

// A scratch copy is renamed into place like any other, but not synced to the disk first: it
// does not outlive the run anyway.
bool copyScratch(QFile& in, const QString& target) {
    const QFileInfo old(target);
    // Created in the target's own directory, so the final rename stays on one file system.
    QTemporaryFile out(old.absolutePath() + QStringLiteral("/.nuca-copy-XXXXXX"));
    // On any failure the QTemporaryFile destructor deletes the partial copy, because auto-remove
    // is still on.
    if (!out.open() || !copyData(in, out) || !removeCompanions(target) || !out.flush())
        return false;
    // A new target gets read-write for the owner and read for everyone else; an existing one keeps
    // its permissions.
    const QFileDevice::Permissions permissions =
        old.exists() ? old.permissions()
                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                           QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!out.setPermissions(permissions))
        return false;
    out.close();
    std::error_code error;
    std::filesystem::rename(QFileInfo(out.fileName()).filesystemFilePath(),
                            old.filesystemFilePath(), error);
    if (error)
        return false;
    // Turned off only after the rename succeeded, so every earlier return leaves no temporary file
    // behind.
    out.setAutoRemove(false);
    return true;
}

}  // namespace

bool copyFile(const QString& source, const QString& target, OpenMode mode) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    if (sameFile(source, target))
        return true;
    if (mode == OpenMode::Scratch)
        return copyScratch(in, target);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!copyData(in, out) || !removeCompanions(target)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

Result<Layout> importUntrusted(const QString& source, const QList<Layout>& accepted,
                               const QString& target, OpenMode targetMode) {
    // Checked before anything is opened, since create() below would replace the source file.
    if (sameFile(source, target)) {
        return Status::failure(ErrorCode::Io,
                               messages::copyOntoItself(schema::displayName(source)));
    }
    Table in;
    if (Status s = in.open(source, OpenMode::ReadOnly); !s)
        return s;

    const Layout* match = nullptr;
    // There is no break, so when several accepted layouts match by name and fields, the last one
    // is used.
    for (const Layout& l : accepted) {
        if (l.name() == in.layout().name() && l.fields() == in.layout().fields())
            match = &l;
    }
    if (!match) {
        return Status::failure(
            ErrorCode::WrongLayout,
            messages::otherTable(schema::displayName(source), in.layout().name()));
    }

    // All rows are read into memory and the source is closed before the target exists.
    Result<QList<Row>> rows = in.rows();
    if (!rows)
        return rows.status();
    in.close();

    Table out;
    if (Status s = out.create(target, *match, targetMode); !s)
        return s;
    auto fail = [&](const Status& s) {
        out.close();
        (void)deleteTable(target);
        return s;
    };
    {
        Transaction tx(out);
        if (!tx.status())
            return fail(tx.status());
        for (qsizetype i = 0; i < rows->size(); ++i) {
            // appendByPosition() converts each value to its field or refuses it; the refusal is
            // reported with the one-based row number, so the first row is row 1.
            Result<qint64> appended = out.appendByPosition(rows->at(i).values());
            if (!appended) {
                const Status s = appended.status();
                return fail(Status::failure(
                    s.code(),
                    messages::rowRefused(schema::displayName(source), i + 1, s.message())));
            }
        }
        if (Status s = tx.commit(); !s)
            return fail(s);
    }
    return *match;
}

}  // namespace store
