#pragma once

#include <QString>

// Texts of the online update, each with where it is shown.
namespace update::messages {

// Caption of the update window.
inline const QString kWindowCaption = QStringLiteral("升级提示");
// Its message panel.
inline const QString kNewVersion = QStringLiteral("发现新版本，可以升级软件");
// Its hint panel.
inline const QString kSaveHint = QStringLiteral("提示：确认当前计算数据已保存、菜肴库已做好备份");
// Its buttons.
inline const QString kUpdateButton = QStringLiteral("升级");
inline const QString kGiveUpButton = QStringLiteral("放弃");
// The updater could not be put in place for the hand-over (warning).
inline const QString kResourceFailed = QStringLiteral("获取资源文件失败");
// A packaged installation: the update button and the settings box 自动升级 are disabled with this
// tooltip, and nuca-cli's check refuses with it.
inline const QString kPackaged = QStringLiteral("本软件由系统的软件包管理器升级，在线升级已关闭");

// nuca-cli update check: no update server set in Options.ini.
inline const QString kNoServer = QStringLiteral("Options.ini 中没有设置升级服务器");
// nuca-cli update check: the server could not be reached or listed.
inline const QString kCheckFailed = QStringLiteral("无法从升级服务器取得版本列表");

}  // namespace update::messages
