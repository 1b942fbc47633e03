#pragma once

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "record/Change.h"
#include "record/DetailRow.h"
#include "record/MasterRow.h"
#include "settings/Options.h"
#include "settings/WorkspaceSettingsFile.h"
#include "settings/WorkspaceTexts.h"
#include "store/Filter.h"
#include "store/Table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace record {

// How the record is shown and entered: dishes with their ingredients, or one list of foods.
enum class WorkingMode { Dish, IngredientList };

// The settings cannot be changed on the summary: shows messages::kNoSettingsOnSummary.
void refuseSettingsOnSummary(base::Prompter& prompter);

// Opens the tables of workspace n of `mode` in Working/, creating what is missing (see
// store::openWorkspaceTables); false after the message of what failed: the folder
// ("文件创建失败！..."), the detail table ("打开文件错误 Error: 00301"), the master ("... 00302").
bool openWorkspaceFiles(const base::ProgramFolder& folder, base::names::Mode mode, int n,
                        store::Table& detail, store::Table& master, base::Prompter& prompter);

// One tab of the workspace tab strip.
struct WorkspaceTab {
    int workspace = 0;
    QString caption;  // " 周日" ... " 周六", "汇总"; label mode: "产品名称"
    QString hint;     // "周日工作区" ... "汇总工作区"
};

// What the window must do after switching to a workspace.
struct SwitchResult {
    // The tables of the workspace are open. False after an open error (its message was shown);
    // the workspace shown before stays current then.
    bool opened = false;
    // The workspace has no dish: show the "选项" page and empty charts, nothing to evaluate.
    bool empty = false;
    // The workspace has dishes: evaluate it (the summary for summaryDays days).
    bool evaluate = false;
    int summaryDays = 0;
    // The workspace had no settings file when it was opened.
    bool settingsMissing = false;
    // ... and Options.ini asks for the settings dialog in that case (`Option`/`WindowsOnOff` = 1).
    // The caller opens it once the workspace is shown.
    // When Options.ini says not to ask, the switch has initialised the settings already.
    bool openSettingsDialog = false;
    // Texts of the status panels and column titles for the workspace's settings.
    settings::WorkspaceTexts texts;
};

struct ResortResult {
    bool ok = false;
    Change change;  // a rewrite: every row before and after, and where each went
};

struct ClearResult {
    bool cleared = false;  // the user said yes and both tables are empty
    // A table could not be emptied; its message was shown and the program must close.
    bool fatal = false;
    Change change;  // a rewrite: every row before, none after
};

struct SummaryResult;
struct SummaryHooks;

// The eight workspaces of the diet record (0 ... 6 the days 周日 ... 周六, 7 the summary) in
// Working/, one open at a time, and what the two grids show of it: the current meal, the working
// mode, the current dish and the category filter. In label mode there is only workspace 0, its
// files carry the prefix Yybq, the meal is always 全日 and the mode always dish mode.
//
// The view is derived from the state: foodRows() and dishRows() are the rows the grids show, in
// table order, under the filters of mode, meal, dish and category. Every state change re-applies
// the filters; clearFilters() shows every row until the next one.
//
// Anyone may read the rows and move the view; only the record's operations write the tables
// (DietRecord, and the documents and the summary, which write whole workspaces), so that every
// edit of a record is one operation that knows what it changed.
class Workspaces {
  public:
    static constexpr int kDayCount = 7;
    static constexpr int kSummary = 7;
    static constexpr int kCount = 8;
    // The category page shows at most this many food groups.
    static constexpr int kMaxCategoryGroups = 16;

    Workspaces(const base::ProgramFolder& folder, settings::Options& options,
               base::names::Mode mode = base::names::Mode::Calculation);
    ~Workspaces();
    Workspaces(const Workspaces&) = delete;
    Workspaces& operator=(const Workspaces&) = delete;

    const base::ProgramFolder& folder() const { return folder_; }
    settings::Options& options() { return options_; }

    // ---- mode -------------------------------------------------------------------------------
    base::names::Mode mode() const { return mode_; }
    bool labelMode() const { return mode_ == base::names::Mode::Label; }
    // Switching between calculation and label mode closes the tables and starts again from
    // workspace 0 (not opened: call openWorkspace or switchTo).
    void setMode(base::names::Mode mode);
    // The tabs of the tab strip: the seven days, and 汇总 while a summary is shown; label mode
    // has the single tab "产品名称".
    QList<WorkspaceTab> tabs(bool withSummary) const;

