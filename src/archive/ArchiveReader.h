#pragma once

#include "archive/ArchiveFormat.h"
#include "archive/BlockCodec.h"
#include "base/Prompter.h"

#include <QByteArray>
#include <QIODevice>

#include <functional>
#include <memory>
#include <optional>

namespace archive {

// Reads an archive member by member from a device (a file or bytes in memory). Every length
// read is checked, so a damaged or hostile archive ends in an Error, never in a crash. When the
// archive is split into volumes, the reader asks for the next one and continues there.
class ArchiveReader {
  public:
    // Opens volume `number` of a split archive; null while it is not there.
    using VolumeOpener = std::function<std::unique_ptr<QIODevice>(int number)>;
    // Takes the next piece of a member's data; false when it cannot be stored.
    using DataFn = std::function<bool(const char* data, qsizetype size)>;

    struct Header {
        QByteArray title;
        qint32 total = 0;
        qint32 memberCount = 0;
    };

    struct Member {
        QByteArray name;
        quint32 dosTime = 0;
        bool isFileList() const { return name == kFileListName; }
    };

    // `opener` may be empty: no further volume can be found then (bytes in memory).
    ArchiveReader(QIODevice& device, base::Prompter& prompter, VolumeOpener opener = {});

    // Off: the next volume is opened without a question, and a missing one ends the reading
    // (the archive is incomplete). On by default: the user is asked to insert each volume.
    void setAskForVolumes(bool ask) { askForVolumes_ = ask; }
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    Error readHeader(Header* header);

    // Reads the next member's name, time stamp and marker; nullopt at the end of the archive,
    // where the number of members must match the header.
    Error nextMember(std::optional<Member>* member);

    // Reads the data of the member nextMember returned, across volumes. Must be called before
    // the next nextMember.
    Error readData(const DataFn& write);

    // Once the end of the archive was read: nothing may follow it.
    Error checkNothingFollows();

  private:
    bool readExact(char* data, qint64 size);
    Error readInt(qint32* value);
    // The name that starts a member (or a volume change), its length first; the length is
    // checked here. The length 0 ends the archive: the name is empty, the stage End, and the
    // members seen must be as many as the header said.
    Error readName(QByteArray* name);
    Error readMarker();
    Error nextVolume(const QByteArray& name);

    QIODevice* device_;
    std::unique_ptr<QIODevice> volume_;
    base::Prompter& prompter_;
    VolumeOpener opener_;
    BlockCodec codec_;
    QByteArray block_;
    QByteArray inflated_;

    enum class Stage { Header, MemberStart, MemberData, End };
    Stage stage_ = Stage::Header;
    std::optional<QByteArray> pendingName_;  // read while looking past a member's data
    qint32 expectedMembers_ = 0;
    qint32 seenMembers_ = 0;
    int volumeNumber_ = 0;
    bool askForVolumes_ = true;
};

}  // namespace archive
