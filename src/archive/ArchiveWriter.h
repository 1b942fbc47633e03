#pragma once

#include "archive/ArchiveFormat.h"
#include "archive/BlockCodec.h"
#include "archive/ReplacingFile.h"
#include "base/Prompter.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace archive {

// Writes an archive: header, members, terminator. Nothing replaces the target (or a volume
// file) before finish() succeeds; a writer destroyed earlier leaves the old files as they were.
class ArchiveWriter {
  public:
    // Told the size of each piece after its block is written.
    using StepFn = std::function<void(qint64 bytes)>;

    // volumeLimit 0: one file. Otherwise the archive is split into volumes of about that size;
    // every volume after the first is announced through the prompter, which may cancel.
    ArchiveWriter(const QString& target, qint64 volumeLimit, base::Prompter& prompter);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    Error begin(const QByteArray& title, qint32 total, qint32 memberCount);

    // Writes one member with the content read from `content` to its end; `*size` is the number
    // of bytes read.
    Error writeMember(const QByteArray& name, quint32 dosTime, QIODevice& content, qint64* size,
                      const StepFn& step = {});

    // Writes the terminator and puts the archive (all its volumes) in place.
    Error finish();

  private:
    bool put(const char* data, qint64 size);
    bool putInt(qint32 value);
    Error openVolume(const QString& path);
    Error nextVolume();

    QString target_;
    qint64 volumeLimit_;
    base::Prompter& prompter_;
    std::vector<std::unique_ptr<ReplacingFile>> volumes_;
    qint64 volumeBytes_ = 0;
    bool volumeHasBlock_ = false;
    BlockCodec codec_;
    QByteArray piece_;
    QByteArray packed_;
};

}  // namespace archive
