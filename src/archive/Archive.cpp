/*
 * Packs files into an archive through ArchiveWriter and reads archives through ArchiveReader to
 * restore, verify or list them. Packing checks the title and collects the members, skipping the
 * target and repeated files and refusing names that clash after case folding. It then writes an
 * optional file list first and each file after it. Reading runs readArchive over the header and
 * the members, allowing the file list only first, checking names and feeding a MemberTarget.
 * FolderTarget puts files in place only on commit; NoTarget keeps nothing. Each public function
 * reports its error through the prompter and returns a bool or an optional.
 */
#include "archive/Archive.h"

#include "archive/ArchiveFormat.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"
#include "archive/RestoreFolder.h"
#include "base/Gbk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <limits>
#include <memory>
#include <optional>

namespace archive {

namespace {

// Errors whose text is empty produce no message.
void report(base::Prompter& prompter, Error error) {
    const QString text = errorText(error);
    if (!text.isEmpty())
        prompter.tell(base::Prompter::Icon::Error, QString(), text);
}

// ---- packing -----------------------------------------------------------------------------

struct PackItem {
    // The absolute path the member's data is read from.
    QString path;
    // The stored member name produced by storedName.
    QByteArray name;
    quint32 dosTime = 0;
    qint64 size = 0;
};

Error packFiles(const QList<Source>& files, const QString& target, const PackOptions& options,
                base::Prompter& prompter, const ProgressFn& progress) {
    // The title must be encodable in GBK and no longer than kMaxTitleLength bytes.
    const std::optional<QByteArray> title = base::encodeGbk(options.title);
    if (!title || title->size() > kMaxTitleLength)
        return Error::WriteArchive;

    const QFileInfo targetInfo(target);
    const QString targetPath = targetInfo.absoluteFilePath();
    const QString targetCanonical = targetInfo.canonicalFilePath();  // empty while it is new

    QList<PackItem> items;
    QSet<QString> taken;
    QSet<QString> fileNames;  // case-folded: each member must restore to a file of its own
    for (const Source& source : files) {
        const QFileInfo info(source.path);
        if (!info.isFile())
            return Error::ReadFile;
        const QString key = info.canonicalFilePath();
        // The absolute path catches a target that does not exist yet, whose canonical path is
        // still empty.
        if (key == targetCanonical || info.absoluteFilePath() == targetPath)
            continue;
        // The same file reached twice, for example through a symbolic link, is packed only once.
        if (taken.contains(key))
            continue;
        taken.insert(key);
        // A name is accepted only if restore would also accept it, so every archive written can be
        // restored.
        const std::optional<QByteArray> name = storedName(source.name);
        if (!name)
            return Error::WriteArchive;
        const std::optional<QString> fileName = restoredFileName(*name);
        if (!fileName)
            return Error::WriteArchive;
        // For example, "a.txt" and "A.TXT" restore to the same file and are refused.
        if (fileNames.contains(fileName->toCaseFolded()))
            return Error::DuplicateMember;
        fileNames.insert(fileName->toCaseFolded());
        // A fixed time, when set, replaces each file's modification time.
        const QDateTime time = options.fixedTime ? *options.fixedTime : info.lastModified();
        items.append({info.absoluteFilePath(), *name, toDosTime(time), info.size()});
    }

    // An archive of no member and no file list would be nothing but zeros.
    if (items.isEmpty() && !options.fileList)
        return Error::NothingToPack;

    QList<FileListEntry> entries;
    // For example, files of 100 and 250 bytes with a 60-byte list give 410.
    qint64 total = 0;
    for (const PackItem& item : items) {
        entries.append({item.name, item.dosTime, item.size});
        total += item.size;
    }
    const QByteArray listText = options.fileList ? fileListText(entries) : QByteArray();
    total += listText.size();
    // The header has 32 bits for the total.
    if (total > std::numeric_limits<qint32>::max())
        return Error::WriteArchive;

    ArchiveWriter writer(target, options.volumeLimit, prompter);
    // The member count excludes the file list; readFileList requires the list to have exactly this
    // many entries.
    if (Error e = writer.begin(*title, qint32(total), qint32(items.size())); e != Error::None) {
        return e;
    }
    qint64 done = 0;
    // done accumulates across all members, so progress is reported against the single total.
    const ArchiveWriter::StepFn step = [&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, total);
    };
    qint64 written = 0;
    // The file list goes first, where readArchive requires it.
    if (options.fileList) {
        QBuffer buffer;
        buffer.setData(listText);
        buffer.open(QIODevice::ReadOnly);
        const QDateTime now = options.fixedTime ? *options.fixedTime : QDateTime::currentDateTime();
        if (Error e = writer.writeMember(kFileListName, toDosTime(now), buffer, &written, step);
            e != Error::None) {
            return e;
        }
    }
    for (const PackItem& item : items) {
        QFile file(item.path);
        if (!file.open(QIODevice::ReadOnly))
            return Error::ReadFile;
        // writeMember stores the number of bytes it copied in written, which is checked against
        // the size recorded earlier.
        if (Error e = writer.writeMember(item.name, item.dosTime, file, &written, step);
            e != Error::None) {
            return e;
        }
        // A file that changed while it was packed would contradict the file list and the total.
        if (written != item.size)
            return Error::ReadFile;
    }
    // Nothing is finished if any member above failed; those paths return before reaching this.
    return writer.finish();
}

// ---- reading -----------------------------------------------------------------------------

// Where the members of an archive being read go.
class MemberTarget {
  public:
    // Called in this order: prepare once, then begin, write as often as needed and end for each
    // member, then commit once at the end.
    virtual ~MemberTarget() = default;
    virtual bool prepare() = 0;
    virtual bool begin(const QString& fileName, quint32 dosTime) = 0;
    virtual bool write(const char* data, qsizetype size) = 0;
    virtual bool end() = 0;
    // Called once the whole archive was read without fault.
    virtual bool commit() = 0;
};

// Files in a folder, put in place only when the whole archive was read.
class FolderTarget : public MemberTarget {
  public:
    // Passes each call to RestoreFolder, which places the files only when commit is called.
    explicit FolderTarget(const QString& folder) : folder_(folder) {}

