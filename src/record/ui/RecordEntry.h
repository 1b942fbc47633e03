#pragma once

#include "base/Prompter.h"
#include "foods/ui/FoodPicker.h"
#include "record/DietRecord.h"
#include "record/MenuImport.h"
#include "record/Session.h"
#include "record/ui/DialogRunner.h"
#include "record/ui/EntryHost.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QDialog;
class QKeyEvent;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;

namespace foods {
class FoodPickerPanel;
class QuickListPanel;
}  // namespace foods
namespace nutrition {
class ResultBook;
}

namespace record {

class DishRowsModel;
class FoodRowsModel;
class RecordGridDelegate;
class RecordPopups;
class RecordUndo;

// The widgets of the main window that record entry works with.
struct EntryWidgets {
    QTableView* dishGrid = nullptr;           // "DBGrid_M"
    QTableView* foodGrid = nullptr;           // "DBGrid1"
    QPushButton* entryButton = nullptr;       // "录入配料" / "录入食物"
    QPushButton* quickEntryButton = nullptr;  // "速录配料" / "速录食物"
    QAbstractButton* deleteDishButton = nullptr;
    QAbstractButton* deleteFoodButton = nullptr;
    // The category page: "全部食物", the panel for the group buttons and the total weight.
    QAbstractButton* allFoodsButton = nullptr;
    QWidget* categoryPanel = nullptr;
    QLabel* weightLabel = nullptr;
    nutrition::ResultBook* results = nullptr;
    // "保存" and "保存其他..." of the file menu, offered in the grids' pop-up menus too.
    QAction* save = nullptr;
    QMenu* saveOther = nullptr;
    // Captions of the dish library's categories ("存入菜肴库").
    QStringList dishCategories;
};

// Where the food grid's cursor goes after the rows were read again.
struct FoodCursor {
    qint64 row = -1;  // row id; 0 the empty row; -1: the row it was on
    int column = 0;
};

// Record entry in the main window: binds the dish grid and the food grid to the workspaces and
// DietRecord, so that every edit a user makes in them, with their buttons and pop-up menus, is
// one record operation, after which the grids show the rows again and the result pages the new
// evaluation of the workspace and meal.
//
// Keys, as a typist enters a day: in the food grid a name (pinyin initials "MT", or a part of
// the name) and Enter finds the food, fills the row and goes on to its amount; an amount and
// Enter computes the row and goes on to the next row's amount, or after the last row to the
// empty row at the end, name column. Ctrl+Enter opens the column's button (the food picker in
// the name column, the calculator in the amount column). In the dish grid a name and Enter adds
// or renames the dish and goes on to the food grid; Insert and a double-click add a dish. While
// the food grid has the focus the mouse wheel moves the current row.
class RecordEntry : public QObject {
    Q_OBJECT
  public:
    RecordEntry(Session& session, base::Prompter& prompter, DialogRunner& dialogs, EntryHost& host,
                const EntryWidgets& widgets, QObject* parent = nullptr);
    ~RecordEntry() override;

    // ---- what the window tells ------------------------------------------------------------
    // A workspace is shown (start, tab change): rows, category buttons, titles, evaluation.
    void workspaceShown();
    // The meal, the working mode or the page changed: rows and evaluation again.
    void viewChanged();
    // The category page was chosen: its buttons again.
    void categoryPageShown();
    // The entry box closed (its button, "关闭录入框", Esc).
    void entryBoxClosed();
    // The focus for typing: the grid of the working mode; the empty row gets the editor.
    void focusWorkingGrid();
    // What was typed into a cell and not entered yet - an editor still open, or a cell left
    // a moment ago - is entered now, as Enter would, without moving on: an amount is computed,
    // a food name looked up (one that matches nothing is told and dropped), a dish named. Every
    // command that reads or replaces the record runs this first.
    void commitPendingEdits();

    // ---- evaluation -----------------------------------------------------------------------
    // Evaluates the workspace and meal shown and hands it to the result pages; `checkFoods`
    // also reports foods that left the food table (after a document was opened).
    void evaluate(bool checkFoods = false);
    // Every row of the day computed again (after the calculation settings changed), with a
    // progress bar and one evaluation at the end. Rows whose food left the food table are
    // reported.
    RecomputeAllResult recomputeAll();
    // The rows of other days computed again, which the week save mode gave new settings (no
    // evaluation: the day shown is not among them).
    RecomputeAllResult recomputeOtherDays(const QList<int>& days);

