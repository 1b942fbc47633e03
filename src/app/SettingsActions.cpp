/*
 * Connects the settings menu items, status panels 0 to 2 and record entry's settings request to
 * their dialogs, then shows in the main window whatever those dialogs confirm. Menu actions are
 * matched to kItems by object name; each one first commits pending grid edits and then opens the
 * option dialog on its page. openSettings refuses on the summary workspace, runs the dialog
 * through the DialogRunner and undoes a working mode that was only previewed. After a confirmation
 * it hands the result to showConfirmed, which refreshes the status, the update switch and the save
 * caption, and recomputes rows. The small panel dialogs go through showSmallSetting, whose return
 * value tells openDiners whether the view still needs refreshing.
 */
#include "app/SettingsActions.h"

#include "update/Messages.h"
#include "update/ui/UpdateControl.h"

#include "app/MainMenus.h"
#include "app/MainWindow.h"
#include "nutrition/ui/OptionDialog.h"
#include "nutrition/ui/OptionDinersDialog.h"
#include "nutrition/ui/OptionSaveModeDialog.h"
#include "nutrition/ui/OptionWeightAttributeDialog.h"
#include "record/Meals.h"
#include "record/ui/RecordEntry.h"

#include <QAction>
#include <QStatusBar>

namespace app {

namespace {

// The 设置 menu items and the dialog page each opens.
struct SettingsItem {
    // Compared with QAction::objectName; the names in kItems are distinct, so each action matches
    // at most one entry.
    const char* name;
    // The OptionDialog page passed to showPage.
    int page;
};
// Only actions named here are enabled and connected; every other menu action keeps its state.
constexpr SettingsItem kItems[] = {
    {"N_Settings", nutrition::OptionDialog::CalculationPage},
    {"N_Person", nutrition::OptionDialog::PersonPage},
    {"N_Reference", nutrition::OptionDialog::ReferencePage},
    {"N_System", nutrition::OptionDialog::SystemPage},
};

}  // namespace

SettingsActions::SettingsActions(MainWindow& window, record::Session& session,
                                 base::Prompter& prompter, record::DialogRunner& dialogs)
    : QObject(&window), window_(window), session_(session), prompter_(prompter), dialogs_(dialogs) {
    for (QAction* a : window_.menus().items()) {
        for (const SettingsItem& item : kItems) {
            if (a->objectName() != QLatin1String(item.name))
                continue;
            a->setEnabled(true);
            // The lambda keeps its own copy of the page number.
            const int page = item.page;
            connect(a, &QAction::triggered, this, [this, page] {
                // An amount or name still open in a grid counts before the settings change.
                window_.recordEntry().commitPendingEdits();
                openSettings(page);
            });
        }
    }
    // The panel numbers here match those given to statusAnchor and setStatusText in the dialog
    // handlers.
    window_.setStatusPanelAction(0, [this] { openWeightAttribute(); });
    window_.setStatusPanelAction(1, [this] { openDiners(); });
    window_.setStatusPanelAction(2, [this] { openSaveMode(); });
    // Record entry computes the rows again itself after its dialog.
    window_.recordEntry().setSettingsDialog(
        [this] { return openSettings(nutrition::OptionDialog::CalculationPage, false); });
}

// True means the user has been told and the caller must stop; the check looks only at whether the
// current workspace is the summary.
bool SettingsActions::refusedOnSummary() {
    if (!session_.workspaces().onSummary())
        return false;
    record::refuseSettingsOnSummary(prompter_);
    return true;
}

bool SettingsActions::openSettings(int page, bool recompute) {
    if (refusedOnSummary())
        return false;
    record::Workspaces& workspaces = session_.workspaces();
    // Remembered because workingModeChosen applies a mode to the window while the dialog is still
    // open.
    const bool dishModeBefore = workspaces.chosenWorkingMode() == record::WorkingMode::Dish;
    nutrition::OptionDialog dialog(record::readCalculationSettings(session_),
                                   record::referenceInputs(session_), session_.folders().profile(),
                                   window_.dishMode(), session_.labelMode(), prompter_, &window_);
    // In a packaged build the automatic-update choice is locked and shows the packaged message.
    if (window_.updateControl().packaged())
        dialog.lockAutoUpdate(update::messages::kPackaged);
    // The connection ends when the local dialog is destroyed.
    connect(&dialog, &nutrition::OptionDialog::workingModeChosen, &window_,
            [this](bool dish) { window_.setWorkingMode(dish); });
    dialog.showPage(page);
    // Any result other than Accepted counts as a cancel.
    if (dialogs_.run(dialog) != QDialog::Accepted) {
        // The working mode was tried out only.
        if ((workspaces.chosenWorkingMode() == record::WorkingMode::Dish) != dishModeBefore)
            window_.setWorkingMode(dishModeBefore);
        return false;
    }
    const record::SettingsConfirmation confirmation =
        record::confirmCalculationSettings(session_, dialog.settings(), prompter_);
    // confirmCalculationSettings can still reject the accepted values; the window is then left
    // untouched.
    if (!confirmation.ok)
        return false;
    showConfirmed(confirmation, recompute);
    return true;
}

// The result is ignored; a cancel leaves the new workspace without settings.
void SettingsActions::settingsForNewWorkspace() {
    openSettings(nutrition::OptionDialog::CalculationPage);
}

void SettingsActions::showConfirmed(const record::SettingsConfirmation& confirmation,
                                    bool recompute) {
    // A changed mode redraws the mode display and returns to workspace 0 before the status is
    // refreshed.
    if (confirmation.modeChanged) {
        window_.showMode();
        window_.switchToWorkspace(0);
    }
    window_.refreshStatus();
    window_.updateControl().switchChanged(session_.options().autoUpdate());
    window_.refreshSaveOtherCaption();
    // In the week save mode the other days got the new settings as well: their rows follow
    // before anything reads them (the summary, a save).
    window_.recordEntry().recomputeOtherDays(confirmation.otherDays);
    if (!recompute)
        return;
    // confirmation.recompute decides between a full recompute and a view refresh.
    if (confirmation.recompute)
        recomputeWholeDay();
    else
        // New units in the column titles and the new reference set on the result pages.
        window_.recordEntry().viewChanged();
}

// The whole-day meal is selected first, so recomputeAll covers every row of the workspace.
void SettingsActions::recomputeWholeDay() {
    session_.workspaces().selectMeal(record::kWholeDay);
    window_.recordEntry().recomputeAll();
}

// Looks up the status bar child named "StatusPanel<n>", for example "StatusPanel1" for panel 1;
// without one, the window's bottom-left corner in global coordinates is used.
QPoint SettingsActions::statusAnchor(int panel) const {
    const QWidget* w =
        window_.statusBar()->findChild<QWidget*>(QStringLiteral("StatusPanel%1").arg(panel));
    if (!w)
        return window_.mapToGlobal(QPoint(0, window_.height()));
    return w->mapToGlobal(QPoint(0, 0));
}

void SettingsActions::openWeightAttribute() {
    if (refusedOnSummary())
        return;
    nutrition::OptionWeightAttributeDialog dialog(record::currentWeightAttribute(session_),
                                                  &window_);
    dialog.setAnchor(statusAnchor(0));
    // On a cancel nothing is written and the status text stays as it was.
    if (dialogs_.run(dialog) != QDialog::Accepted)
        return;
    showSmallSetting(0, record::setWeightAttribute(session_, dialog.attribute()));
}

// A result that was not written changes nothing and returns false. Written with recompute set
// recomputes all rows and returns false; written without recompute returns true, so the caller
// knows the view still shows the old state.
bool SettingsActions::showSmallSetting(int panel, const record::SmallSettingResult& r) {
    if (!r.written)
        return false;
    window_.setStatusText(panel, r.statusText);
    window_.recordEntry().recomputeOtherDays(r.otherDays);
    if (r.recompute)
        window_.recordEntry().recomputeAll();
    return !r.recompute;
}

void SettingsActions::openDiners() {
    if (refusedOnSummary())
        return;
    nutrition::OptionDinersDialog dialog(record::currentDiners(session_), &window_);
    dialog.setAnchor(statusAnchor(1));
    // An accepted but unchanged diner count is treated like a cancel.
    if (dialogs_.run(dialog) != QDialog::Accepted || !dialog.changed())
        return;
    // The reference column counts the diners even when no row is computed again.
    if (showSmallSetting(1, record::setDiners(session_, dialog.diners())))
        window_.recordEntry().viewChanged();
}

// Unlike the other panels, this one works on the summary too: it changes only the stored option
// and recomputes nothing.
void SettingsActions::openSaveMode() {
    settings::Options& options = session_.options();
    nutrition::OptionSaveModeDialog dialog(options.storedSaveMode(), !session_.labelMode(),
                                           &window_);
    dialog.setAnchor(statusAnchor(2));
    if (dialogs_.run(dialog) != QDialog::Accepted)
        return;
    const settings::SaveMode mode = dialog.saveMode();
    // Stored before the panel text and caption are updated, so both read the new mode.
    options.setSaveMode(mode);
    window_.setStatusText(2, settings::Options::saveModeText(mode));
    window_.refreshSaveOtherCaption();
}

}  // namespace app