    bool prepare() override { return folder_.prepare(); }
    bool begin(const QString& fileName, quint32 dosTime) override {
        return folder_.begin(fileName, dosTime);
    }
    bool write(const char* data, qsizetype size) override { return folder_.write(data, size); }
    bool end() override { return folder_.end(); }
    bool commit() override { return folder_.commit(); }

  private:
    RestoreFolder folder_;
};

// Keeps nothing: reading alone checks the archive.
class NoTarget : public MemberTarget {
  public:
    // Every step succeeds, so only the reader's own checks can fail.
    bool prepare() override { return true; }
    bool begin(const QString&, quint32) override { return true; }
    bool write(const char*, qsizetype) override { return true; }
    bool end() override { return true; }
    bool commit() override { return true; }
};

// What reading the whole archive found besides the members' data.
struct Contents {
    QByteArray title;
    QByteArray fileListText;
    QList<FileListEntry> fileList;  // empty without a file list
};

// Reads the file list member just met; it must parse and name every member.
Error readFileList(ArchiveReader& reader, qint32 memberCount, QByteArray* text,
                   QList<FileListEntry>* entries) {
    // Set when the text would pass kMaxFileListLength; returning false from the callback stops the
    // read.
    bool tooLong = false;
    const Error e = reader.readData([&](const char* data, qsizetype size) {
        if (text->size() + size > kMaxFileListLength) {
            tooLong = true;
            return false;
        }
        text->append(data, size);
        return true;
    });
    // Checked before e, so a list that is too long always reports InvalidArchive.
    if (tooLong)
        return Error::InvalidArchive;
    if (e != Error::None)
        return e;
    const std::optional<QList<FileListEntry>> parsed = parseFileList(*text);
    // The list must parse and hold as many entries as the header counts members.
    if (!parsed || parsed->size() != memberCount)
        return Error::InvalidArchive;
    *entries = *parsed;
    return Error::None;
}

// Reads the archive to its end, every block inflated and every name checked, handing the
// members to `target`; the target commits only when nothing was wrong.
Error readArchive(ArchiveReader& reader, MemberTarget& target, const ProgressFn& progress,
                  Contents* contents) {
    ArchiveReader::Header header;
    if (Error e = reader.readHeader(&header); e != Error::None)
        return e;
    contents->title = header.title;
    // The target is prepared only after a valid header, so an unreadable archive touches no
    // folder.
    if (!target.prepare())
        return Error::WriteFile;
    const qint64 total = header.total;
    qint64 done = 0;
    bool first = true;
    bool hasFileList = false;
    QSet<QString> fileNames;  // case-folded: each member must restore to a file of its own
    // first is true only on the first pass through the loop.
    for (;; first = false) {
        std::optional<ArchiveReader::Member> member;
        if (Error e = reader.nextMember(&member); e != Error::None)
            return e;
        if (!member)
            break;
        if (member->isFileList()) {
            // Written once, before the members.
            if (!first)
                return Error::InvalidArchive;
            hasFileList = true;
            if (Error e = readFileList(reader, header.memberCount, &contents->fileListText,
                                       &contents->fileList);
                e != Error::None) {
                return e;
            }
            // The list's bytes count towards progress, matching the packer's total, which includes
            // them.
            done += contents->fileListText.size();
            if (progress)
                progress(done, total);
            continue;
        }
        // Names are checked with the same rules as when packing, and duplicates are refused after
        // case folding.
        const std::optional<QString> fileName = restoredFileName(member->name);
        if (!fileName)
            return Error::InvalidArchive;
        const QString key = fileName->toCaseFolded();
        if (fileNames.contains(key))
            return Error::DuplicateMember;
        fileNames.insert(key);
        if (!target.begin(*fileName, member->dosTime))
            return Error::WriteFile;
        // A failed write stops the read of this member.
        const Error e = reader.readData([&](const char* data, qsizetype size) {
            if (!target.write(data, size))
                return false;
            done += size;
            if (progress)
                progress(done, total);
            return true;
        });
        if (e != Error::None)
            return e;
        if (!target.end())
            return Error::WriteFile;
    }
    // Data after the last member makes the archive invalid.
    if (Error e = reader.checkNothingFollows(); e != Error::None)
        return e;
    // Nothing the writer makes is this empty; a run of zero bytes would read as such.
    if (fileNames.isEmpty() && !hasFileList)
        return Error::InvalidArchive;
    // An earlier return never reaches commit, so a faulty archive leaves nothing restored.
    return target.commit() ? Error::None : Error::WriteFile;
}

// Volume n of an archive file, its name looked up ignoring case.
ArchiveReader::VolumeOpener volumesOf(const QString& archivePath) {
    // The path is captured by value. Volume n is returned as an open file, or nullptr when it is
    // missing or cannot be opened.
    return [archivePath](int number) -> std::unique_ptr<QIODevice> {
        const QFileInfo wanted(volumePath(archivePath, number));
        const QString path = base::resolveInFolder(wanted.absolutePath(), wanted.fileName());
        if (!QFileInfo(path).isFile())
            return nullptr;
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        return file;
    };
}

// Opens an existing archive file; false without a message when it does not exist.
bool openArchive(QFile& file, base::Prompter& prompter) {
    // A missing archive returns false without a message; a folder or an unreadable file is
    // reported.
    if (!QFileInfo::exists(file.fileName()))
        return false;
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly)) {
        report(prompter, Error::OpenArchive);
        return false;
    }
    return true;
}

