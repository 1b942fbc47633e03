#pragma once

#include "app/CloseSequence.h"
#include "base/Prompter.h"
#include "foods/ui/FoodEditorHost.h"
#include "platform/FileAssociation.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "record/ui/DialogRunner.h"
#include "record/ui/EntryHost.h"
#include "settings/WorkspaceTexts.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace dishes {
class DishEntryActions;
class DishLibrary;
class DishLibraryEditor;
}  // namespace dishes
namespace nutrition {
class ResultBook;
}
namespace record {
class RecordEntry;
}
namespace reports {
class PrintDialog;
class PrintOutput;
}  // namespace reports
namespace update {
class UpdateControl;
}

namespace app {

class HelpWindow;
class SettingsActions;
class SummaryActions;
class DocumentActions;
class MainMenus;
class StatusPanel;

// The services of the system the main window uses; tests give their own.
struct Services {
    base::Prompter* prompter = nullptr;
    platform::Registry* registry = nullptr;
    platform::FileAssociation* association = nullptr;
    platform::Shell* shell = nullptr;
    const platform::Screen* screen = nullptr;
    // Runs the modal dialogs of record entry; unset, they run with exec().
    record::DialogRunner* dialogs = nullptr;
    // The printer and the print preview; unset, the system's.
    reports::PrintOutput* printOutput = nullptr;
};

// What later parts of the program plug into the frame. Unset hooks mean the function is not
// there yet: no document is opened, "保存" saves nothing (and so keeps the program open).
struct FrameHooks {
    // Opens a document into the day shown (command line, or handed over by a second start).
    std::function<bool(const QString& path)> openDocument;
    SaveHooks save;
};

// The main window "Nuca30": toolbar menus, the result area (page book "Notebook_SHow" with the
// tab strip "tTabSet_Show"), the splitter, the workspace area (day tabs, the 选项/分类 page
// control, the dish grid "DBGrid_M", the food grid "DBGrid1", the entry panel) and the status
// bar with five panels. It runs the start-up and the close of the program. Record entry
// (record::RecordEntry) fills the grids and the result pages (nutrition::ResultBook).
class MainWindow : public QMainWindow, public record::EntryHost, public foods::FoodEditorHost {
    Q_OBJECT
  public:
    static constexpr int kWorkspaces = 8;
    static constexpr int kSummary = 7;
    static constexpr int kEntryPanelHeight = 256;
    static constexpr int kResultHeightWithEntryBox = 210;
    // The result area while the print dialog is open.
    static constexpr int kPrintResultHeight = 350;

