#pragma once

#include <QString>
#include <QStringList>

// Every text app/ shows the user, once, with the box it is shown in.
namespace app::messages {

// ---- start --------------------------------------------------------------------------------------

// Information (OK) before the standard tables are brought up to date: a restart of an upgrade
// begun before, a first upgrade.
inline const QString kUpgradeGoesOn = QStringLiteral("点击[OK]按钮，继续完成本次升级的剩余部分。");
inline const QString kUpgradeStarts = QStringLiteral("基础数据升级，点击[OK]更新数据。");
// Warning (OK) on a screen of 1280 × 600; information (OK) on 640 × 480, where the window is
// laid out as on 800 × 600.
inline const QString kScreenTooSmall =
    QStringLiteral("软件不能在当前显示器的分辨率下正常显示，请设置更换其它分辨率试试。");
inline const QString kScreenVga = QStringLiteral(
    "本软件不宜在640×480的分辨率下使用，最低分辨率为800×600。\n"
    "按下[确定]按钮后会将分辨率暂时改为800×600，软件结束后会自动恢复以前的设置。");

// ---- menus and status bar -------------------------------------------------------------------

// Error box (OK): the help page cannot be shown.
inline const QString kHelpDamaged = QStringLiteral("帮助文件损坏！");
// Warning (OK): the document's folder cannot be opened from the status bar.
inline const QString kPathError = QStringLiteral("路径错误！");
// Information (kFoodDatabaseTitle, OK) from the menu item of the food database.
inline const QString kFoodDatabaseTitle = QStringLiteral("食物成分库");
inline const QString kFoodDatabaseHint = QStringLiteral(
    "食物成分库的编辑窗口从食物录入窗口打开：\n"
    "点击“录入食物”，再点击录入窗口中的[编辑]按钮。");
// Information (kAboutTitle, OK): the about box below the program's title.
inline const QString kAboutTitle = QStringLiteral("关于 Nuvora");
inline QString aboutText(const QString& title, const QString& version, const QString& build) {
    return title +
           QStringLiteral("\n版本 %1（%2）\n膳食记录、营养计算与食谱分析").arg(version, build);
}
// Information (kDataVersionTitle, OK): where the data come from.
inline const QString kDataVersionTitle = QStringLiteral("数据版本");
inline const QString kDataVersion = QStringLiteral(
    "食物成分数据：中国食物成分表 标准版 第6版（2018）及其它公开来源\n"
    "参考摄入量：中国居民膳食营养素参考摄入量（2013版）");

// ---- unsaved work -----------------------------------------------------------------------------

// Questions about changed work, on exit (kExitTitle) and before a document replaces it
// (foods::messages::kOperationTitle), with the choices kSaveChoice, kSaveAllChoice (only where
// several days are asked about), kDiscardChoice and kCancelChoice.
inline const QString kExitTitle = QStringLiteral("退出提示");
inline const QString kWeekChangedQuestion = QStringLiteral("  数据已更改，要保存吗？");
// `day` as in "周三": "三".
inline QString dayChangedQuestion(const QString& day) {
    return QStringLiteral("  周") + day + QStringLiteral("数据已更改，要保存吗？");
}
inline const QString kSaveChoice = QStringLiteral("保存");
inline const QString kSaveAllChoice = QStringLiteral("全部保存");
inline const QString kDiscardChoice = QStringLiteral("不保存");
inline const QString kCancelChoice = QStringLiteral("取消");
// Question (kExitTitle) on exit while an update check runs; the second choice exits.
inline const QString kUpdateRunningQuestion = QStringLiteral("  正在升级验证中，建议稍后再退出。");
inline const QStringList kUpdateRunningChoices = {QStringLiteral("稍后退出"),
                                                  QStringLiteral("继续退出"), kCancelChoice};

}  // namespace app::messages