    // ---- opening ----------------------------------------------------------------------------
    // Opens the tables of day workspace n (creating Working/ and missing tables) and makes it
    // current. Messages: "文件创建失败！请将现有数据存盘，重新运行软件。" when Working/ cannot be
    // made, "打开文件错误 Error: 00301" (detail) / "00302" (master) when a table cannot be
    // opened; then false, and the workspace open before stays current. n = 7 opens the summary.
    bool openWorkspace(int n, base::Prompter& prompter);
    // The summary tables (Nuca7_s.dat and the summary master Nuca7_M.dat), without messages.
    bool openSummaryTables();
    // Closes the tables; nothing is current any more.
    void close();
    bool isOpen() const;

    // The tab change: opens workspace n and sets the view as the tab strip does (see
    // SwitchResult). An empty day in day save mode gets its ask flag (`Dialog` + n = 1). A
    // workspace without settings gets them from Options.ini unless Options.ini asks for the
    // settings dialog; on the summary that dialog is refused with "在汇总时不能进行计算设置".
    SwitchResult switchTo(int n, base::Prompter& prompter);

    // The current workspace, -1 when none is open.
    int current() const { return current_; }
    bool onSummary() const { return current_ == kSummary; }

    // ---- meal, working mode, dish, category -------------------------------------------------
    const QString& meal() const { return meal_; }
    // One of the four meals or 全日. Shows the "选项" page (leaves the category page). Label
    // mode accepts only 全日. False for any other text.
    bool selectMeal(const QString& meal);

    // The mode in effect: the summary is always shown as an ingredient list, label mode always
    // in dish mode.
    WorkingMode workingMode() const;
    // The mode the user chose (stored in Options.ini `MDbBox`/`MDBase`).
    WorkingMode chosenWorkingMode() const { return workingMode_; }
    void setWorkingMode(WorkingMode mode);
    // Stores the chosen mode again (done at exit).
    void storeWorkingMode();

    // The master row whose foods the food grid shows in dish mode; 0 when there is none. Kept
    // among the rows of dishRows(): when it leaves them, the first of them becomes current.
    qint64 currentDish() const { return currentDish_; }
    std::optional<MasterRow> currentDishRow() const;
    // False when the row is not among dishRows().
    bool setCurrentDish(qint64 masterRowid);

    // The category page "分类": the food grid filtered by one food group ("类别").
    bool categoryPage() const { return categoryPage_; }
    // Showing the page selects "全部食物" and 全日; leaving it selects 早餐 (label mode 全日).
    void showCategoryPage(bool on);
    // The group of the pressed category button; empty for "全部食物". Shows the page.
    const QString& categoryFilter() const { return category_; }
    void setCategoryFilter(const QString& group);
    // The food groups of the workspace, in the order of first appearance, at most 16.
    QStringList categoryGroups() const;

    // ---- filters and rows -------------------------------------------------------------------
    // Restores the filters of the current mode, meal, dish and category (after bulk changes).
    void applyFilters();
    // Shows every row of the workspace in both grids until the next applyFilters().
    void clearFilters();
    // The filters the view applies: master "餐别" = meal; detail "餐别" = meal (ingredient list)
    // or "关联" = the current dish's link (dish mode); on the category page "类别" = the group,
    // or every food of the workspace for "全部食物".
    store::Filter masterFilter() const;
    store::Filter detailFilter() const;
    // While a window enters one food after the other ("连续录入"), the food grid shows only the
    // foods of the dish they go into ("关联" = `link`), in either working mode, until
    // widenFoods(). Ended by changing or closing the workspace too.
    void narrowFoodsToDish(const QString& link);
    void widenFoods();
    bool foodsNarrowed() const { return narrowedTo_.has_value(); }

    // The rows the grids show, in table order.
    QList<MasterRow> dishRows() const;
    QList<DetailRow> foodRows() const;
    // The row after `rowid` in foodRows(); 0 when `rowid` is the last of them or not among them.
    qint64 nextFoodRow(qint64 rowid) const;
    // Every row of the workspace, in table order.
    QList<MasterRow> allDishRows() const;
    QList<DetailRow> allFoodRows() const;
    std::optional<DetailRow> foodRow(qint64 rowid) const;
    std::optional<MasterRow> dishRow(qint64 rowid) const;

