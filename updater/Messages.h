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

// The run could not get what it needs from the server.
inline const QString kListingFailed =
    QStringLiteral("无法连接升级服务器或读取其版本列表：没有进行升级。");
inline const QString kAnnouncementNotFetched =
    QStringLiteral("无法从升级服务器下载升级公告：没有进行升级。");
inline const QString kPackageNotFetched =
    QStringLiteral("无法从升级服务器下载升级包：没有进行升级。");
inline const QString kPackageTooLarge = QStringLiteral("升级包超过 512 MB：没有进行升级。");
// A verified package that is not the announced build.
inline QString packageBuildWrong(int build) {
    return QStringLiteral("升级包中没有版本号 %1 的版本文件：没有进行升级。").arg(build);
}
// The window was closed before the files were replaced.
inline const QString kCancelled = QStringLiteral("升级已取消：没有进行升级。");

// The updater's window: caption, heading, and a line per step.
inline const QString kWindowCaption = QStringLiteral("软件升级");
inline const QString kHeading = QStringLiteral("正在升级 Nuvora，请稍候……");
// The heading once the run has ended.
inline const QString kHeadingUpdated = QStringLiteral("升级完成");
inline const QString kHeadingNothingToDo = QStringLiteral("已是最新版本");
inline const QString kHeadingFailed = QStringLiteral("没有进行升级");
inline const QString kStepListing = QStringLiteral("正在连接升级服务器……");
inline const QString kStepAnnouncement = QStringLiteral("正在下载并核对升级公告……");
inline const QString kStepPackage = QStringLiteral("正在下载升级包……");
inline const QString kStepVerifying = QStringLiteral("正在校验升级包……");
inline const QString kStepInstalling = QStringLiteral("正在备份并替换程序文件……");
inline QString updated(int build) {
    return QStringLiteral("已升级到版本 %1，正在重新启动程序……").arg(build);
}
inline const QString kNothingToDo = QStringLiteral("没有更新的版本，正在重新启动程序……");
inline const QString kFailedRestarting = QStringLiteral("升级没有完成，正在重新启动程序……");
// The program could not be started again at the end.
inline QString programNotStarted(const QString& path) {
    return QStringLiteral("无法重新启动程序：%1").arg(path);
}
// Started without the argument the program hands over with.
inline const QString kUsage = QStringLiteral(
    "UpNucaq 由 Nuvora 在升级时启动：UpNucaq UpData [--program 程序文件夹] [--quiet]");

}  // namespace updater::messages
