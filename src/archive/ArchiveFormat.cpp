#include "archive/ArchiveFormat.h"

#include "archive/Messages.h"
#include "base/Gbk.h"

#include <algorithm>

namespace archive {

// None, Cancelled and any value outside the switch fall through to an empty string.
QString errorText(Error error) {
    switch (error) {
        case Error::ReadFile:
            return messages::kFileNotRead;
        case Error::WriteFile:
            return messages::kFileNotWritten;
        case Error::OpenArchive:
            return messages::kArchiveNotOpened;
        case Error::ReadArchive:
            return messages::kArchiveTruncated;
        case Error::WriteArchive:
            return messages::kArchiveNotWritten;
        case Error::InvalidArchive:
            return messages::kInvalidArchive;
        case Error::DuplicateMember:
            return messages::kDuplicateMember;
        case Error::NothingToPack:
            return messages::kNothingToPack;
        case Error::Compression:
            return messages::kCompressionFailed;
        case Error::None:
        case Error::Cancelled:
            break;
    }
    return QString();
}

quint32 toDosTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    // The year field counts from 1980 and cannot go below it, so invalid dates and earlier years
    // clamp to the first stamp.
    if (!date.isValid() || date.year() < 1980)
        return quint32(0x0021) << 16;  // 1980-01-01 00:00
    if (date.year() > 2107)
        return (quint32(0xFF9F) << 16) | 0xBF7D;  // 2107-12-31 23:59:58
    // Example: 2024-03-05 14:30:45 local gives day (44<<9)|(3<<5)|5 = 22629 and time
    // (14<<11)|(30<<5)|22 = 29654; the odd second is lost, so it reads back as 14:30:44.
    const quint32 day = quint32(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
    const quint32 tod =
        quint32((clock.hour() << 11) | (clock.minute() << 5) | (clock.second() / 2));
    return (day << 16) | tod;
}

QDateTime fromDosTime(quint32 stamp) {
    const quint32 day = stamp >> 16;
    const quint32 tod = stamp & 0xFFFF;
    // A month or day of 0, an hour field above 23, a minute field above 59 or a seconds field of
    // 30 or 31 makes the date or time invalid.
    const QDate date(int(day >> 9) + 1980, int((day >> 5) & 0x0F), int(day & 0x1F));
    const QTime clock(int(tod >> 11), int((tod >> 5) & 0x3F), int(tod & 0x1F) * 2);
    if (!date.isValid() || !clock.isValid())
        return QDateTime();
    return QDateTime(date, clock);
}

QString volumePath(const QString& archivePath, int number) {
    // Replace the extension of the file name only, not a dot in a folder name.
    const qsizetype slash = archivePath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = archivePath.lastIndexOf(QLatin1Char('.'));
    // The dot must come after the first character of the file name: "C:/data/menu.arc" with 2
    // gives "C:/data/menu.002", while "C:/data.v1/menu" and "C:/data/.menu" keep the whole path
    // and get ".002" appended.
    const QString stem = dot > slash + 1 ? archivePath.left(dot) : archivePath;
    return stem + QStringLiteral(".%1").arg(number, 3, 10, QLatin1Char('0'));
}

std::optional<QByteArray> storedName(const QString& name) {
    QString text = name;
    // Separators are unified and ASCII letters lower-cased before the absolute-path test, so "/x",
    // "\x" and "C:x" are all refused.
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (QChar& c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    const bool drive = text.size() >= 2 && text.at(1) == QLatin1Char(':') && text.at(0).isLetter();
    if (text.isEmpty() || text.startsWith(QLatin1Char('\\')) || drive)
        return std::nullopt;
    auto bytes = base::encodeGbk(text);
    if (!bytes || bytes->size() > kMaxNameLength)
        return std::nullopt;
    return bytes;
}

std::optional<QString> restoredFileName(const QByteArray& stored) {
    // Decode first: the second byte of a GBK character may be 0x5C, the byte of '\'.
    const QString name = base::fromGbk(stored);
    // With no separator both searches give -1, so cut + 1 is 0 and the whole name is kept;
    // "temp_\\nuca_m.dat" gives "nuca_m.dat", and a name ending in a separator leaves an empty
    // file name that is refused.
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    const QString file = name.mid(cut + 1);
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String("..") ||
        file.contains(QChar(0))) {
        return std::nullopt;
    }
    return file;
}

QByteArray fileListText(const QList<FileListEntry>& entries) {
    QByteArray text;
    for (const FileListEntry& e : entries) {
        if (!text.isEmpty())
            text += "\r\n";
        text += e.name;
        text += '\t';
        text += QByteArray::number(e.dosTime);
        text += '=';
        text += QByteArray::number(e.size);
    }
    return text;
}

namespace {

bool isDecimal(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 19)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace

std::optional<QList<FileListEntry>> parseFileList(const QByteArray& text) {
    QList<FileListEntry> entries;
    if (text.isEmpty())
        return entries;
    QByteArray body = text;
    // Only one final CR LF is dropped; a final bare LF leaves an empty last line, which has no TAB
    // and fails.
    if (body.endsWith("\r\n"))
        body.chop(2);
    const QList<QByteArray> lines = body.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        // Every line but the last ends in CR LF.
        if (i + 1 < lines.size()) {
            if (!line.endsWith('\r'))
                return std::nullopt;
            line.chop(1);
        }
        // Names never hold a TAB, but may hold '='.
        const qsizetype tab = line.lastIndexOf('\t');
        // The last TAB splits the name from the numbers; no TAB at all, or one at position 0 (an
        // empty name), fails.
        if (tab <= 0)
            return std::nullopt;
        const QByteArray rest = line.mid(tab + 1);
        const qsizetype eq = rest.indexOf('=');
        if (eq < 0)
            return std::nullopt;
        const QByteArray time = rest.left(eq);
        const QByteArray size = rest.mid(eq + 1);
        if (!isDecimal(time) || !isDecimal(size))
            return std::nullopt;
        bool timeOk = false;
        bool sizeOk = false;
        FileListEntry e;
        e.name = line.left(tab);
        e.dosTime = time.toUInt(&timeOk);
        e.size = size.toLongLong(&sizeOk);
        if (!timeOk || !sizeOk || e.name.contains('\r'))
            return std::nullopt;
        entries << e;
    }
    return entries;
}

}  // namespace archive