// When the caller passes no contents, a local one is used. report is called with every result and
// says nothing where errorText is empty.
bool restoreFrom(QIODevice& device, const ArchiveReader::VolumeOpener& opener, MemberTarget& target,
                 base::Prompter& prompter, const ProgressFn& progress,
                 Contents* contents = nullptr) {
    ArchiveReader reader(device, prompter, opener);
    Contents read;
    const Error e = readArchive(reader, target, progress, contents ? contents : &read);
    report(prompter, e);
    return e == Error::None;
}

// The lines are the list text split at CR LF. For example, "a\r\nb\r\n" splits into three lines;
// with two entries, the last, empty line is dropped.
Listing listingOf(const Contents& contents) {
    Listing listing;
    listing.title = base::fromGbk(contents.title);
    if (!contents.fileList.isEmpty()) {
        listing.lines = base::fromGbk(contents.fileListText).split(QStringLiteral("\r\n"));
        if (listing.lines.size() > contents.fileList.size())
            listing.lines.removeLast();  // final CR LF
    }
    for (const FileListEntry& entry : contents.fileList) {
        listing.entries.append({base::fromGbk(entry.name), entry.dosTime, entry.size});
    }
    return listing;
}

std::optional<Listing> listFrom(QIODevice& device, const ArchiveReader::VolumeOpener& opener,
                                base::Prompter& prompter) {
    // A listing is no reason to ask for disks: the volumes are read where they are.
    ArchiveReader reader(device, prompter, opener);
    // Volumes are not asked for here; volumes that cannot be found make the listing fail.
    reader.setAskForVolumes(false);
    NoTarget target;
    Contents contents;
    if (Error e = readArchive(reader, target, {}, &contents); e != Error::None) {
        report(prompter, e);
        return std::nullopt;
    }
    return listingOf(contents);
}

}  // namespace

