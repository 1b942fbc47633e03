#pragma once

#include "base/Prompter.h"
#include "record/Session.h"
#include "record/SettingsOperations.h"
#include "record/ui/DialogRunner.h"

#include <QObject>
#include <QPoint>

namespace app {

class MainWindow;

// The calculation settings of the main window: the items of the 设置 menu open the settings
// dialog on their page, a workspace without settings opens it on its first page (when
// Options.ini asks for that), and status panels 0, 1 and 2 open the small dialogs of the weight
// attribute, the diners and the save mode. After a confirm the window shows the new settings:
// the label mode entered or left, the status texts, every row computed again and evaluated.
class SettingsActions : public QObject {
    Q_OBJECT
  public:
    SettingsActions(MainWindow& window, record::Session& session, base::Prompter& prompter,
                    record::DialogRunner& dialogs);

    // The settings dialog on page 0 ... 3 (计算设置, 人员状况, 参考摄入量, 系统设置); refused on
    // the summary. True when it was confirmed. `recompute`: compute the rows again and evaluate
    // afterwards (record entry does it itself when it asked for the dialog).
    bool openSettings(int page, bool recompute = true);
    // A workspace without settings was entered.
    void settingsForNewWorkspace();
    // Status panels 0, 1 and 2.
    void openWeightAttribute();
    void openDiners();
    void openSaveMode();

  private:
    void showConfirmed(const record::SettingsConfirmation& confirmation, bool recompute);
    // A setting of a small dialog: its status panel and the rows it changes computed again.
    // True when it was written and the rows on screen were not computed again.
    bool showSmallSetting(int panel, const record::SmallSettingResult& result);
    // Every row of the workspace again with the new settings, 全日, one evaluation.
    void recomputeWholeDay();
    bool refusedOnSummary();
    // The top left corner of a status panel, where the small dialogs rise from.
    QPoint statusAnchor(int panel) const;

    MainWindow& window_;
    record::Session& session_;
    base::Prompter& prompter_;
    record::DialogRunner& dialogs_;
};

}  // namespace app
