#pragma once

#include "base/ProgramFolder.h"
#include "base/Prompter.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Pack, restore and list archives (documents, dish library files, the user food file, the
// standard food data). The operations show their own error boxes through the prompter and then
// return failure; callers add their own message where they have one.
namespace archive {

// One file to pack: where it is, and the name it gets in the archive, a path relative to the
// program folder ("Temp_\\Nuca_M.dat"). Names are stored with backslashes, ASCII letters in
// lower case, in GBK.
struct Source {
    QString path;
    QString name;
};

// The source for a file: its name relative to the program folder when it lies below it,
// otherwise its bare file name. Never an absolute path of this machine.
Source sourceIn(const base::ProgramFolder& folder, const QString& path);

struct PackOptions {
    QString title;
    bool fileList = true;
    // 0: one file. Otherwise volumes of at most about this many bytes (archive.001, ...); each
    // new volume is asked for through the prompter. The header (in the first volume), its total
    // and the file list describe whole files, whichever volumes their blocks are in.
    qint64 volumeLimit = 0;
    // When set, the time stamp of every member and of the file list, for archives that must
    // come out byte for byte the same (the shipped data).
    std::optional<QDateTime> fixedTime;
};

// Bytes of member data done so far, of the total; called between blocks.
using ProgressFn = std::function<void(qint64 done, qint64 total)>;

// Packs the files into `target`, the file list first. Each file is taken once and the archive
// itself never; two files that would restore to the same file name (ignoring case) are refused.
// The target is replaced only when the archive is complete. Without the file list there must be
// at least one file.
bool pack(const QList<Source>& files, const QString& target, const PackOptions& options,
          base::Prompter& prompter, const ProgressFn& progress = {});

// Restores every member into `targetDir` (created when missing) under its bare file name,
// overwriting a file of that name in any case, with its time stamp. The whole archive is read
// before any file of the target folder changes: an archive that is truncated, damaged, or has
// two members of the same name (ignoring case) fails and leaves the folder as it was. A missing
// archive fails without a message.
bool restore(const QString& archivePath, const QString& targetDir, base::Prompter& prompter,
             const ProgressFn& progress = {});
// The same from bytes in memory (an archive carried as a resource); such an archive cannot
// continue in another volume.
bool restore(const QByteArray& data, const QString& targetDir, base::Prompter& prompter,
             const ProgressFn& progress = {});

// Reads the whole archive as restore would, inflating every block and checking every name,
// but writes nothing.
bool verify(const QByteArray& data, base::Prompter& prompter);

struct ListEntry {
    QString name;
    quint32 dosTime = 0;
    qint64 size = 0;
};

struct Listing {
    QString title;
    QStringList lines;         // the file list as stored, one line per member
    QList<ListEntry> entries;  // the same lines, parsed
};

// The title and, when the archive starts with a file list, its lines. The whole archive is read
// and checked as restore would (the volumes of a split archive are read where they are, without
// a question), so a listing never vouches for an archive that cannot be restored. Nullopt when
// the archive cannot be listed: silently when it does not exist, otherwise after an error box.
std::optional<Listing> list(const QString& archivePath, base::Prompter& prompter);
std::optional<Listing> list(const QByteArray& data, base::Prompter& prompter);

// restore() that also gives the listing of the archive, read on the way (list() would read the
// whole archive again). Nullopt when the restore failed.
std::optional<Listing> restoreListed(const QString& archivePath, const QString& targetDir,
                                     base::Prompter& prompter);

}  // namespace archive
