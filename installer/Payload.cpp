/*
 * Packs a list of files into an archive and appends it, with a trailer, to an optional head
 * program; it can also find that archive again and read it. writePayload builds the archive in a
 * file beside the output. It then streams the head, the archive and a trailer into the output
 * through a save file. The trailer holds the magic, the little-endian offset and size of the
 * archive, and the SHA-256 of its bytes. Payload::open reads the trailer back, verify rehashes the
 * recorded region, and forEach runs the archive reader over that region through Region. member is
 * built on forEach.
 */
#include "installer/Payload.h"

#include "archive/ArchiveFormat.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"
#include "base/Gbk.h"
#include "base/Prompter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtEndian>

namespace installer {

namespace {

const QByteArray kMagic = QByteArrayLiteral("NUCAQPL1");
// The trailer is the 8-byte magic, the 8-byte offset, the 8-byte size and the 32-byte SHA-256
// digest: 56 bytes in all.
constexpr qint64 kTrailerSize = 8 + 8 + 8 + 32;
// Copying and hashing go in pieces of 1 MiB (1048576 bytes).
constexpr qint64 kChunk = 1 << 20;

// The archive reader reads only the region of the payload.
class Region : public QIODevice {
  public:
    // A read-only window of `size` bytes starting at `offset` in `file`. Progress is kept in
    // done_, and each read seeks first, so the window stays right even if the file position moved
    // between reads. It is reported as sequential, so it is read as a stream.
    Region(QFile& file, qint64 offset, qint64 size) : file_(file), offset_(offset), size_(size) {}
    bool isSequential() const override { return true; }

  protected:
    // Returns -1 once the window is used up, and clamps each read to what is left. For example,
    // with size 100, done 90 and max 64, only 10 bytes are read.
    qint64 readData(char* data, qint64 max) override {
        const qint64 left = size_ - done_;
        if (left <= 0)
            return -1;
        if (!file_.seek(offset_ + done_))
            return -1;
        const qint64 n = file_.read(data, qMin(max, left));
        if (n > 0)
            done_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    // The bytes still unread in the window, plus whatever QIODevice itself has buffered.
    qint64 bytesAvailable() const override { return size_ - done_ + QIODevice::bytesAvailable(); }

  private:
    QFile& file_;
    qint64 offset_;
    qint64 size_;
    qint64 done_ = 0;
};

// Copies until `from` reports its end and feeds each piece to `hash` when one is given. An empty
// read before the end, or a short write, fails the whole copy.
bool copyInto(QIODevice& from, QIODevice& to, QCryptographicHash* hash) {
    QByteArray buffer;
    while (!from.atEnd()) {
        buffer = from.read(kChunk);
        if (buffer.isEmpty())
            return false;
        if (hash)
            hash->addData(buffer);
        if (to.write(buffer) != buffer.size())
            return false;
    }
    return true;
}

}  // namespace

bool writePayload(const QString& head, const QList<PayloadSource>& files, const QString& output,
                  QString* error) {
    // Stores the message only when `error` is non-null and always yields false, so each early exit
    // is a single return.
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // The archive first, beside the output; the archive writer replaces its target at the end.
    const QString archivePath = output + QStringLiteral(".arc");
    {
        // The writer gets a prompter that never asks. The block ends the writer's life before the
        // archive file is opened again for reading.
        base::NonInteractivePrompter quiet;
        archive::ArchiveWriter writer(archivePath, 0, quiet);
        qint64 total = 0;
        // The sizes come from disk. The writer's header takes 32-bit counts, so a total above the
        // qint32 maximum is refused rather than truncated.
        for (const PayloadSource& f : files) total += QFileInfo(f.path).size();
        if (total > std::numeric_limits<qint32>::max())
            return fail(QStringLiteral("the payload is too large for one archive"));
        if (writer.begin(QByteArrayLiteral("nucaqSetup"), qint32(total), qint32(files.size())) !=
            archive::Error::None)
            return fail(QStringLiteral("cannot write ") + archivePath);
        // A fixed time stamp: the same files give the same payload.
        const quint32 stamp = archive::toDosTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        for (const PayloadSource& f : files) {
            QFile in(f.path);
            if (!in.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("cannot read ") + f.path);
            qint64 size = 0;
            // Member names are the resource names in Latin-1, lowercased. member() compares names
            // ignoring case, so lookups still match.
            if (writer.writeMember(f.resource.toLatin1().toLower(), stamp, in, &size) !=
                archive::Error::None)
                return fail(QStringLiteral("cannot pack ") + f.path);
        }
        if (writer.finish() != archive::Error::None)
            return fail(QStringLiteral("cannot finish ") + archivePath);
    }
    QFile archiveFile(archivePath);
    if (!archiveFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + archivePath);
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + output);
    if (!head.isEmpty()) {
        QFile in(head);
        if (!in.open(QIODevice::ReadOnly) || !copyInto(in, out, nullptr))
            return fail(QStringLiteral("cannot copy ") + head);
    }
    // Where the archive starts in the output: the head's length, or 0 without a head.
    const qint64 offset = out.pos();
    // Only the archive bytes are hashed, which is the same range that verify() rehashes.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!copyInto(archiveFile, out, &hash))
        return fail(QStringLiteral("cannot copy the archive"));
    QByteArray trailer = kMagic;
    char number[8];
    // Example: a head of 200000 bytes and an archive of 5000 bytes give offset 200000 and size
    // 5000, stored as little-endian 8-byte fields after the magic.
    qToLittleEndian<qint64>(offset, number);
    trailer.append(number, 8);
    qToLittleEndian<qint64>(archiveFile.size(), number);
    trailer.append(number, 8);
    trailer += hash.result();
    // commit() replaces the output only when every byte went through. The temporary archive is
    // removed only after that succeeds.
    if (out.write(trailer) != trailer.size() || !out.commit())
        return fail(QStringLiteral("cannot write ") + output);
    archiveFile.close();
    QFile::remove(archivePath);
    // Adds the execute bits for owner, group and others to the permissions the file already has.
    QFile::setPermissions(output, QFile::permissions(output) | QFileDevice::ExeOwner |
                                      QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return true;
}

// Reads the last 56 bytes. It returns nullopt for a shorter file, a missing magic, or a region
// that is negative, empty, or runs into the trailer. Example: in a 10056-byte file the trailer
// starts at 10000, so offset 200 with size 9800 passes and size 9801 fails.
std::optional<Payload> Payload::open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kTrailerSize)
        return std::nullopt;
    if (!file.seek(file.size() - kTrailerSize))
        return std::nullopt;
    const QByteArray trailer = file.read(kTrailerSize);
    if (trailer.size() != kTrailerSize || !trailer.startsWith(kMagic))
        return std::nullopt;
    Payload p;
    p.path_ = path;
    p.offset_ = qFromLittleEndian<qint64>(trailer.constData() + 8);
    p.size_ = qFromLittleEndian<qint64>(trailer.constData() + 16);
    p.sha256_ = trailer.mid(24);
    if (p.offset_ < 0 || p.size_ <= 0 || p.offset_ + p.size_ > file.size() - kTrailerSize)
        return std::nullopt;
    return p;
}