// A path inside the program folder is stored under its relative name; when relativeName gives an
// empty name, the bare file name is stored.
Source sourceIn(const base::ProgramFolder& folder, const QString& path) {
    const QFileInfo info(path);
    const QString relative = folder.relativeName(info.absoluteFilePath());
    return {path, relative.isEmpty() ? info.fileName() : relative};
}

bool pack(const QList<Source>& files, const QString& target, const PackOptions& options,
          base::Prompter& prompter, const ProgressFn& progress) {
    // Every outcome is reported, and true is returned only for Error::None.
    const Error e = packFiles(files, target, options, prompter, progress);
    report(prompter, e);
    return e == Error::None;
}

bool restore(const QString& archivePath, const QString& targetDir, base::Prompter& prompter,
             const ProgressFn& progress) {
    QFile file(archivePath);
    if (!openArchive(file, prompter))
        return false;
    FolderTarget target(targetDir);
    // Later volumes are opened next to the archive, their names looked up ignoring case.
    return restoreFrom(file, volumesOf(archivePath), target, prompter, progress);
}

std::optional<Listing> restoreListed(const QString& archivePath, const QString& targetDir,
                                     base::Prompter& prompter) {
    QFile file(archivePath);
    if (!openArchive(file, prompter))
        return std::nullopt;
    FolderTarget target(targetDir);
    Contents contents;
    // The files are restored and the listing is built from the same read.
    if (!restoreFrom(file, volumesOf(archivePath), target, prompter, {}, &contents))
        return std::nullopt;
    return listingOf(contents);
}

bool restore(const QByteArray& data, const QString& targetDir, base::Prompter& prompter,
             const ProgressFn& progress) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    FolderTarget target(targetDir);
    // An archive held in memory has no opener for later volumes.
    return restoreFrom(buffer, {}, target, prompter, progress);
}

bool verify(const QByteArray& data, base::Prompter& prompter) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    NoTarget target;
    // Reads and checks everything without writing a file.
    return restoreFrom(buffer, {}, target, prompter, {});
}

std::optional<Listing> list(const QString& archivePath, base::Prompter& prompter) {
    QFile file(archivePath);
    if (!openArchive(file, prompter))
        return std::nullopt;
    // Lists an archive file, opening its later volumes next to it.
    return listFrom(file, volumesOf(archivePath), prompter);
}

std::optional<Listing> list(const QByteArray& data, base::Prompter& prompter) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // Lists an archive held in memory, with no opener for later volumes.
    return listFrom(buffer, {}, prompter);
}

}  // namespace archive