    // The calculation-settings dialog, opened when an amount is entered into a workspace without
    // settings and the user asks for it; true when the settings were confirmed. Unset, the
    // workspace gets the defaults of Options.ini. Either way every row is computed again.
    void setSettingsDialog(std::function<bool()> open) { settingsDialog_ = std::move(open); }
    // A dish name typed in search entry mode (the dish library looks for a dish of that name
    // and copies it into the record); true when it took the name. Unset, or false: the dish is
    // added or renamed as typed.
    void setDishLookup(std::function<bool(qint64 dish, const QString& name)> lookup) {
        dishLookup_ = std::move(lookup);
    }

    // The dish library's commands of the dish grid's menu: "添加整套菜肴" and "存入菜肴库" with a
    // category number. Unset, the items are disabled.
    // With `addDishSet` set, the dish grid's name cells get the button that opens it.
    void setDishCommands(std::function<void()> addDishSet, std::function<void(int)> storeDish);
    const std::function<void()>& addDishSetCommand() const { return addDishSet_; }
    const std::function<void(int)>& storeDishCommand() const { return storeDish_; }

    // ---- commands (buttons, menus) --------------------------------------------------------
    // "添加菜肴名称", double-click or Insert in the dish grid: an empty dish row to name.
    void addDish();
    // "录入配料" / "录入食物": the docked food picker; its button again closes it.
    void toggleFoodPicker();
    // The button of the food name column: the food picker as a window of its own, which fills
    // the current row (or a new one when that row has a food).
    void pickFoodForCurrentRow();
    // "速录配料" / "速录食物": the docked quick-entry lists; their button again closes them.
    void toggleQuickList();
    // The button of the food name column: the quick-entry lists as a window of their own, which
    // fill the current row (or a new one when that row has a food).
    void quickEntryForCurrentRow();
    // The calculator, for the amount of the current row, or ("数值计算器" of the help menu)
    // without a target.
    void openAmountCalculator();
    void openCalculator();
    void deleteCurrentFood(bool ask);
    void deleteCurrentDish();
    void moveCurrentDish(const QString& meal);
    void moveCurrentFood();
    // "修改": the current cell of the food grid; "修改菜名": the current dish's name.
    void editCurrentFoodCell();
    void editCurrentDishName();
    void clearWorkspace();
    // Replaces the foods of the day shown by a menu read elsewhere ("从 Excel 中返回数据"): the
    // settings first (the settings dialog for a workspace without them), then every row checked
    // as record::readMenuRows checks it (any problem: the lines are listed and nothing changes),
    // then the day emptied after the clear question (a day without dishes is not asked about),
    // and the lines entered. False when nothing or not everything was entered.
    bool replaceByMenu(const QList<MenuRow>& rows);
    void resortByMeal();
    // "撤销", "重做": the last edit of the workspace shown taken back or made again, and shown.
    void undo();
    void redo();
    // The record's undo stacks. An edit made outside the grids (a library dish copied in) is
    // pushed there by whoever made it.
    RecordUndo& undoSteps() const { return *undo_; }
    // An edit the grids made, pushed onto its workspace's stack as "录入 馒头".
    void made(const Edit& edit, const QString& what, const QString& name);
    // The name of a food row (or, `dish`, a dish row) for an edit's name; empty when gone.
    QString foodName(qint64 row) const;
    QString dishName(qint64 dish) const;
    // "菜肴录入方式": true = immediate entry.
    void setImmediateDishEntry(bool immediate);

    // ---- state ----------------------------------------------------------------------------
    Session& session() { return session_; }
    // Marks the food rows shown whose amount is implausible.
    void showWarnings();
    DietRecord& record() { return session_.record(); }
    Workspaces& workspaces() { return session_.workspaces(); }
    EntryHost& host() { return host_; }
    const EntryWidgets& widgets() const { return widgets_; }
    FoodRowsModel* foodModel() const { return foodModel_; }
    DishRowsModel* dishModel() const { return dishModel_; }
    RecordGridDelegate* foodDelegate() const { return foodDelegate_; }
    // The docked food picker; nullptr until it was first opened.
    foods::FoodPickerPanel* foodPicker() const;
    // The docked quick-entry lists; nullptr until they were first opened.
    foods::QuickListPanel* quickList() const;
    // The row id of the food grid's current row; 0 for the empty row or none.
    qint64 currentFoodRow() const;
    // The pop-up menus of the grids, built for the current rows.
    QMenu* foodMenu();
    QMenu* dishMenu();