// Reads exactly size_ bytes from offset_ in chunks. A file cut short gives an empty read and
// false.
bool Payload::verify() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset_))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 left = size_;
    while (left > 0) {
        const QByteArray piece = file.read(qMin(left, kChunk));
        if (piece.isEmpty())
            return false;
        hash.addData(piece);
        left -= piece.size();
    }
    return hash.result() == sha256_;
}

// Reads the header, then asks for members until nextMember yields none, which ends the walk with
// true.
bool Payload::forEach(const MemberFn& take) const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Region region(file, offset_, size_);
    region.open(QIODevice::ReadOnly);
    base::NonInteractivePrompter quiet;
    archive::ArchiveReader reader(region, quiet);
    // The region holds exactly one archive, so asking for further volumes is turned off.
    reader.setAskForVolumes(false);
    archive::ArchiveReader::Header header;
    if (reader.readHeader(&header) != archive::Error::None)
        return false;
    for (;;) {
        std::optional<archive::ArchiveReader::Member> m;
        if (reader.nextMember(&m) != archive::Error::None)
            return false;
        if (!m)
            return true;
        // `read` records whether take used it and whether the read failed. That way a take that
        // returns true cannot hide a failed read.
        bool readFailed = false;
        bool wasRead = false;
        auto read = [&](const DataFn& data) {
            wasRead = true;
            const bool ok = reader.readData(data) == archive::Error::None;
            readFailed = !ok;
            return ok;
        };
        // File-list members are drained with a callback that discards the data and are never shown
        // to take.
        if (m->isFileList()) {
            if (!read([](const char*, qsizetype) { return true; }))
                return false;
            continue;
        }
        if (!take(base::fromGbk(m->name), read) || readFailed)
            return false;
        // When take skipped the data, it is drained here so the reader can reach the next member.
        if (!wasRead && !read([](const char*, qsizetype) { return true; }))
            return false;
    }
}

// A match returns false to stop the walk, so forEach's own false is ignored and `found` tells the
// outcome. A failed read leaves `found` empty.
std::optional<QByteArray> Payload::member(const QString& resource) const {
    std::optional<QByteArray> found;
    forEach([&](const QString& name, const std::function<bool(const DataFn&)>& read) {
        if (name.compare(resource, Qt::CaseInsensitive) != 0)
            return true;
        QByteArray bytes;
        if (!read([&bytes](const char* data, qsizetype size) {
                bytes.append(data, size);
                return true;
            }))
            return false;
        found = bytes;
        return false;  // found: stop reading
    });
    return found;
}

}  // namespace installer
