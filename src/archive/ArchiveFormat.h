#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The one archive format of the program: documents, dish library files, the user food file and
// the standard food data are all archives of this layout (little-endian, texts in GBK):
//
//   header   i32 title length, title, i32 total, i32 member count
//   member   i32 name length (0 ends the archive), name, u32 DOS date-time, "EC2\0",
//            blocks: i32 n > 0 zlib stream, n < 0 -n raw bytes, n = 0 ends the member
//   end      i32 0
namespace archive {

// Members are compressed in independent pieces of this size.
constexpr int kBlockSize = 16384;
// A volume is closed once it holds this much less than its limit: room for one more block and
// the member that announces the next volume.
constexpr qint64 kVolumeReserve = 16484;
// Guards against nonsense lengths in archives from outside.
constexpr qint32 kMaxTitleLength = 65535;
constexpr qint32 kMaxNameLength = 4096;
constexpr qint64 kMaxFileListLength = 16 * 1024 * 1024;
constexpr int kMaxVolume = 999;

inline constexpr char kMarker[4] = {'E', 'C', '2', '\0'};
inline const QByteArray kFileListName = QByteArrayLiteral("FILE:LIST");
inline const QByteArray kNextDiskName = QByteArrayLiteral("NEXT:DISK");

// What went wrong; each failure has its fixed message (errorText).
enum class Error {
    None,
    ReadFile,         // a file to pack cannot be read
    WriteFile,        // a restored file cannot be written into the target folder
    OpenArchive,      // the archive cannot be opened
    ReadArchive,      // the archive ends too early (truncated, or a volume of it missing)
    WriteArchive,     // the archive cannot be written
    InvalidArchive,   // the content is not this format
    DuplicateMember,  // two members restore to the same file name (ignoring case)
    NothingToPack,    // no member and no file list: such an archive could not be told from zeros
    Compression,      // a block cannot be compressed or inflated
    Cancelled,        // the user cancelled a disk question; no message
};

// The message of an error box (archive/Messages.h); empty for None and Cancelled.
QString errorText(Error error);

// DOS date-time in local time: date in the high 16 bits, seconds in steps of 2. Times before
// 1980 give 1980-01-01 00:00:00, times after 2107 the last stamp of 2107.
quint32 toDosTime(const QDateTime& time);
// Invalid when the stamp holds no real date and time.
QDateTime fromDosTime(quint32 stamp);

// The file of volume `number` (1...999): the archive name with the extension ".001" etc.
QString volumePath(const QString& archivePath, int number);

// The stored form of a member name: '/' becomes '\', ASCII letters are lower-cased (only
// those: lower-casing GBK bytes would change characters), then GBK. Nullopt when the name
// is empty, absolute or has no GBK form.
std::optional<QByteArray> storedName(const QString& name);

// The file name a stored member name restores to: its last component after '\' or '/', decoded
// from GBK. Nullopt for names that cannot be a file in the target folder (empty, "." or "..").
std::optional<QString> restoredFileName(const QByteArray& stored);

// One line of the file list: the stored name, a TAB, the DOS time, "=", the size.
struct FileListEntry {
    QByteArray name;
    quint32 dosTime = 0;
    qint64 size = 0;
};

// The text of the file list: GBK lines separated by CR LF.
QByteArray fileListText(const QList<FileListEntry>& entries);
// Nullopt when a line is not of the form above. A final CR LF is accepted.
std::optional<QList<FileListEntry>> parseFileList(const QByteArray& text);

}  // namespace archive