    // The tables of the current workspace (the summary's on the summary tab), to read.
    const store::Table& detail() const;
    const store::Table& master() const;

    // ---- documents, flags, settings ---------------------------------------------------------
    // The document a workspace was loaded from or saved to; empty when it has none.
    QString documentName(int n) const;
    void setDocumentName(int n, const QString& path);
    // The week document (week save mode).
    const QString& weekDocumentName() const { return weekDocument_; }
    void setWeekDocumentName(const QString& path) { weekDocument_ = path; }

    // The settings file of the current workspace, of workspace n.
    settings::WorkspaceSettingsFile settings() const;
    settings::WorkspaceSettingsFile settings(int n) const;
    // Gives workspaces their settings from Options.ini: in week save mode all seven days (label
    // mode: workspace 0), in day save mode the current workspace. Returns the texts of the
    // current one.
    settings::WorkspaceTexts initialiseSettings();

    // Workspace n holds at least one dish (a day counts only when its detail file exists).
    bool rowsPresent(int n) const;

  private:
    friend class DietRecord;
    friend SummaryResult makeSummary(Workspaces& workspaces, base::Prompter& prompter,
                                     const SummaryHooks& hooks);
    friend bool endSummary(Workspaces& workspaces, base::Prompter& prompter);

    // ---- writing: the record's operations ---------------------------------------------------
    // The tables of the current workspace. Operations that write them mark the workspace
    // changed.
    store::Table& detailTable();
    store::Table& masterTable();
    // The summary tables (workspace 7) whichever workspace is current; open after
    // openSummaryTables().
    store::Table& summaryDetail() { return summary_.detail; }
    store::Table& summaryMaster() { return summary_.master; }
    // Marks the current workspace (or the week, in week save mode) changed in Options.ini.
    void markChanged();
    // After the workspace was written anew: the current dish is the row it became (none when it
    // is gone), the filters again.
    void followRewrite(const QHash<qint64, qint64>& masterMoved);
    // Every row of both tables as a rewrite finds them, into its `before` side and, for a
    // caller that copies them, as read; false after the message of the read that failed.
    bool startRewrite(Rewrite& rewrite, base::Prompter& prompter,
                      QList<store::Row>* masters = nullptr,
                      QList<store::Row>* details = nullptr) const;

    // Rewrites the workspace meal by meal (早餐, 午餐, 晚餐, 加餐; label mode 全日): each dish in
    // table order followed by its foods. Goes through the document tables Temp_/ + prefix +
    // "_M.Dat" / "_S.Dat", which are deleted afterwards. Rows of no known
    // meal, and foods whose link names no dish, are not copied back. Selects 全日, marks the
    // workspace changed. Errors: "主库清空打开失败 [Working\MCY]", "辅库清空打开失败 [Working\CY]"
    // (the workspace is left as it was).
    ResortResult resortByMeal(base::Prompter& prompter);

    // Asks "要清除周三工作区全部食物吗？" (label mode "要清空产品名称列表吗？"), with a second line
    // "（不删除对应的磁盘文件）" when the workspace has a document; on Yes empties both tables,
    // forgets the document and sets the change flag (week save mode `SaveAlter10` = 1, day save
    // mode `SaveAlter` + n = 0). The document file stays on disk.
    ClearResult clear(base::Prompter& prompter);

    struct Pair {
        store::Table detail;
        store::Table master;
    };
    QString workspaceBaseName(int n) const;
    Pair& pair();
    const Pair& pair() const;
    void resetView();
    void keepCurrentDishInView();
    // The dish is among dishRows().
    bool dishShown(qint64 masterRowid) const;
    // Dish mode without a current dish: the food grid shows nothing.
    bool foodsHidden() const;

    base::ProgramFolder folder_;
    settings::Options& options_;
    base::names::Mode mode_;

    Pair day_;      // the current day workspace
    Pair summary_;  // workspace 7
    int current_ = -1;
    int openDay_ = -1;  // the day whose tables day_ holds

    QString meal_;
    WorkingMode workingMode_ = WorkingMode::Dish;
    qint64 currentDish_ = 0;
    bool categoryPage_ = false;
    QString category_;
    bool filtersOn_ = true;
    std::optional<QString> narrowedTo_;

    std::array<QString, kCount> documents_;
    QString weekDocument_;
};

}  // namespace record
