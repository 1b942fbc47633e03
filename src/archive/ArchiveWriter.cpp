/*
 * Writes an archive into one ReplacingFile per volume, so no target file is replaced until finish
 * commits them all. The call order is begin, then writeMember for each member, then finish. begin
 * writes the header: title length, title, total and member count. Each member is its name, a DOS
 * time stamp and kMarker, then length-prefixed blocks, then a zero. When a volume limit is set,
 * writeMember calls nextVolume between blocks. volumeBytes_ and volumeHasBlock_ describe only the
 * open volume and are reset each time openVolume opens one.
 */
#include "archive/ArchiveWriter.h"

#include "archive/Messages.h"

#include <QtEndian>

namespace archive {

ArchiveWriter::ArchiveWriter(const QString& target, qint64 volumeLimit, base::Prompter& prompter)
    : target_(target), volumeLimit_(volumeLimit), prompter_(prompter) {
    piece_.resize(kBlockSize);
}

ArchiveWriter::~ArchiveWriter() = default;

// Fails while no volume is open, that is before begin or after finish. Only bytes written to the
// current volume are counted, and writeMember compares that count with the limit.
bool ArchiveWriter::put(const char* data, qint64 size) {
    if (volumes_.empty())
        return false;
    if (!volumes_.back()->write(data, size))
        return false;
    volumeBytes_ += size;
    return true;
}

bool ArchiveWriter::putInt(qint32 value) {
    char bytes[4];
    // Every integer field is stored little-endian, whatever the host's byte order.
    qToLittleEndian(value, bytes);
    return put(bytes, 4);
}

Error ArchiveWriter::openVolume(const QString& path) {
    auto file = std::make_unique<ReplacingFile>(path);
    if (!file->open())
        return Error::WriteArchive;
    volumes_.push_back(std::move(file));
    volumeBytes_ = 0;
    volumeHasBlock_ = false;
    return Error::None;
}

Error ArchiveWriter::begin(const QByteArray& title, qint32 total, qint32 memberCount) {
    if (!volumes_.empty())
        return Error::WriteArchive;
    if (Error e = openVolume(target_); e != Error::None)
        return e;
    const bool ok = putInt(qint32(title.size())) && put(title.constData(), title.size()) &&
                    putInt(total) && putInt(memberCount);
    return ok ? Error::None : Error::WriteArchive;
}

Error ArchiveWriter::nextVolume() {
    // Counts the volumes already open. Right after begin only the target is open, so the first
    // switch uses number 1 and digits "001".
    const int number = int(volumes_.size());
    if (number > kMaxVolume)
        return Error::WriteArchive;
    const QString digits = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    const QByteArray name = kNextDiskName + digits.toLatin1();
    // Before leaving the full volume, a zero length is written where a block would start, followed
    // by the next volume's name.
    if (!putInt(0) || !putInt(qint32(name.size())) || !put(name.constData(), name.size())) {
        return Error::WriteArchive;
    }
    const base::Prompter::Button answer =
        prompter_.ask(base::Prompter::Icon::Information, QString(), messages::diskQuestion(digits),
                      base::Prompter::Ok | base::Prompter::Cancel, base::Prompter::Ok);
    // Any answer but Ok cancels. The volumes opened so far are never committed, so their temporary
    // files go away with the writer.
    if (answer != base::Prompter::Ok)
        return Error::Cancelled;
    if (Error e = openVolume(volumePath(target_, number)); e != Error::None)
        return e;
    // Each new volume opens with the marker, and the marker counts toward that volume's bytes.
    return put(kMarker, 4) ? Error::None : Error::WriteArchive;
}

Error ArchiveWriter::writeMember(const QByteArray& name, quint32 dosTime, QIODevice& content,
                                 qint64* size, const StepFn& step) {
    *size = 0;
    char stamp[4];
    qToLittleEndian(dosTime, stamp);
    if (!putInt(qint32(name.size())) || !put(name.constData(), name.size()) || !put(stamp, 4) ||
        !put(kMarker, 4)) {
        return Error::WriteArchive;
    }
    for (;;) {
        // Fill a whole piece: a device may hand out less than asked for.
        qint64 filled = 0;
        while (filled < kBlockSize) {
            const qint64 n = content.read(piece_.data() + filled, kBlockSize - filled);
            if (n < 0)
                return Error::ReadFile;
            // End of the device; a short piece can therefore only be the member's last.
            if (n == 0)
                break;
            filled += n;
        }
        // Empty content, or a member whose size is a multiple of the block size reaching its end,
        // writes no further block.
        if (filled == 0)
            break;
        // The volume is full enough and the member has more data: go on in the next volume.
        // Each volume takes at least one block, so even a tiny limit gets the archive written.
        if (volumeLimit_ > 0 && volumeHasBlock_ && volumeBytes_ >= volumeLimit_ - kVolumeReserve) {
            if (Error e = nextVolume(); e != Error::None)
                return e;
        }
        const int pieceSize = int(filled);
        bool ok = false;
        // The sign of the length tells the block kinds apart. For example, a 16384-byte piece that
        // deflates to 5000 bytes is written as 5000 and those bytes. A piece whose stream does not
        // fit is written as -16384 and the piece itself.
        switch (codec_.compress(piece_.constData(), pieceSize, &packed_)) {
            case BlockCodec::Packed::Compressed:
                ok = putInt(qint32(packed_.size())) && put(packed_.constData(), packed_.size());
                break;
            case BlockCodec::Packed::Raw:
                ok = putInt(-pieceSize) && put(piece_.constData(), pieceSize);
                break;
            case BlockCodec::Packed::Failed:
                return Error::Compression;
        }
        if (!ok)
            return Error::WriteArchive;
        volumeHasBlock_ = true;
        *size += pieceSize;
        if (step)
            step(pieceSize);
        // A short fill ends the member without another read. A full last piece takes one more
        // pass, which reads 0 and leaves at the empty check.
        if (filled < kBlockSize)
            break;
    }
    // A zero where the next block length would be ends the member.
    return putInt(0) ? Error::None : Error::WriteArchive;
}

Error ArchiveWriter::finish() {
    // This zero follows the last member's own closing zero and ends the archive.
    if (!putInt(0))
        return Error::WriteArchive;
    // The first volume last: should a commit fail, the old archive is still there.
    for (auto it = volumes_.rbegin(); it != volumes_.rend(); ++it) {
        if (!(*it)->commit())
            return Error::WriteArchive;
    }
    // Committed files are dropped, so later puts fail.
    volumes_.clear();
    return Error::None;
}

}  // namespace archive
