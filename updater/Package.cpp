/*
 * Takes a downloaded update package apart and puts its files into the program folder. readPackage
 * compares the bytes' size and SHA-256 with the announcement, then reads the archive from memory
 * member by member, skips the file list, turns each stored GBK name into a checked relative path
 * and refuses duplicates; only a package read to its end yields files. applyPackage works in two
 * passes: it checks every target and copies every existing file to the backup folder before the
 * first write. It then writes the files in package order, and the first failed write undoes all
 * earlier ones in reverse.
 */
#include "updater/Package.h"

#include "archive/ArchiveFormat.h"
#include "archive/ArchiveReader.h"
#include "archive/ReplacingFile.h"
#include "base/Gbk.h"
#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "updater/Messages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace updater {

namespace {

// The member's path below the program folder; nullopt when it would leave it.
std::optional<QString> insidePath(const QByteArray& stored) {
    // A name whose GBK decoding reports failure is refused.
    bool ok = false;
    QString name = base::fromGbk(stored, &ok);
    if (!ok)
        return std::nullopt;
    // Backslashes become slashes first, so "SdbFile\RyRNI.dat" is checked and returned as
    // "SdbFile/RyRNI.dat".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading slash means an absolute path, and any colon means a drive or similar prefix; both
    // are refused.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':')))
        return std::nullopt;
    const QStringList parts = name.split(QLatin1Char('/'));
    // An empty part catches "a//b" and a trailing slash; "." and ".." parts could step around or
    // out of the folder.
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return std::nullopt;
    return name;
}

bool writeFile(const QString& path, const QByteArray& data, const QDateTime& modified) {
    // Missing parent folders are created first. The result is false when creating the folder,
    // opening, writing or committing fails, and the short-circuit reaches commit only after the
    // whole data was written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    archive::ReplacingFile file(path);
    return file.open() && file.write(data.constData(), data.size()) && file.commit(modified);
}

// Whether `path`'s folder, with links resolved, lies below `root` (a link in the program folder
// must not carry a file out of it).
bool staysBelow(const QString& root, const QString& path) {
    // This is empty when the root does not exist, which makes the result below false.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    QFileInfo folder(QFileInfo(path).absolutePath());
    // The deepest folder of the path that exists.
    while (!folder.exists() && folder.absoluteFilePath() != canonicalRoot &&
           folder.absoluteFilePath().size() > 1)
        folder = QFileInfo(folder.absolutePath());
    // Example: root /opt/nuca and target /opt/nuca/New/Sub/x.dat, with New missing, walk up to
    // /opt/nuca, which equals the root; a link inside the root that points elsewhere resolves
    // outside it and fails.
    const QString canonical = folder.canonicalFilePath();
    // Appending '/' keeps a sibling such as /opt/nuca2 from passing as below /opt/nuca.
    return !canonicalRoot.isEmpty() &&
           (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/')));
}

}  // namespace

ReadPackage readPackage(const QByteArray& bytes, const Announcement& announcement) {
    ReadPackage out;
    // The cheap size check comes before hashing.
    if (bytes.size() != announcement.size) {
        out.problem = messages::kPackageSizeWrong;
        return out;
    }
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != announcement.sha256) {
        out.problem = messages::kPackageHashWrong;
        return out;
    }
    QBuffer device;
    device.setData(bytes);
    if (!device.open(QIODevice::ReadOnly)) {
        out.problem = messages::kPackageDamaged;
        return out;
    }
    base::NonInteractivePrompter quiet;
    archive::ArchiveReader reader(device, quiet);
    archive::ArchiveReader::Header header;
    // A header that cannot be read counts as damage, like every reader error below.
    if (reader.readHeader(&header) != archive::Error::None) {
        out.problem = messages::kPackageDamaged;
        return out;
    }
    QList<PackageFile> files;
    QSet<QString> seen;
    for (;;) {
        std::optional<archive::ArchiveReader::Member> member;
        if (reader.nextMember(&member) != archive::Error::None) {
            out.problem = messages::kPackageDamaged;
            return out;
        }
        // No member is left, so all members have been read.
        if (!member)
            break;
        QByteArray data;
        // Each member's data is read whole into memory, the file list's too, before the file list
        // is skipped.
        if (reader.readData([&data](const char* d, qsizetype n) {
                data.append(d, n);
                return true;
            }) != archive::Error::None) {
            out.problem = messages::kPackageDamaged;
            return out;
        }
        if (member->isFileList())
            continue;
        const std::optional<QString> path = insidePath(member->name);
        if (!path) {
            // The message shows the name decoded from GBK even though insidePath refused it.
            out.problem = messages::memberOutside(base::fromGbk(member->name));
            return out;
        }
        // Paths are compared in lower case, so "Nuca" and "nuca" together count as damage rather
        // than as two files.
        if (seen.contains(path->toLower())) {
            out.problem = messages::kPackageDamaged;
            return out;
        }
        seen.insert(path->toLower());
        files.append({*path, data, archive::fromDosTime(member->dosTime)});
    }
    // Bytes after the last member make the package damaged.
    if (reader.checkNothingFollows() != archive::Error::None) {
        out.problem = messages::kPackageDamaged;
        return out;
    }
    // files is set only here, so a result never has both files and a problem.
    out.files = files;
    return out;
}

Applied applyPackage(const QList<PackageFile>& files, const QString& root, const QString& backup) {
    Applied out;
    struct Done {
        QString target;
        QString saved;  // empty: the file is new
    };
    // Each file whose write has begun, in order, so that takeBack can undo them newest first.
    QList<Done> done;
    const auto takeBack = [&done] {
        for (qsizetype i = done.size() - 1; i >= 0; --i) {
            const Done& d = done.at(i);
            // A file that was new is removed; an old one is rewritten from its backup with the
            // backup's time, which is the original's. Failures while taking back are not reported.
            if (d.saved.isEmpty()) {
                QFile::remove(d.target);
            } else {
                QFile saved(d.saved);
                if (saved.open(QIODevice::ReadOnly))
                    (void)writeFile(d.target, saved.readAll(), QFileInfo(d.saved).lastModified());
            }
        }
    };
    // Every old file is saved before the first one changes.
    QList<Done> plan;
    // First pass: nothing in the program folder has been written yet, so a refusal or a failed
    // backup leaves the folder as it was, though backups already made stay in the backup folder.
    for (const PackageFile& f : files) {
        const QString target = base::resolveBelow(root, f.path);
        if (!staysBelow(root, target)) {
            out.problem = messages::memberOutside(f.path);
            return out;
        }
        Done d{target, QString()};
        if (QFileInfo(target).isFile()) {
            // Under the name the file has in the program folder.
            d.saved = QDir(backup).filePath(QDir(root).relativeFilePath(target));
            QFile old(target);
            if (!old.open(QIODevice::ReadOnly) ||
                !writeFile(d.saved, old.readAll(), QFileInfo(target).lastModified())) {
                out.problem = messages::fileNotBackedUp(f.path);
                return out;
            }
        }
        plan.append(d);
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const PackageFile& f = files.at(i);
        // The file is recorded before the write, so a write that fails midway is undone too.
        done.append(plan.at(i));
        if (!writeFile(plan.at(i).target, f.data, f.modified)) {
            takeBack();
            out.problem = messages::fileNotReplaced(f.path);
            return out;
        }
        // Only files written in full are listed, in package order.
        out.replaced << f.path;
    }
    out.ok = true;
    return out;
}

}  // namespace updater
