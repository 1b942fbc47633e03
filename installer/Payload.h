#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace installer {

// The payload: every file of the installation as one member of an archive of our format,
// appended to the setup program (or standing alone), followed by a trailer that says where the
// archive lies and holds its SHA-256:
//   [head: the setup program] [archive] ["NUCAQPL1"][offset: 8 bytes LE][size: 8 bytes LE][SHA-256]
struct PayloadSource {
    QString path;      // the file to carry
    QString resource;  // its member name
};

// Writes `head` (when not empty) and then the archive of `files` to `output`, replaced only when
// complete; the output is executable. False with a reason in `error`.
bool writePayload(const QString& head, const QList<PayloadSource>& files, const QString& output,
                  QString* error);

// Where the files of an installation come from: the payload carried by the setup program, or
// the files of an installed program folder as its map lists them.
class InstallSource {
  public:
    // Takes one piece of a member's data; false stops the reading.
    using DataFn = std::function<bool(const char* data, qsizetype size)>;
    // Called for each member with a function that reads its data (call it at most once; a
    // member whose data is not read is skipped). False stops the reading.
    using MemberFn = std::function<bool(const QString& resource,
                                        const std::function<bool(const DataFn&)>& read)>;

    virtual ~InstallSource() = default;
    // Every member can be read as it was made.
    virtual bool verify() const = 0;
    // Reads the members in their order. False when a member cannot be read or `take` stopped.
    virtual bool forEach(const MemberFn& take) const = 0;
};

class Payload : public InstallSource {
  public:
    // The payload at the end of `path`; nullopt when the file has none.
    static std::optional<Payload> open(const QString& path);

    // The archive's bytes hash to the SHA-256 of the trailer.
    bool verify() const override;
    // Reads the members in archive order. False when the archive cannot be read or `take`
    // stopped.
    bool forEach(const MemberFn& take) const override;
    // One member's whole data (for the small ones: the map, the settings); nullopt when missing.
    std::optional<QByteArray> member(const QString& resource) const;
    // The sum of the members' sizes, as the archive header says.
    qint64 archiveSize() const { return size_; }

  private:
    QString path_;
    qint64 offset_ = 0;
    qint64 size_ = 0;
    QByteArray sha256_;
};

}  // namespace installer
