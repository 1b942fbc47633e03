/*
 * Reads an archive as a strict sequence: readHeader once, then nextMember followed by readData for
 * each member, then checkNothingFollows once nextMember gives nullopt; stage_ answers any other
 * order with InvalidArchive. readData reads one length past a member's last block to see what
 * follows. It keeps a member name in pendingName_ for nextMember, or switches to the next volume
 * when the name announces one. The member counters and the volume number are shared state, checked
 * against the header and the volume names.
 */
#include "archive/ArchiveReader.h"

#include "archive/Messages.h"

#include <QtEndian>

#include <algorithm>

namespace archive {

ArchiveReader::ArchiveReader(QIODevice& device, base::Prompter& prompter, VolumeOpener opener)
    : device_(&device), prompter_(prompter), opener_(std::move(opener)) {
    block_.resize(kBlockSize);
    inflated_.resize(kBlockSize);
}

ArchiveReader::~ArchiveReader() = default;

bool ArchiveReader::readExact(char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        // A device may return fewer bytes than asked, so reading loops; 0 (end of data) and -1
        // (error) both count as a short archive.
        const qint64 n = device_->read(data + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

Error ArchiveReader::readInt(qint32* value) {
    char bytes[4];
    if (!readExact(bytes, 4))
        return Error::ReadArchive;
    *value = qFromLittleEndian<qint32>(bytes);
    return Error::None;
}

Error ArchiveReader::readName(QByteArray* name) {
    qint32 length = 0;
    if (Error e = readInt(&length); e != Error::None)
        return e;
    if (length == 0) {
        name->clear();
        stage_ = Stage::End;
        // The end marker is accepted only when the members seen, the file list not counted, equal
        // the header's count: a header of 3 members with 2 before the end is invalid.
        return seenMembers_ == expectedMembers_ ? Error::None : Error::InvalidArchive;
    }
    if (length < 0 || length > kMaxNameLength)
        return Error::InvalidArchive;
    name->resize(length);
    return readExact(name->data(), length) ? Error::None : Error::ReadArchive;
}

Error ArchiveReader::readMarker() {
    char marker[4];
    if (!readExact(marker, 4))
        return Error::ReadArchive;
    return std::equal(marker, marker + 4, kMarker) ? Error::None : Error::InvalidArchive;
}

Error ArchiveReader::readHeader(Header* header) {
    if (stage_ != Stage::Header)
        return Error::InvalidArchive;
    qint32 titleLength = 0;
    if (Error e = readInt(&titleLength); e != Error::None)
        return e;
    if (titleLength < 0 || titleLength > kMaxTitleLength)
        return Error::InvalidArchive;
    header->title.resize(titleLength);
    if (!readExact(header->title.data(), titleLength))
        return Error::ReadArchive;
    if (Error e = readInt(&header->total); e != Error::None)
        return e;
    if (Error e = readInt(&header->memberCount); e != Error::None)
        return e;
    if (header->memberCount < 0)
        return Error::InvalidArchive;
    expectedMembers_ = header->memberCount;
    stage_ = Stage::MemberStart;
    return Error::None;
}

Error ArchiveReader::nextMember(std::optional<Member>* member) {
    member->reset();
    if (stage_ == Stage::End)
        return Error::None;
    if (stage_ != Stage::MemberStart)
        return Error::InvalidArchive;
    QByteArray name;
    // A name already read by readData past the previous member's blocks is used instead of reading
    // another.
    if (pendingName_) {
        name = *pendingName_;
        pendingName_.reset();
    } else {
        if (Error e = readName(&name); e != Error::None || stage_ == Stage::End)
            return e;
    }
    // A volume change belongs inside a member's data.
    if (name.startsWith(kNextDiskName))
        return Error::InvalidArchive;

    Member m;
    m.name = name;
    char stamp[4];
    if (!readExact(stamp, 4))
        return Error::ReadArchive;
    m.dosTime = qFromLittleEndian<quint32>(stamp);
    if (Error e = readMarker(); e != Error::None)
        return e;
    // The file list is not counted; every other member must fit within the header's count, checked
    // as soon as its marker is read.
    if (!m.isFileList() && ++seenMembers_ > expectedMembers_)
        return Error::InvalidArchive;
    *member = m;
    stage_ = Stage::MemberData;
    return Error::None;
}

Error ArchiveReader::readData(const DataFn& write) {
    if (stage_ != Stage::MemberData)
        return Error::InvalidArchive;
    for (;;) {
        qint32 n = 0;
        if (Error e = readInt(&n); e != Error::None)
            return e;
        if (n == 0) {
            // The member's data ends here, or goes on in the next volume.
            QByteArray name;
            // At the end marker readName has already set stage End and checked the count, and
            // returning here makes the following nextMember give nullopt.
            if (Error e = readName(&name); e != Error::None || stage_ == Stage::End)
                return e;
            if (!name.startsWith(kNextDiskName)) {
                pendingName_ = name;
                stage_ = Stage::MemberStart;
                return Error::None;
            }
            if (Error e = nextVolume(name); e != Error::None)
                return e;
            continue;
        }
        // Neither kind of block can be longer than a piece: the writer's buffer is that size.
        if (n > kBlockSize || n < -kBlockSize)
            return Error::InvalidArchive;
        const int stored = n > 0 ? n : -n;
        if (!readExact(block_.data(), stored))
            return Error::ReadArchive;
        if (n > 0) {
            const int size = codec_.inflate(block_.constData(), stored, inflated_.data());
            if (size < 0)
                return Error::Compression;
            if (!write(inflated_.constData(), size))
                return Error::WriteFile;
        } else if (!write(block_.constData(), stored)) {
            return Error::WriteFile;
        }
    }
}

Error ArchiveReader::nextVolume(const QByteArray& name) {
    const QByteArray digits = name.mid(kNextDiskName.size());
    const bool threeDigits =
        digits.size() == 3 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Volumes follow each other; anything else could send the reader round in circles.
    if (!threeDigits || digits.toInt() != volumeNumber_ + 1)
        return Error::InvalidArchive;
    const int number = volumeNumber_ + 1;
    std::unique_ptr<QIODevice> next;
    // Without questions the opener gets one try, and a missing volume means the archive is
    // incomplete.
    if (!askForVolumes_) {
        if (opener_)
            next = opener_(number);
        if (!next)
            return Error::ReadArchive;
    }
    // Each OK tries the opener again; with an empty opener next stays null, so only Cancel leaves
    // the loop.
    while (!next) {
        const base::Prompter::Button answer =
            prompter_.ask(base::Prompter::Icon::Information, QString(),
                          messages::diskQuestion(QString::number(number)),
                          base::Prompter::Ok | base::Prompter::Cancel, base::Prompter::Ok);
        if (answer != base::Prompter::Ok)
            return Error::Cancelled;
        if (opener_)
            next = opener_(number);
    }
    // The new device replaces and destroys any volume opened earlier; the first device belongs to
    // the caller and is not owned here.
    volume_ = std::move(next);
    device_ = volume_.get();
    volumeNumber_ = number;
    return readMarker();
}

Error ArchiveReader::checkNothingFollows() {
    if (stage_ != Stage::End)
        return Error::InvalidArchive;
    char byte = 0;
    // One byte is tried: none left means the archive ended cleanly, any trailing byte makes it
    // invalid, and a read error counts as a short archive.
    const qint64 n = device_->read(&byte, 1);
    if (n < 0)
        return Error::ReadArchive;
    return n == 0 ? Error::None : Error::InvalidArchive;
}

}  // namespace archive