    MainWindow(record::Session& session, const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    enum class StartResult { Run, Quit };
    // The program's start-up: prepares the data (Session::start), registers the file type, opens
    // workspace 0, sets the working mode, meal and window geometry. Quit when the program
    // cannot go on; its message was shown. `commandLineDocument` is opened when the window is
    // first shown.
    //
    // The working food table is not needed for the first frame and is built after it: in a step
    // queued by the window's first paint, or, should a key, a click or a document come first,
    // right before it is handled. Input typed before is neither lost nor read against a table
    // that is not there yet.
    StartResult start(const QString& commandLineDocument = QString());
    // Builds what the start left for after the first frame (at once when it comes earlier);
    // false when the foods cannot be loaded, after the message: the program then ends.
    bool finishStart();
    bool startFinished() const { return started_ && !finishPending_; }
    // The window closed with a restart pending ("88"): whoever started the program starts it
    // again once this run has ended (main() does, after giving up the single-instance guard).
    bool restartRequested() const { return restartRequested_; }
    // The working grid took the focus once, half a second after the window was first shown.
    bool firstFocusTaken() const { return firstFocusTaken_; }

    void setHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    FrameHooks& hooks() { return hooks_; }
    record::Session& session() { return session_; }
    MainMenus& menus() { return *menus_; }
    // The online update: the check timer, the 升级 button and the hand-over to the updater.
    update::UpdateControl& updateControl() { return *updateControl_; }
    SummaryActions& summaryActions() { return *summaryActions_; }
    // The one dish library of the run, shared by the dish library editor, the dish pickers and
    // "当前菜肴存入菜肴库", so that none of them works on a copy the others do not see. Made on
    // first use (it needs the working food table); not opened: the user of it opens it.
    dishes::DishLibrary& dishLibrary();
    // "成品菜肴库": the dish library editor on the run's dish library, opened (or brought to the
    // front) as a window of its own; nullptr while it is not open.
    void openDishLibraryEditor();
    // The nutrient query window on one of its pages (0 ... 7); one window, raised when open.
    void openQuery(int page);
    // The open query window; nullptr while none is open.
    QWidget* queryWindow() const;
    dishes::DishLibraryEditor* dishLibraryEditor() const;
    // "打印" / "打印预览": the print dialog on the current workspace (refused when it has no
    // food rows); the one dialog of the run, nullptr before its first use.
    void openPrintDialog(bool preview);
    // The nutrition information panel of the label-mode product.
    void openNutritionPanel();
    reports::PrintDialog* printDialog() const { return printDialog_; }
    // The food database editor on the working food table, modal; when it closes, every food
    // picker lists the table as it is now. The pickers' "编辑" opens it.
    void openFoodEditor() override;

    // ---- places the record and analysis windows fill ----
    record::RecordEntry& recordEntry() const { return *entry_; }
    nutrition::ResultBook* results() const { return results_; }
    QStackedWidget* resultBook() const { return resultBook_; }
    QTabBar* resultTabs() const { return resultTabs_; }
    QTableView* dishGrid() const { return dishGrid_; }
    QTableView* foodGrid() const { return foodGrid_; }
    // The 分类 page's button area, below its "全部食物" button.
    QWidget* categoryPanel() const { return categoryPanel_; }
    // The entry buttons ("录入配料"/"录入食物", "速录配料"/"速录食物").
    QPushButton* entryButton() const { return entryButton_; }
    QPushButton* quickEntryButton() const { return quickEntryButton_; }
    // "录入菜肴": the docked dish picker.
    QPushButton* dishEntryButton() const { return dishEntryButton_; }
    dishes::DishEntryActions& dishActions() const { return *dishActions_; }
    // The 选项 page's parts that the summary tab hides or shows, and the workspace tabs.
    QWidget* mealButtonBox() const { return mealButtonBox_; }
    QPushButton* summaryButton() const { return summaryButton_; }
    QToolButton* modeButton() const { return modeButton_; }
    QPushButton* endSummaryButton() const { return endSummaryButton_; }
    QTabBar* workspaceTabs() const { return workspaceTabs_; }

    // The docked entry box (food picker, quick list, dish picker): one at a time in the entry
    // panel. While it is open the toolbar, the result tab strip and the status bar are hidden
    // and the result area is 210 pixels high; closing it (also Esc) brings them back.
    void showEntryBox(QWidget* box) override;
    void closeEntryBox() override;
    QWidget* entryBox() const override;
    bool entryBoxOpen() const override;

    // ---- state ----
    int currentWorkspace() const;
    QString currentMeal() const;
    // The working mode in effect (the summary is always a list, label mode always dish mode).
    bool dishMode() const;
    bool labelMode() const { return session_.labelMode(); }
    bool categoryPageActive() const;
    // Full path of workspace n's document without extension; empty when it has none (kept by
    // the record's workspaces).
    QString documentName(int workspace) const;
    void setDocumentName(int workspace, const QString& path);
    QString commandLineDocument() const { return commandLineDocument_; }

    // ---- operations ----
    // The tab change: opens workspace n through the record's workspaces and shows it.
    void switchToWorkspace(int n);
    void selectMeal(const QString& meal);
    // The user's choice of working mode (stored at once).
    void setWorkingMode(bool dishMode);
    // Adds the tab "汇总" (when a summary exists) or removes it.
    void setSummaryTabShown(bool shown);
    bool summaryTabShown() const;

    // Status panels 0 ... 4.
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);
    // Shows the texts of the current workspace's settings (bare captions without settings).
    void refreshStatus() override;
    // Shows the frame of the mode the session is in, after the settings changed it: the tabs
    // "产品名称" and two result tabs without the left panel in the label mode, else the seven
    // days, the left panel and the six result tabs; result page 0 is shown.
    void showMode();
    // " 重量属性:", " 就餐人数:", " 保存模式:", " 文件路径:" (at start and after "新建（清空）").
    void showBareStatus();
    // What a click on status panel 0, 1 or 2 opens (the settings dialogs).
    void setStatusPanelAction(int panel, std::function<void()> action);

    // ---- title ----
    void resetTitle();
    // The summary tab: its document's file name, "n日汇总结果" right after a summary run, or the
    // base title when the summary is empty.
    void showSummaryTitle(const QString& documentPath, int daysJustSummarised, bool empty);
    // After a week document was saved: its file name, " -- " and the base title.
    void showWeekDocumentTitle(const QString& documentPath);

    // "保存一周数据" in day save mode, "保存当日数据" in week save mode.
    void refreshSaveOtherCaption();
    // Brings the window (and its open modal dialog) to the front; opens `documentPath` if any,
    // once no dialog or menu is open and no long loop runs.
    void bringToFront(const QString& documentPath);
    // Documents handed over that wait to be opened.
    const QStringList& handedOverDocuments() const { return handedOver_; }
    // F1 and the 帮助 items: the help page at `topic`; "帮助文件损坏！" when it is missing.
    bool showHelp(const QString& topic);
    HelpWindow* helpWindow() const { return helpWindow_; }

