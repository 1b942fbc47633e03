#pragma once

#include <QString>

// The updater's texts for the user, each once.
namespace updater::messages {

// An announcement that cannot be taken.
inline const QString kAnnouncementIncomplete =
    QStringLiteral("升级公告不完整：须有 package、size、sha256 和 signature 四项。");
inline QString announcementLine(int line) {
    return QStringLiteral("升级公告第 %1 行无法识别。").arg(line);
}
inline const QString kPackageNameUnsafe = QStringLiteral("升级公告中的升级包名称无效。");
inline const QString kNoPublicKey = QStringLiteral("没有设置用于核对升级公告的公钥（PublicKey）。");
inline const QString kSignatureInvalid =
    QStringLiteral("升级公告的签名无法核对，可能已被篡改：没有进行升级。");
// A package that does not match its announcement.
inline const QString kPackageSizeWrong = QStringLiteral("升级包大小与公告不符：没有进行升级。");
inline const QString kPackageHashWrong = QStringLiteral("升级包校验值与公告不符：没有进行升级。");
inline const QString kPackageDamaged = QStringLiteral("升级包已损坏：没有进行升级。");
inline QString memberOutside(const QString& name) {
    return QStringLiteral("升级包中的文件“%1”不在程序文件夹内：没有进行升级。").arg(name);
}
// Replacing the files failed; what was replaced is back as it was.
inline QString fileNotReplaced(const QString& path) {
    return QStringLiteral("无法替换文件：%1。已恢复原来的文件。").arg(path);
}
inline QString fileNotBackedUp(const QString& path) {
    return QStringLiteral("无法备份文件：%1。没有进行升级。").arg(path);
}

}  // namespace updater::messages
