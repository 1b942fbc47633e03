#pragma once

#include <QString>

// Every text archive/ has for the user, once.
namespace archive::messages {

// Error boxes (OK button) of a pack, restore or list that failed, one per archive::Error
// (errorText); a cancelled disk question has none.
inline const QString kFileNotRead = QStringLiteral("无法读取要打包的文件");
inline const QString kFileNotWritten = QStringLiteral("无法写入从压缩文件中取出的文件");
inline const QString kArchiveNotOpened = QStringLiteral("无法打开压缩文件");
inline const QString kArchiveTruncated = QStringLiteral("压缩文件不完整，无法读取");
inline const QString kArchiveNotWritten = QStringLiteral("无法写入压缩文件");
inline const QString kInvalidArchive = QStringLiteral("压缩文件格式无效");
inline const QString kDuplicateMember = QStringLiteral("压缩文件中有重名的文件");
inline const QString kNothingToPack = QStringLiteral("没有要打包的文件");
inline const QString kCompressionFailed = QStringLiteral("压缩数据错误");

// Information box with OK and Cancel before the next volume of a split archive is written or
// read; `number` as the volume's file name spells it ("002" when writing, "2" when reading).
inline QString diskQuestion(const QString& number) {
    return QStringLiteral("请插入第 %1 张磁盘，然后点击[确定]继续。").arg(number);
}

}  // namespace archive::messages