    // ---- what record entry asks of the window ----
    void showRecordView() override;
    QProgressBar* progressBar() override { return progressBar_; }
    void setLongLoopRunning(bool running) override;
    void endProgram() override;

  Q_SIGNALS:
    // After a tab change; `result` says whether to evaluate and how the settings went.
    void workspaceSwitched(int workspace, const record::SwitchResult& result);
    void mealSelected(const QString& meal);
    void workingModeChanged(bool dishMode);
    void categoryPageShown();
    void entryBoxClosed();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildResultArea();
    QWidget* buildWorkspaceArea();
    QWidget* buildOptionsPage();
    void buildStatusBar();
    void buildRecordEntry();
    void buildUpdateControl();
    void connectMenus();
    // The 操作 menu's "撤销 ..." and "重做 ..." for the workspace shown.
    void showUndoSteps();
    void applyLabelMode();
    void showTabs(bool withSummary);
    void showMeal();
    void showWorkingMode();
    void showWorkspaceTexts(const settings::WorkspaceTexts& texts);
    void placeWindow();
    void registerFileType();
    void openDocument(const QString& path);
    void openHandedOver();
    void focusWorkingGrid();
    void statusPanelClicked(int panel);
    bool mayClose();
    void finishRun(bool storeWindow);
    void setResultHeight(int height);
    int resultHeight() const;
    QString documentExtension() const;

    record::Session& session_;
    Services services_;
    std::unique_ptr<record::DialogRunner> ownDialogs_;
    FrameHooks hooks_;
    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<dishes::DishLibrary> dishLibrary_;
    QPointer<QWidget> dishEditor_;
    QPointer<QWidget> queryWindow_;
    std::unique_ptr<reports::PrintOutput> ownPrintOutput_;
    reports::PrintDialog* printDialog_ = nullptr;
    int resultHeightBeforePrint_ = 0;

    record::RecordEntry* entry_ = nullptr;
    dishes::DishEntryActions* dishActions_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* resultArea_ = nullptr;
    nutrition::ResultBook* results_ = nullptr;
    QStackedWidget* resultBook_ = nullptr;
    QTabBar* resultTabs_ = nullptr;
    QTabBar* workspaceTabs_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    QLabel* mealPanel_ = nullptr;
    QButtonGroup* mealButtons_ = nullptr;
    QWidget* mealButtonBox_ = nullptr;
    QPushButton* summaryButton_ = nullptr;
    QToolButton* modeButton_ = nullptr;
    QPushButton* endSummaryButton_ = nullptr;
    QPushButton* entryButton_ = nullptr;
    QPushButton* quickEntryButton_ = nullptr;
    QPushButton* dishEntryButton_ = nullptr;
    QWidget* categoryPanel_ = nullptr;
    QPushButton* allFoodsButton_ = nullptr;
    QLabel* weightLabel_ = nullptr;
    QToolButton* deleteDishButton_ = nullptr;
    QToolButton* deleteFoodButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QWidget* dishBox_ = nullptr;  // the dish grid with its button
    QTableView* dishGrid_ = nullptr;
    QTableView* foodGrid_ = nullptr;
    QWidget* entryPanel_ = nullptr;
    QVBoxLayout* entryLayout_ = nullptr;
    QPointer<QWidget> entryBox_;
    std::array<StatusPanel*, 5> statusPanels_{};
    std::array<std::function<void()>, 3> statusActions_;
    HelpWindow* helpWindow_ = nullptr;
    SettingsActions* settingsActions_ = nullptr;
    SummaryActions* summaryActions_ = nullptr;
    DocumentActions* documentActions_ = nullptr;

    QString commandLineDocument_;
    QStringList handedOver_;
    QTimer* handOverTimer_ = nullptr;
    update::UpdateControl* updateControl_ = nullptr;
    int longLoops_ = 0;
    bool openingDocument_ = false;
    bool shownDishMode_ = true;
    std::optional<bool> modeIconShown_;  // the mode whose picture the mode button shows
    bool started_ = false;
    bool finishPending_ = false;  // the start left work for after the first frame
    bool finishQueued_ = false;
    bool shownOnce_ = false;
    bool finished_ = false;
    bool restartRequested_ = false;
    bool firstFocusTaken_ = false;
    int resultHeight_ = 0;
    int resultHeightBeforeEntryBox_ = 0;
};

}  // namespace app
