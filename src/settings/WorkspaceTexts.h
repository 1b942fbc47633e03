#pragma once

#include "settings/Options.h"
#include "settings/Profile.h"
#include "settings/WorkspaceSettingsFile.h"

#include <QString>

#include <optional>

namespace settings {

// What the main window shows for the settings of the current workspace. An empty text leaves
// the window's text as it is.
struct WorkspaceTexts {
    QString weightAttributePanel;  // status panel 0: " 重量属性: 净重"
    QString peoplePanel;         // status panel 1: " 就餐人数: 1" (summary: " 汇总人数: 3")
    QString saveModePanel;       // status panel 2: set only for a workspace without settings
    QString filePathPanel;       // status panel 3: set only for a workspace without settings
    QString amountColumnTitle;   // "用量(g)"
    QString energyColumnTitle;   // "能量(Kcal)"
    QString energyCaption;       // "能 量 (Kcal)"
    QString energyCaptionTight;  // "能 量(Kcal)"
    MealRatios mealRatioTexts;   // each with " ％" appended
    bool written = false;        // initialiseWorkspace: the settings file was written
};

// The texts of the status panels, made here only. Without a value (an empty attribute, a count of
// 0 or less) the bare caption: " 重量属性:", " 就餐人数:".
QString weightAttributeStatus(const QString& attribute = QString());  // " 重量属性: 毛重"
QString dinersStatus(int diners = 0);                                 // " 就餐人数: 3"
QString summaryPeopleStatus(int people = 0);                          // " 汇总人数: 3"
QString bareSaveModeStatus();                                         // " 保存模式:"
QString bareFilePathStatus();                                         // " 文件路径:"

// Gives workspace n its settings file, copied from the default calculation settings of
// Options.ini, in one write. `shownRatios` are the meal-ratio texts of the result page (without
// " ％"); when not given they are read from Options.ini, where the page takes them from.
// A write that fails is silent (written stays false); the texts are returned either way.
WorkspaceTexts initialiseWorkspace(const Options& options, WorkspaceSettingsFile& workspace, int n,
                                   const std::optional<MealRatios>& shownRatios = std::nullopt);

// The texts for switching to a workspace. Without a settings file only the bare status captions
// are set. A workspace file whose reference method is not set gets the one of Options.ini.
WorkspaceTexts loadWorkspaceTexts(const Options& options, WorkspaceSettingsFile& workspace,
                                  bool summaryTab);

}  // namespace settings