  Q_SIGNALS:
    // The result pages show a new evaluation.
    void evaluated();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The first steps of a docked entry box: pressed again, the box shown closes; otherwise the
    // entry guard runs and the meal it enters into is shown. True when the box may open.
    bool entryBoxMayOpen(const QWidget* box);
    // Shows the box in the entry panel; the food grid's name buttons hide meanwhile.
    void showEntryBox(QWidget* box);
    void reload(FoodCursor food = {});
    void reloadFoods(FoodCursor food = {});
    void showTitles();
    void rebuildCategoryButtons();
    void afterEdit(FoodCursor food = {});
    // After an edit that only rewrote food rows in place (an amount): those rows again, not the
    // whole grid, which keeps typing fast on a long day.
    void afterRowEdit(const Change& change, FoodCursor food);
    void selectFoodCell(qint64 row, int column, bool edit);
    void updateButtons();
    bool entryRowShown() const;

    void foodEntered(const QModelIndex& index, const QString& text);
    void foodCommitted(const QModelIndex& index, const QString& text);
    void dishEllipsis(const QModelIndex& index);
    void foodEllipsis(const QModelIndex& index);
    void dishEntered(const QModelIndex& index, const QString& text);
    void dishCommitted(const QModelIndex& index, const QString& text);
    void dishEscaped(const QModelIndex& index);
    void enterFoodName(qint64 row, const QString& text, bool goOn = true);
    void runPendingEdits();
    void enterAmount(qint64 row, const QString& text, bool advance);
    void enterDishName(qint64 dish, const QString& text, bool goOn);
    void dishRowChanged(const QModelIndex& current);
    // The settings dialog (or the defaults) and every row computed again; false when the
    // dialog was cancelled.
    bool openSettings(FoodCursor food);
    RecomputeAllResult recomputeAllRows(FoodCursor food = {});
    // Runs a recomputation with the progress bar and tells the foods it could not compute.
    RecomputeAllResult withProgress(
        const std::function<RecomputeAllResult(const std::function<void(int, int)>&)>& run);
    // On the category page: the refusal, and back to 选项. False elsewhere.
    bool refuseOnCategoryPage();
    bool foodGridKey(QKeyEvent* key);
    bool dishGridKey(QKeyEvent* key);
    void enterFromPicker(const Edit& edit);
    // The action of a picker or list that enters into the record (enterIntoRecord); a refusal
    // shows the meal it may have chosen.
    foods::PickAction recordAction(std::function<void(const Edit&)> entered,
                                   std::function<qint64()> row = {});
    // Runs a window of its own that enters foods (the food picker, the quick-entry lists): the
    // first food fills the current row when it has none, the others new rows; the cursor ends
    // in the amount of the last. While the window stays open after a food (its keptOpen
    // signal), the food grid shows only the dish the foods go into.
    template <typename Dialog>
    void runEntryWindow(Dialog& dialog, const std::function<void(foods::PickAction)>& setAction);

    Session& session_;
    base::Prompter& prompter_;
    DialogRunner& dialogs_;
    EntryHost& host_;
    EntryWidgets widgets_;
    FoodRowsModel* foodModel_ = nullptr;
    DishRowsModel* dishModel_ = nullptr;
    RecordGridDelegate* foodDelegate_ = nullptr;
    RecordGridDelegate* dishDelegate_ = nullptr;
    RecordPopups* popups_ = nullptr;
    RecordUndo* undo_ = nullptr;
    QPointer<QMenu> menu_;  // the last pop-up menu made; deleted when the next one is made
    QButtonGroup* categoryButtons_ = nullptr;
    QPointer<foods::FoodPickerPanel> picker_;
    QPointer<foods::QuickListPanel> quickList_;
    std::function<bool()> settingsDialog_;
    std::function<bool(qint64, const QString&)> dishLookup_;
    std::function<void()> addDishSet_;
    std::function<void(int)> storeDish_;
    // A cell left without Enter: what it held, entered once its editor has gone.
    struct PendingEdit {
        bool dish = false;  // a dish name, else an amount
        qint64 row = 0;
        QString text;
    };
    QList<PendingEdit> pending_;
    // Set while the grids are filled anew: the current-row signals of the grids are the
    // grids' own then, not the user's.
    bool refreshing_ = false;
};

}  // namespace record
