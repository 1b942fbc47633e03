/*
 * Connects the food and dish grids to the diet record. It owns both models and delegates, turns
 * typed names, amounts, picks and commands into DietRecord operations, and pushes each ok edit
 * onto RecordUndo through made. Edits run from a delegate signal to an enter method, then the
 * record, then made, then afterEdit or afterRowEdit, which reload the models, refresh warnings and
 * titles, and evaluate once. Amounts and dish names committed by leaving a cell queue in pending_
 * and run on the next event-loop turn; every command first calls commitPendingEdits. refreshing_
 * holds while models refill, so cursor moves then are not taken as choices.
 */
#include "record/ui/RecordEntry.h"

#include "base/Numbers.h"
#include "base/ui/Keys.h"
#include "foods/ui/FoodPicker.h"
#include "foods/ui/FoodPickerDialog.h"
#include "foods/ui/FoodPickerPanel.h"
#include "foods/ui/QuickListDialog.h"
#include "foods/ui/QuickListPanel.h"
#include "nutrition/RowChecks.h"
#include "nutrition/ui/ResultBook.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/Plausibility.h"
#include "record/SearchList.h"
#include "record/WorkspaceEvaluation.h"
#include "record/ui/CalculatorDialog.h"
#include "record/ui/DishRowsModel.h"
#include "record/ui/FoodMoveDialog.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/PickActions.h"
#include "record/ui/RecordGridDelegate.h"
#include "record/ui/RecordPopups.h"
#include "record/ui/RecordUndo.h"
#include "record/ui/SearchResultDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>

namespace record {

namespace {

constexpr int kName = FoodRowsModel::kNameColumn;
constexpr int kAmount = FoodRowsModel::kAmountColumn;

// Paints a row of a grid again, and nothing else of it: on a long day the whole grid costs more
// than a frame.
void repaintRow(QTableView* grid, int row) {
    // A negative row, such as the previous index when nothing was current before, paints nothing.
    if (row < 0)
        return;
    QWidget* viewport = grid->viewport();
    viewport->update(
        QRect(0, grid->rowViewportPosition(row), viewport->width(), grid->rowHeight(row)));
}

}  // namespace

RecordEntry::RecordEntry(Session& session, base::Prompter& prompter, DialogRunner& dialogs,
                         EntryHost& host, const EntryWidgets& widgets, QObject* parent)
    : QObject(parent),
      session_(session),
      prompter_(prompter),
      dialogs_(dialogs),
      host_(host),
      widgets_(widgets) {
    QTableView* food = widgets_.foodGrid;
    QTableView* dish = widgets_.dishGrid;

    // Both models are children of this object; the grids only use them.
    foodModel_ = new FoodRowsModel(this);
    dishModel_ = new DishRowsModel(this);
    food->setModel(foodModel_);
    dish->setModel(dishModel_);
    // Each delegate is given the role through which its model gives the current row's colour.
    foodDelegate_ = new RecordGridDelegate(FoodRowsModel::kCurrentRole, this);
    // Name and amount cells get the ellipsis button: the name's opens the quick-entry window, the
    // amount's opens the calculator (see foodEllipsis).
    foodDelegate_->setEllipsisColumns({kName, kAmount});
    // The dish grid's button opens the dish library's name list, which comes with the library.
    dishDelegate_ = new RecordGridDelegate(DishRowsModel::kCurrentRole, this);
    food->setItemDelegate(foodDelegate_);
    dish->setItemDelegate(dishDelegate_);

    // For both grids: one cell at a time, Tab leaves the grid instead of moving between cells, and
    // this object filters the grid and its viewport, so eventFilter sees keys, the wheel and
    // double-clicks first.
    for (QTableView* grid : {food, dish}) {
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        grid->setTabKeyNavigation(false);
        grid->verticalHeader()->hide();
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }
    // Any printable key starts editing a food cell, but foodGridKey sees the key first and may
    // refuse it on the category page.
    food->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // A double-click on the dish grid adds a dish; typing renames the current one.
    dish->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The dish grid's one column fills its width; the food grid keeps fixed column widths and
    // scrolls sideways.
    dish->horizontalHeader()->setStretchLastSection(true);
    QHeaderView* heads = food->horizontalHeader();
    heads->setStretchLastSection(false);
    // Each nutrient column is as wide as this title's text plus 12 pixels.
    heads->setDefaultSectionSize(
        food->fontMetrics().horizontalAdvance(QStringLiteral("维生素B12(μg)")) + 12);
    // Wide enough for the longest names of the food table (14 characters).
    heads->resizeSection(kName, food->fontMetrics().horizontalAdvance(
                                    QStringLiteral("鲜牛奶（全脂，辉山鲜博士鲜）")) +
                                    RecordGridDelegate::kButtonWidth + 10);
    // The amount column fits a unit title of this length, with 34 pixels beside the text.
    heads->resizeSection(kAmount,
                         food->fontMetrics().horizontalAdvance(QStringLiteral("用量(kg)")) + 34);

    // Enter in an editor (entered) acts at once; leaving a cell (committed) is queued in pending_
    // and runs after the editor has closed.
    connect(foodDelegate_, &RecordGridDelegate::entered, this, &RecordEntry::foodEntered);
    connect(foodDelegate_, &RecordGridDelegate::committed, this, &RecordEntry::foodCommitted);
    connect(foodDelegate_, &RecordGridDelegate::ellipsisClicked, this, &RecordEntry::foodEllipsis);
    connect(dishDelegate_, &RecordGridDelegate::entered, this, &RecordEntry::dishEntered);
    connect(dishDelegate_, &RecordGridDelegate::ellipsisClicked, this, &RecordEntry::dishEllipsis);
    connect(dishDelegate_, &RecordGridDelegate::committed, this, &RecordEntry::dishCommitted);
    connect(dishDelegate_, &RecordGridDelegate::escaped, this, &RecordEntry::dishEscaped);

    connect(food->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // The current row has its own colour; both rows are painted again.
                if (current.row() != previous.row()) {
                    repaintRow(widgets_.foodGrid, previous.row());
                    repaintRow(widgets_.foodGrid, current.row());
                }
                // Cursor moves made while the models refill skip this update; reloadFoods calls
                // updateButtons once at its end instead.
                if (!refreshing_)
                    updateButtons();
            });
    connect(dish->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (current.row() != previous.row()) {
                    repaintRow(widgets_.dishGrid, previous.row());
                    repaintRow(widgets_.dishGrid, current.row());
                }
                // dishRowChanged makes the chosen dish current and shows its foods.
                dishRowChanged(current);
            });

    popups_ = new RecordPopups(*this);
    undo_ = new RecordUndo(session_.record(), prompter_, this);
    connect(food, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTableView* grid = widgets_.foodGrid;
        const QModelIndex clicked = grid->indexAt(at);
        // A right-click first makes the cell under it current, so the menu acts on that row; a
        // click outside the cells keeps the current cell.
        if (clicked.isValid())
            grid->setCurrentIndex(clicked);
        // foodMenu deletes the previous menu and builds a fresh one for the row now current.
        foodMenu()->popup(grid->viewport()->mapToGlobal(at));
    });
    connect(dish, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTableView* grid = widgets_.dishGrid;
        const QModelIndex clicked = grid->indexAt(at);
        if (clicked.isValid())
            grid->setCurrentIndex(clicked);
        dishMenu()->popup(grid->viewport()->mapToGlobal(at));
    });

    if (widgets_.entryButton) {
        widgets_.entryButton->setEnabled(true);
        connect(widgets_.entryButton, &QPushButton::clicked, this, &RecordEntry::toggleFoodPicker);
    }
    if (widgets_.quickEntryButton) {
        widgets_.quickEntryButton->setToolTip(QStringLiteral("快速录入窗口"));
        widgets_.quickEntryButton->setEnabled(true);
        connect(widgets_.quickEntryButton, &QPushButton::clicked, this,
                &RecordEntry::toggleQuickList);
    }
    if (widgets_.deleteFoodButton) {
        widgets_.deleteFoodButton->setToolTip(QStringLiteral("删除当前光标处的食物"));
        connect(widgets_.deleteFoodButton, &QAbstractButton::clicked, this,
                [this] { deleteCurrentFood(true); });
    }
    if (widgets_.deleteDishButton) {
        widgets_.deleteDishButton->setToolTip(QStringLiteral("删除当前光标处的菜肴"));
        connect(widgets_.deleteDishButton, &QAbstractButton::clicked, this,
                &RecordEntry::deleteCurrentDish);
    }

    categoryButtons_ = new QButtonGroup(this);
    categoryButtons_->setExclusive(true);
    if (widgets_.allFoodsButton) {
        widgets_.allFoodsButton->setCheckable(true);
        // The all-foods button has id 0; the group buttons rebuildCategoryButtons makes take ids 1
        // and up.
        categoryButtons_->addButton(widgets_.allFoodsButton, 0);
    }
    connect(categoryButtons_, &QButtonGroup::idClicked, this, [this](int id) {
        QAbstractButton* b = categoryButtons_->button(id);
        // Id 0, or an id that has no button, clears the filter; otherwise the button's text names
        // the category. The foods reload and evaluate under the new filter.
        workspaces().setCategoryFilter(id == 0 || !b ? QString() : b->text());
        reloadFoods();
        evaluate();
    });

    if (widgets_.results) {
        // Choosing another results page evaluates again, so the page shows figures for the present
        // rows.
        connect(widgets_.results, &nutrition::ResultBook::pageChosen, this, [this] { evaluate(); });
    }
    // The grids show the open workspace from the start, before any command runs.
    reload();
}

RecordEntry::~RecordEntry() {
    // popups_ is deleted by hand here; the models, the delegates, the undo stack and the button
    // group were made with this object as parent.
    delete popups_;
}

foods::FoodPickerPanel* RecordEntry::foodPicker() const {
    return picker_;
}

foods::QuickListPanel* RecordEntry::quickList() const {
    return quickList_;
}

// ---- showing ------------------------------------------------------------------------------------

bool RecordEntry::entryRowShown() const {
    const Workspaces& ws = session_.workspaces();
    // The empty row for a new food appears only on an open day page: not on the summary, which is
    // never edited, and not on the category page.
    return ws.isOpen() && !ws.onSummary() && !ws.categoryPage();
}

qint64 RecordEntry::currentFoodRow() const {
    // The empty entry row gives row id 0.
    return foodModel_->rowIdAt(widgets_.foodGrid->currentIndex().row());
}

void RecordEntry::reload(FoodCursor food) {
    Workspaces& ws = workspaces();
    // The dishes refill first, and the saved current dish is selected again while refreshing_
    // holds, so dishRowChanged does not take that as a new choice; the foods then reload.
    refreshing_ = true;
    dishModel_->setRows(ws.isOpen() ? ws.dishRows() : QList<MasterRow>());
    const int dish = dishModel_->rowOf(ws.currentDish());
    // Dish 0 means no current dish; the grid's cursor is left as the refill put it.
    if (dish >= 0 && ws.currentDish() != 0)
        widgets_.dishGrid->setCurrentIndex(dishModel_->index(dish, 0));
    refreshing_ = false;
    reloadFoods(food);
}

void RecordEntry::reloadFoods(FoodCursor food) {
    Workspaces& ws = workspaces();
    QTableView* grid = widgets_.foodGrid;
    const QModelIndex before = grid->currentIndex();
    if (food.row < 0) {
        // Without a target the cursor stays on the same record row and column; its row id is read
        // before the refill changes the grid rows.
        food.row = before.isValid() ? foodModel_->rowIdAt(before.row()) : -1;
        food.column = before.isValid() ? before.column() : kName;
    }
    refreshing_ = true;
    foodModel_->setDishMode(ws.workingMode() == WorkingMode::Dish);
    // The summary is never edited; the category page refuses editing until 选项 is back.
    foodModel_->setReadOnly(ws.onSummary() || ws.categoryPage());
    foodModel_->setRows(ws.isOpen() ? ws.foodRows() : QList<DetailRow>(), entryRowShown());
    // Warnings and titles follow the new rows and settings before the cursor is placed.
    showWarnings();
    showTitles();
    const int rows = foodModel_->rowCount();
    if (rows > 0) {
        // rowOf gives -1 for an id not on the grid; a target of 0 is the entry row when that row
        // is shown.
        int row = food.row >= 0 ? foodModel_->rowOf(food.row) : -1;
        // A row that is gone leaves the cursor where it stood.
        if (row < 0)
            row = before.isValid() ? qMin(before.row(), rows - 1) : 0;
        // Example: the cursor stood on grid row 5 and the edit left 4 rows, so it lands on row 3
        // in the same column.
        const QModelIndex at = foodModel_->index(row, food.column);
        grid->setCurrentIndex(at);
        grid->scrollTo(at);
    }
    refreshing_ = false;
    // One button update after the refill, because the selection signal skipped it while
    // refreshing_ held.
    updateButtons();
}

void RecordEntry::showTitles() {
    // One read of the settings file for both units; without a file the titles show the defaults.
    const std::optional<settings::Profile> profile = workspaces().settings().readExisting();
    foodModel_->setTitles(
        record().nameColumnCaption(),
        QStringLiteral("用量(") + (profile ? profile->weightUnitName : QStringLiteral("g")) +
            QLatin1Char(')'),
        QStringLiteral("能量(") + (profile ? profile->energyUnitName : QStringLiteral("Kcal")) +
            QLatin1Char(')'));
}

void RecordEntry::updateButtons() {
    const Workspaces& ws = session_.workspaces();
    // Deleting needs an open day page other than the summary and a real row: the entry row (id 0),
    // or no current dish (0), disables the matching button.
    const bool day = ws.isOpen() && !ws.onSummary();
    if (widgets_.deleteFoodButton)
        widgets_.deleteFoodButton->setEnabled(day && currentFoodRow() != 0);
    if (widgets_.deleteDishButton)
        widgets_.deleteDishButton->setEnabled(day && ws.currentDish() != 0);
}

void RecordEntry::rebuildCategoryButtons() {
    QWidget* panel = widgets_.categoryPanel;
    // Without a panel that has a layout to hold the buttons, nothing is built.
    if (!panel || !panel->layout())
        return;
    // Every button except all-foods is removed and deleted. Then one checkable button per group is
    // added, with ids from 1 and names Button_Class1 and up, in group order.
    for (QAbstractButton* b : categoryButtons_->buttons()) {
        if (b == widgets_.allFoodsButton)
            continue;
        categoryButtons_->removeButton(b);
        delete b;
    }
    const Workspaces& ws = session_.workspaces();
    const QStringList groups = ws.categoryGroups();
    for (int i = 0; i < groups.size(); ++i) {
        auto* b = new QPushButton(groups.at(i), panel);
        b->setObjectName(QStringLiteral("Button_Class%1").arg(i + 1));
        b->setCheckable(true);
        // The button of the active filter is checked again; an empty filter checks all-foods
        // instead.
        b->setChecked(ws.categoryFilter() == groups.at(i));
        panel->layout()->addWidget(b);
        categoryButtons_->addButton(b, i + 1);
    }
    if (widgets_.allFoodsButton)
        widgets_.allFoodsButton->setChecked(ws.categoryFilter().isEmpty());
}

void RecordEntry::afterEdit(FoodCursor food) {
    // The host shows the meal, page and mode first, because an edit or a guard may have changed
    // them. Then both grids reload and the evaluation runs once.
    host_.showRecordView();
    reload(food);
    // The buttons are seen on the category page only; it rebuilds them when it is shown.
    if (workspaces().categoryPage())
        rebuildCategoryButtons();
    evaluate();
}

void RecordEntry::showWarnings() {
    QHash<qint64, QString> reasons;
    // Checks the rows the model now holds, so it has to run after setRows or updateRow.
    for (const RowWarning& w : plausibilityWarnings(session_, foodModel_->rows()))
        reasons.insert(w.rowid, w.reason);
    foodModel_->setWarnings(std::move(reasons));
}

void RecordEntry::afterRowEdit(const Change& change, FoodCursor food) {
    // Rows are updated in place only when the change touched food rows alone and the category page
    // is not shown. Each changed row must be found on the grid; the first one that is not makes
    // the whole view reload through afterEdit.
    bool shown = change.onlyFoodRowsUpdated() && !workspaces().categoryPage();
    for (const RowChange<DetailRow>& row : change.details) {
        if (!shown)
            break;
        shown = foodModel_->updateRow(*row.after);
    }
    if (!shown) {
        afterEdit(food);
        return;
    }
    showWarnings();
    host_.showRecordView();
    // New settings may have changed the unit in the titles.
    showTitles();
    // With a cursor target, its row is made current again if it is shown; otherwise the cursor
    // stays where it was.
    if (food.row >= 0) {
        const int at = foodModel_->rowOf(food.row);
        if (at >= 0)
            widgets_.foodGrid->setCurrentIndex(foodModel_->index(at, food.column));
    }
    evaluate();
}

void RecordEntry::workspaceShown() {
    // The menu names the steps of this workspace's stack now.
    Q_EMIT undo_->changed();
    // A dish half entered belongs to the workspace left behind, so its row is hidden before the
    // reload, which aims the cursor at the entry row's name.
    dishModel_->setNewRowShown(false);
    reload({0, kName});
    // The category buttons follow this workspace's groups and filter.
    rebuildCategoryButtons();
    evaluate();
}

void RecordEntry::viewChanged() {
    reload();
    evaluate();
}

void RecordEntry::categoryPageShown() {
    rebuildCategoryButtons();
}

void RecordEntry::entryBoxClosed() {
    // With no box docked, the grid's ellipsis buttons return; the viewport repaints so they show
    // at once.
    foodDelegate_->setEllipsisShown(true);
    widgets_.foodGrid->viewport()->update();
}

void RecordEntry::focusWorkingGrid() {
    const bool dish = workspaces().workingMode() == WorkingMode::Dish;
    QTableView* grid = dish ? widgets_.dishGrid : widgets_.foodGrid;
    // A hidden grid cannot take the focus, so nothing happens.
    if (!grid->isVisible())
        return;
    grid->setFocus();
    // In the food grid with an entry row shown, the cursor goes to that row's name and an editor
    // opens for typing.
    if (grid == widgets_.foodGrid && foodModel_->entryRow() >= 0) {
        selectFoodCell(0, kName, false);
        grid->edit(grid->currentIndex());
    }
}

void RecordEntry::selectFoodCell(qint64 row, int column, bool edit) {
    const int at = foodModel_->rowOf(row);
    // A row id that is not on the grid does nothing, and the cursor stays.
    if (at < 0)
        return;
    QTableView* grid = widgets_.foodGrid;
    const QModelIndex index = foodModel_->index(at, column);
    grid->setFocus();
    grid->setCurrentIndex(index);
    grid->scrollTo(index);
    // The editor opens only when asked and when the cell allows it; on the summary or a nutrient
    // cell it does not open.
    if (edit && (index.flags() & Qt::ItemIsEditable))
        grid->edit(index);
}

// ---- evaluation ---------------------------------------------------------------------------------

void RecordEntry::evaluate(bool checkFoods) {
    const WorkspaceEvaluation e = evaluateWorkspace(session_, checkFoods);
    if (widgets_.results)
        widgets_.results->showEvaluation(e.evaluation, e.kind, e.caption);
    // The total weight stands on the category page only, which evaluates when it is shown. A
    // label whose text changes lays the window out again, more work than a typed amount is.
    if (widgets_.weightLabel && workspaces().categoryPage()) {
        // Without computed totals the label shows 0. The amount is rounded to one decimal, half to
        // even, so 12.25 shows as 12.2.
        const double amount = e.evaluation.computed ? e.evaluation.totals.amount : 0;
        const settings::WorkspaceSettingsFile s = workspaces().settings();
        widgets_.weightLabel->setText(
            QStringLiteral("食物总量\n") + base::numberText(base::roundHalfEven(amount, 1)) +
            QLatin1Char(' ') + (s.exists() ? s.weightUnitName() : QStringLiteral("g")));
    }
    // evaluated is emitted before the row messages are shown, so listeners update first.
    Q_EMIT evaluated();
    nutrition::tellRowMessages(e.evaluation.messages, prompter_);
}

// Commits open edits, then recomputes. recomputeAllRows itself does not commit, and openSettings
// also reaches it.
RecomputeAllResult RecordEntry::recomputeAll() {
    commitPendingEdits();
    return recomputeAllRows();
}

RecomputeAllResult RecordEntry::recomputeAllRows(FoodCursor food) {
    const RecomputeAllResult r =
        withProgress([this](const std::function<void(int, int)>& progress) {
            return record().recomputeAll(progress);
        });
    // Every row was written again from the settings: the steps before knew other values.
    undo_->clear(workspaces().current());
    // One evaluation, after the last row.
    afterEdit(food);
    return r;
}

RecomputeAllResult RecordEntry::recomputeOtherDays(const QList<int>& days) {
    // With no days, nothing runs and an empty result is returned.
    if (days.isEmpty())
        return {};
    // Each day's undo stack is cleared, because its rows are about to be written again from the
    // settings.
    for (int day : days) undo_->clear(day);
    return withProgress([this, &days](const std::function<void(int, int)>& progress) {
        return record().recomputeDays(days, prompter_, progress);
    });
}

RecomputeAllResult RecordEntry::withProgress(
    const std::function<RecomputeAllResult(const std::function<void(int, int)>&)>& run) {
    // The bar starts at 0 of 1, so it shows empty until the first report sets the real total.
    QProgressBar* bar = host_.progressBar();
    if (bar) {
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->show();
    }
    // The grids are filled once afterwards; painting them row by row would only slow the loop.
    widgets_.foodGrid->setUpdatesEnabled(false);
    widgets_.dishGrid->setUpdatesEnabled(false);
    // While processEvents lets events through, the host holds back what must not run in the middle
    // of the loop.
    host_.setLongLoopRunning(true);
    QElapsedTimer shown;
    shown.start();
    // The callback moves the bar to done of total; without a bar it does nothing.
    const RecomputeAllResult r = run([&](int done, int total) {
        if (!bar)
            return;
        bar->setMaximum(total);
        bar->setValue(done);
        // Events are let through at most about every 40 ms, so the bar paints without slowing the
        // loop; user input stays queued meanwhile.
        if (shown.elapsed() >= 40) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            shown.restart();
        }
    });
    // The host, the grids and the bar are restored before any warning is shown.
    host_.setLongLoopRunning(false);
    widgets_.foodGrid->setUpdatesEnabled(true);
    widgets_.dishGrid->setUpdatesEnabled(true);
    if (bar)
        bar->hide();
    // Each missing name is warned about once however many rows lacked its data, so three rows of
    // one food give one message.
    QSet<QString> told;
    for (const QString& name : r.missingNames) {
        if (!told.contains(name)) {
            told.insert(name);
            prompter_.warn(messages::noNutrientData(name));
        }
    }
    // Too-large messages are not merged; each one is shown.
    for (const QString& message : r.tooLargeMessages) prompter_.warn(message);
    return r;
}

bool RecordEntry::openSettings(FoodCursor food) {
    // With a dialog, its answer decides. Without one, the settings are initialised instead and the
    // recompute always follows.
    const bool confirmed = settingsDialog_ && settingsDialog_();
    if (!settingsDialog_)
        record().initialiseSettings();
    // The status bar is refreshed even when the dialog was declined.
    host_.refreshStatus();
    if (!confirmed && settingsDialog_)
        return false;
    recomputeAllRows(food);
    return true;
}

// ---- the food grid ------------------------------------------------------------------------------

void RecordEntry::foodEntered(const QModelIndex& index, const QString& text) {
    // Enter on a name looks it up; Enter on an amount enters it and moves the cursor on (advance
    // is true).
    const qint64 row = foodModel_->rowIdAt(index.row());
    if (index.column() == kName)
        enterFoodName(row, text);
    else if (index.column() == kAmount)
        enterAmount(row, text, true);
}

void RecordEntry::foodCommitted(const QModelIndex& index, const QString& text) {
    // A name is looked up with Enter (or before a command) only; an amount counts when the
    // cell is left.
    if (index.column() != kAmount || text == index.data(Qt::EditRole).toString())
        return;
    // After the editor has gone: the amount may bring a message or new rows. A command that
    // comes first enters it before it runs.
    pending_.append({false, foodModel_->rowIdAt(index.row()), text});
    QTimer::singleShot(0, this, &RecordEntry::runPendingEdits);
}

void RecordEntry::runPendingEdits() {
    // Each edit is taken off the queue before it runs, so a later call finds nothing left. That
    // happens when the timer fires after commitPendingEdits has already run the queue.
    while (!pending_.isEmpty()) {
        const PendingEdit p = pending_.takeFirst();
        // Queued edits never move the cursor on: it stays in the cell the user went to.
        if (p.dish)
            enterDishName(p.row, p.text, false);
        else
            enterAmount(p.row, p.text, false);
    }
}

void RecordEntry::commitPendingEdits() {
    // First the queued commits, then any editor still open in either grid: its text is entered as
    // if the cell had been left.
    runPendingEdits();
    if (const std::optional<RecordGridDelegate::OpenEdit> open = foodDelegate_->openEdit();
        open && open->index.isValid()) {
        const qint64 row = foodModel_->rowIdAt(open->index.row());
        const int column = open->index.column();
        const std::optional<DetailRow> current = workspaces().foodRow(row);
        // An amount counts only when its text differs from the cell's; the editor is closed before
        // the record changes.
        if (column == kAmount && open->text != open->index.data(Qt::EditRole).toString()) {
            foodDelegate_->closeOpenEditor();
            enterAmount(row, open->text, false);
        } else if (column == kName && !open->text.trimmed().isEmpty() &&
                   (!current || open->text.trimmed() != current->name)) {
            // A name counts when it is not blank and the row has no food or another one. It is
            // entered without going on, so a name that is not found is dropped.
            foodDelegate_->closeOpenEditor();
            enterFoodName(row, open->text, false);
        }
    }
    if (const std::optional<RecordGridDelegate::OpenEdit> open = dishDelegate_->openEdit();
        open && open->index.isValid() && open->text != open->index.data(Qt::EditRole).toString()) {
        // An open dish editor whose text changed is entered as a name; on the new-dish row (id 0)
        // that adds the dish.
        dishDelegate_->closeOpenEditor();
        enterDishName(dishModel_->rowIdAt(open->index.row()), open->text, false);
    }
}

void RecordEntry::setDishCommands(std::function<void()> addDishSet,
                                  std::function<void(int)> storeDish) {
    addDishSet_ = std::move(addDishSet);
    storeDish_ = std::move(storeDish);
    // The dish column gets an ellipsis button only while adding a dish set is possible; the
    // viewport repaints to show or hide it.
    dishDelegate_->setEllipsisColumns(addDishSet_ ? QList<int>{0} : QList<int>{});
    widgets_.dishGrid->viewport()->update();
}

void RecordEntry::dishEllipsis(const QModelIndex& index) {
    // The clicked row becomes current first, which makes its dish the current one before the
    // command runs.
    widgets_.dishGrid->setCurrentIndex(index);
    if (addDishSet_)
        addDishSet_();
}

void RecordEntry::foodEllipsis(const QModelIndex& index) {
    // The clicked cell becomes current first. The name's button opens the quick-entry window for
    // that row, the amount's button the calculator.
    widgets_.foodGrid->setCurrentIndex(index);
    if (index.column() == kName)
        quickEntryForCurrentRow();
    else if (index.column() == kAmount)
        openAmountCalculator();
}

// goOn: after Enter the cursor moves on and a name that is not found comes back for correcting; it
// is false for commits made before a command.
void RecordEntry::enterFoodName(qint64 row, const QString& text, bool goOn) {
    const QString typed = text.trimmed();
    // A blank name changes nothing, and the cursor stays on the name.
    if (typed.isEmpty()) {
        selectFoodCell(row, kName, false);
        return;
    }
    const std::optional<DetailRow> current = workspaces().foodRow(row);
    // Enter on a food's own name goes on to its amount.
    if (current && current->hasName() && typed == current->name) {
        selectFoodCell(row, kAmount, false);
        return;
    }
    // The record looks the name up, and its outcome picks one of four paths.
    const TypedNameResult r = record().enterTypedName(row, typed, prompter_);
    switch (r.outcome) {
        case TypedNameResult::Outcome::Filled:
            // Filled: an undo step, a reload, and the cursor on the new row's amount, which opens
            // for typing when going on.
            made(r.edit, messages::kEditEnter, foodName(r.edit.row));
            afterEdit({r.edit.row, kAmount});
            selectFoodCell(r.edit.row, kAmount, goOn);
            return;
        case TypedNameResult::Outcome::Choose: {
            // Choose: several foods match. The search-list dialog fills the row when one is
            // picked; taken stays not ok when the dialog closes without a choice or the fill is
            // refused.
            Edit taken;
            SearchResultDialog dialog(
                readSearchList(session_.folders()), ChoiceKind::Food,
                [&](int index) { taken = record().fillRowFromSearchList(row, index, prompter_); },
                widgets_.foodGrid->window());
            dialogs_.run(dialog);
            if (taken.ok) {
                made(taken, messages::kEditEnter, foodName(taken.row));
                afterEdit({taken.row, kAmount});
                selectFoodCell(taken.row, kAmount, goOn);
            } else {
                // Without a pick the cursor goes back to the row's name.
                afterEdit({row, kName});
                selectFoodCell(row, kName, false);
            }
            return;
        }
        case TypedNameResult::Outcome::NotFound:
            // The name comes back for correcting; before a command it is dropped.
            if (!goOn)
                return;
            // The typed text is put into the next editor for this one edit only, then cleared, so
            // later editors open empty.
            foodDelegate_->setNextEditorText(typed);
            selectFoodCell(row, kName, true);
            foodDelegate_->setNextEditorText(QString());
            return;
        case TypedNameResult::Outcome::Refused:
            // A guard may have chosen another meal.
            afterEdit({row, kName});
            return;
    }
}

// advance: Enter was pressed, so the cursor moves on; a commit leaves it where the user went.
void RecordEntry::enterAmount(qint64 row, const QString& text, bool advance) {
    // setAmount reads and stores the text. A refusal shows the view again, since a guard may have
    // changed it, and puts the cursor on the amount, or on the name when the row has no food.
    const AmountResult a = record().setAmount(row, text, prompter_);
    if (!a.edit.ok) {
        host_.showRecordView();
        const std::optional<DetailRow> current = workspaces().foodRow(row);
        const int column = current && current->hasName() ? kAmount : kName;
        if (advance) {
            reload({row, column});
            selectFoodCell(row, column, false);
        } else {
            // The cell was left for another one: the reload keeps the cursor where the user went.
            reload();
        }
        return;
    }
    made(a.edit, messages::kEditAmount, foodName(row));
    // Without Enter the cell was left for another one, where the cursor stays.
    FoodCursor next;
    // Going on leads to the amount of the row the record names next, or to the entry row's name
    // when it names none (0).
    if (advance)
        next = a.nextRow != 0 ? FoodCursor{a.nextRow, kAmount} : FoodCursor{0, kName};
    // The status bar is refreshed. Then every row is recomputed when a settings dialog opens and
    // is confirmed; otherwise, a declined dialog included, only the edited rows are shown again.
    host_.refreshStatus();
    // With new settings every row is computed again, which ends with the one evaluation.
    if (!a.openSettingsDialog || !openSettings(next))
        afterRowEdit(a.edit.change, next);
    if (advance)
        selectFoodCell(next.row, next.column, false);
}

// Wraps enterIntoRecord: each ok pick becomes an undo step and is passed to entered, which is
// called without a check.
foods::PickAction RecordEntry::recordAction(std::function<void(const Edit&)> entered,
                                            std::function<qint64()> row) {
    auto pushed = [this, entered = std::move(entered)](const Edit& e) {
        made(e, messages::kEditEnter, foodName(e.row));
        entered(e);
    };
    // The action fills the row that row() names, or the picker row when row is unset.
    foods::PickAction enter =
        enterIntoRecord(record(), prompter_, std::move(pushed), std::move(row));
    return [this, enter = std::move(enter)](const foods::Food& food) {
        const bool ok = enter(food);
        // A refusal may have chosen another meal.
        if (!ok)
            afterEdit();
        return ok;
    };
}

// Runs a modal entry window, the picker or the quick list; the dialog type must have a keptOpen
// signal.
template <typename Dialog>
void RecordEntry::runEntryWindow(Dialog& dialog,
                                 const std::function<void(foods::PickAction)>& setAction) {
    // Open edits land first. The record may then refuse the window, and the view is shown again
    // because a guard may have changed it.
    commitPendingEdits();
    if (!record().prepareEntryBox(currentFoodRow(), prompter_)) {
        afterEdit();
        return;
    }
    host_.showRecordView();
    const std::optional<DetailRow> current = workspaces().foodRow(currentFoodRow());
    // A row without a food takes the first pick; a row with one keeps it, and a new row is made.
    qint64 target = current && !current->hasName() ? current->rowid : 0;
    // last and target are captured by reference; the actions use them only while the dialog runs
    // inside this call.
    Edit last;
    setAction(recordAction(
        [&](const Edit& e) {
            last = e;
            // After the first pick target becomes 0, so every later pick makes a new row.
            target = 0;
            afterEdit({e.row, kAmount});
        },
        [&] { return target; }));
    // Kept open with "连续录入", the window enters one food after the other into one dish: the
    // food grid shows only that dish meanwhile, so that they are seen together.
    const QMetaObject::Connection kept = connect(&dialog, &Dialog::keptOpen, this, [&] {
        // Only after an ok pick whose row still exists: the food grid narrows to that food's dish
        // (its link), and the cursor goes to its amount.
        const std::optional<DetailRow> entered = workspaces().foodRow(last.row);
        if (!last.ok || !entered)
            return;
        workspaces().narrowFoodsToDish(entered->link);
        reloadFoods({last.row, kAmount});
    });
    dialogs_.run(dialog);
    // The connection ends with the dialog run, because its lambda refers to this call's locals.
    disconnect(kept);
    // A narrowed grid is widened again and reloaded once the window has closed.
    if (workspaces().foodsNarrowed()) {
        workspaces().widenFoods();
        reloadFoods();
    }
    // The last food entered has its amount opened for typing.
    if (last.ok)
        selectFoodCell(last.row, kAmount, true);
}

void RecordEntry::pickFoodForCurrentRow() {
    foods::FoodPickerDialog dialog(session_.foods(), prompter_, widgets_.foodGrid->window());
    runEntryWindow(dialog, [&](foods::PickAction action) {
        dialog.picker()->setMode(foods::PickerMode::DietRecord, std::move(action));
    });
}

void RecordEntry::quickEntryForCurrentRow() {
    foods::QuickListDialog dialog(session_.foods(), prompter_, widgets_.foodGrid->window());
    // Dialogs the lists open run through the same runner, so a test's runner answers them too.
    dialog.lists()->setDialogRun([this](QDialog& d) { return dialogs_.run(d); });
    runEntryWindow(dialog, [&](foods::PickAction action) {
        dialog.lists()->setEnterAction(std::move(action));
    });
}

void RecordEntry::openAmountCalculator() {
    commitPendingEdits();
    const qint64 row = currentFoodRow();
    const std::optional<DetailRow> current = workspaces().foodRow(row);
    // Without a food there is nothing to weigh: a warning, and the cursor goes to the name.
    if (!current || !current->hasName()) {
        prompter_.warn(messages::kNameFirst);
        selectFoodCell(row, kName, false);
        return;
    }
    CalculatorDialog dialog(true, widgets_.foodGrid->window());
    // A cancelled calculator, or one with empty text, leaves the amount as it was, with the cursor
    // on it.
    if (dialogs_.run(dialog) != QDialog::Accepted || dialog.amountText().isEmpty()) {
        selectFoodCell(row, kAmount, false);
        return;
    }
    // The result is entered as if it were typed and confirmed with Enter.
    enterAmount(row, dialog.amountText(), true);
}

void RecordEntry::openCalculator() {
    // Its result is not read; nothing is entered.
    CalculatorDialog dialog(false, widgets_.foodGrid->window());
    dialogs_.run(dialog);
}

// Returns whether the box may be shown now.
bool RecordEntry::entryBoxMayOpen(const QWidget* box) {
    commitPendingEdits();
    // Asking for the box already docked closes it instead, as a toggle. A box not yet made (null)
    // never matches.
    if (box && host_.entryBoxOpen() && host_.entryBox() == box) {
        host_.closeEntryBox();
        return false;
    }
    // The record checks the current row and may refuse.
    const bool allowed = record().prepareEntryBox(currentFoodRow(), prompter_);
    // The box enters into the meal of the current dish or row, which is shown now.
    afterEdit();
    return allowed;
}

void RecordEntry::showEntryBox(QWidget* box) {
    // While a box is docked the grid's ellipsis buttons are hidden; entryBoxClosed shows them
    // again.
    foodDelegate_->setEllipsisShown(false);
    widgets_.foodGrid->viewport()->update();
    host_.showEntryBox(box);
}

void RecordEntry::toggleFoodPicker() {
    if (!entryBoxMayOpen(picker_))
        return;
    // The panel is made once and kept. Its action is set again each time it opens, on 1372.
    if (!picker_) {
        picker_ = new foods::FoodPickerPanel(session_.foods(), prompter_);
        connect(picker_->picker(), &foods::FoodPicker::closeRequested, this,
                [this] { host_.closeEntryBox(); });
    }
    picker_->picker()->setMode(foods::PickerMode::DietRecord,
                               recordAction([this](const Edit& e) { enterFromPicker(e); }));
    showEntryBox(picker_);
}

void RecordEntry::toggleQuickList() {
    if (!entryBoxMayOpen(quickList_))
        return;
    // The panel is made on first use, and its actions are bound then and kept.
    if (!quickList_) {
        quickList_ =
            new foods::QuickListPanel(foods::QuickListForm::Record, session_.foods(), prompter_);
        foods::QuickListGrid* lists = quickList_->lists();
        lists->setDialogRun([this](QDialog& d) { return dialogs_.run(d); });
        lists->setEnterAction(recordAction([this](const Edit& e) { enterFromPicker(e); }));
        connect(quickList_, &foods::QuickListPanel::closeRequested, this,
                [this] { host_.closeEntryBox(); });
    }
    showEntryBox(quickList_);
}

void RecordEntry::enterFromPicker(const Edit& edit) {
    // A pick from a docked box puts the cursor on the new row's amount with its editor open.
    afterEdit({edit.row, kAmount});
    selectFoodCell(edit.row, kAmount, true);
}

void RecordEntry::deleteCurrentFood(bool ask) {
    commitPendingEdits();
    const qint64 row = currentFoodRow();
    // The entry row (id 0) has nothing to delete.
    if (row == 0)
        return;
    // The name is read before the delete, while the row still exists, to title the undo step.
    const QString name = foodName(row);
    const Edit e = record().deleteFood(row, ask, prompter_);
    made(e, messages::kEditDelete, name);
    if (e.ok)
        afterEdit();
}

void RecordEntry::moveCurrentFood() {
    commitPendingEdits();
    const qint64 row = currentFoodRow();
    const std::optional<DetailRow> current = workspaces().foodRow(row);
    // Only a row with a food, and not on the summary.
    if (!current || !current->hasName() || workspaces().onSummary())
        return;
    FoodMoveDialog dialog(record(), row, prompter_, widgets_.foodGrid->window());
    dialogs_.run(dialog);
    // made pushes an undo step only for an ok edit, so a cancelled dialog adds none.
    made(dialog.edit(), messages::kEditMoveFood, current->name);
    // The cursor follows the food to the row the edit names.
    if (dialog.edit().ok)
        afterEdit({dialog.edit().row, kName});
}

void RecordEntry::editCurrentFoodCell() {
    commitPendingEdits();
    // The record may refuse editing; afterEdit then shows the view it switched to.
    if (!record().mayEditCells(prompter_)) {
        afterEdit();
        return;
    }
    QTableView* grid = widgets_.foodGrid;
    QModelIndex at = grid->currentIndex();
    if (!at.isValid())
        return;
    // A nutrient cell cannot be edited, so the edit goes to that row's name instead.
    if (!(at.flags() & Qt::ItemIsEditable))
        at = foodModel_->index(at.row(), kName);
    grid->setFocus();
    grid->setCurrentIndex(at);
    grid->edit(at);
}

// ---- the dish grid ------------------------------------------------------------------------------

void RecordEntry::addDish() {
    commitPendingEdits();
    // Dishes are added only in dish mode.
    if (workspaces().workingMode() != WorkingMode::Dish)
        return;
    if (!record().mayAddDish(currentFoodRow(), prompter_)) {
        afterEdit();
        return;
    }
    // A blank row for the name is shown at the end and its editor opened; the dish is made when a
    // name is entered, by enterDishName with id 0.
    dishModel_->setNewRowShown(true);
    const QModelIndex at = dishModel_->index(dishModel_->newRow(), 0);
    QTableView* grid = widgets_.dishGrid;
    // refreshing_ keeps dishRowChanged from acting on the move to the new row.
    refreshing_ = true;
    grid->setCurrentIndex(at);
    refreshing_ = false;
    grid->setFocus();
    grid->edit(at);
}

void RecordEntry::dishEntered(const QModelIndex& index, const QString& text) {
    enterDishName(dishModel_->rowIdAt(index.row()), text, true);
}

void RecordEntry::dishCommitted(const QModelIndex& index, const QString& text) {
    // A dish commit is always queued, even with unchanged text; enterDishName skips a name that
    // did not change.
    pending_.append({true, dishModel_->rowIdAt(index.row()), text});
    QTimer::singleShot(0, this, &RecordEntry::runPendingEdits);
}

void RecordEntry::dishEscaped(const QModelIndex& index) {
    // Escape on the new-dish row drops it: the reload refills the dish rows without it.
    if (index.row() == dishModel_->newRow())
        reload();
}

// Dish 0 is the new-dish row.
void RecordEntry::enterDishName(qint64 dish, const QString& text, bool goOn) {
    const QString name = text.trimmed();
    if (dish == 0) {
        // A name for the new-dish row counts only while that row is shown, so a commit queued
        // after it was hidden is ignored.
        if (!dishModel_->newRowShown())
            return;
        // A dish row left without a name is no dish.
        if (name.isEmpty()) {
            reload();
            return;
        }
        // When dish names are not entered at once, dishLookup_ may take the name itself (returning
        // true); then only the view is shown again.
        if (!session_.options().immediateDishEntry() && dishLookup_ && dishLookup_(0, name)) {
            afterEdit();
            return;
        }
        // Otherwise the record adds the dish. The cursor aims at the entry row's name, which is
        // selected when going on.
        const Edit e = record().addDish(name, currentFoodRow(), prompter_);
        made(e, messages::kEditAddDish, name);
        afterEdit({0, kName});
        if (e.ok && goOn)
            selectFoodCell(0, kName, false);
        return;
    }
    const std::optional<MasterRow> row = workspaces().dishRow(dish);
    if (!row)
        return;
    // An unchanged name is no edit.
    if (name == row->dishName) {
        if (goOn)
            selectFoodCell(0, kName, false);
        return;
    }
    if (!session_.options().immediateDishEntry() && dishLookup_ && dishLookup_(dish, name)) {
        afterEdit();
        return;
    }
    const Edit e = record().renameDish(dish, name, currentFoodRow(), prompter_);
    made(e, messages::kEditRenameDish, name);
    afterEdit({0, kName});
    if (e.ok && goOn)
        selectFoodCell(0, kName, false);
}

void RecordEntry::dishRowChanged(const QModelIndex& current) {
    // Ignored during reloads, and for the new-dish row (id 0) or the dish already current.
    if (refreshing_ || !current.isValid())
        return;
    const qint64 dish = dishModel_->rowIdAt(current.row());
    if (dish == 0 || dish == workspaces().currentDish())
        return;
    // Choosing another dish gives up a new dish that was being added.
    if (dishModel_->newRowShown() && current.row() != dishModel_->newRow())
        dishModel_->setNewRowShown(false);
    workspaces().setCurrentDish(dish);
    // The chosen dish's foods are shown, with the cursor on the entry row's name.
    reloadFoods({0, kName});
}

void RecordEntry::editCurrentDishName() {
    commitPendingEdits();
    if (!record().mayEditCells(prompter_)) {
        afterEdit();
        return;
    }
    QTableView* grid = widgets_.dishGrid;
    const QModelIndex at = grid->currentIndex();
    if (!at.isValid())
        return;
    grid->setFocus();
    grid->edit(at);
}

void RecordEntry::deleteCurrentDish() {
    commitPendingEdits();
    const qint64 dish = workspaces().currentDish();
    // No current dish, or the summary, means nothing to delete.
    if (dish == 0 || workspaces().onSummary())
        return;
    const QString name = dishName(dish);
    const Edit e = record().deleteDish(dish, prompter_);
    made(e, messages::kEditDelete, name);
    if (e.ok)
        afterEdit();
}

void RecordEntry::moveCurrentDish(const QString& meal) {
    commitPendingEdits();
    const Edit e = record().moveDishToMeal(workspaces().currentDish(), meal);
    made(e, messages::kEditMoveDish, dishName(e.row));
    if (e.ok)
        afterEdit();
}

void RecordEntry::setImmediateDishEntry(bool immediate) {
    session_.options().setImmediateDishEntry(immediate);
    // The host shows the dish-entry method again.
    host_.showRecordView();
}

// ---- the workspace ------------------------------------------------------------------------------

void RecordEntry::clearWorkspace() {
    commitPendingEdits();
    const ClearResult c = record().clearWorkspace(prompter_);
    // A failed clear ends the program, its message already shown; a declined one changes nothing.
    if (c.fatal) {
        host_.endProgram();
        return;
    }
    if (!c.cleared)
        return;
    // The clear is pushed onto the undo stack with its own title, not through made.
    undo_->push(c.change, messages::kEditClear);
    host_.refreshStatus();
    afterEdit({0, kName});
}

// Returns true only when the whole menu was entered.
bool RecordEntry::replaceByMenu(const QList<MenuRow>& rows) {
    commitPendingEdits();
    // A menu goes only into a day, not the summary or label mode.
    if (session_.labelMode() || workspaces().onSummary()) {
        prompter_.warn(messages::kMenuOnlyIntoDay);
        return false;
    }
    if (!workspaces().settings().exists()) {
        // Without settings, a dialog may set them, or without a dialog they are initialised. A
        // declined dialog stops the menu.
        const bool confirmed = !settingsDialog_ || settingsDialog_();
        if (!settingsDialog_)
            record().initialiseSettings();
        host_.refreshStatus();
        if (!confirmed)
            return false;
    }
    const Menu menu =
        readMenuRows(rows, session_.foods(), workspaces().settings().weightUnitName());
    if (!menu.problems.isEmpty()) {
        QStringList lines;
        // At most kMenuProblemsShown lines are listed and the rest counted: with 12 problems and a
        // limit of 10, ten lines show and 2 are counted.
        for (const MenuProblem& p : menu.problems.mid(0, messages::kMenuProblemsShown))
            lines << messages::menuProblemLine(p.line, p.message);
        prompter_.warn(messages::menuRefused(lines, menu.problems.size() - lines.size()));
        return false;
    }
    // A day that has dishes is cleared first. A failed clear ends the program; a declined one
    // stops.
    if (!workspaces().allDishRows().isEmpty()) {
        const ClearResult c = record().clearWorkspace(prompter_);
        if (c.fatal) {
            host_.endProgram();
            return false;
        }
        if (!c.cleared)
            return false;
    }
    const std::optional<MenuProblem> stopped =
        enterMenu(menu.lines, record(), session_.foods(), prompter_);
    // The day was replaced, as by opening a document.
    undo_->clear(workspaces().current());
    host_.refreshStatus();
    afterEdit({0, kName});
    // The stop message comes after the reload, so the grid already shows what was entered.
    if (stopped)
        prompter_.warn(messages::menuStopped(stopped->line, stopped->message));
    return !stopped;
}

void RecordEntry::resortByMeal() {
    commitPendingEdits();
    const Edit e = record().resortByMeal(prompter_);
    made(e, messages::kEditResort, QString());
    if (e.ok)
        afterEdit();
}

void RecordEntry::undo() {
    // Open edits land before the step is undone, so they are on the stack; the view reloads
    // whatever the step did.
    commitPendingEdits();
    undo_->undo();
    afterEdit();
}

void RecordEntry::redo() {
    commitPendingEdits();
    undo_->redo();
    afterEdit();
}

void RecordEntry::made(const Edit& edit, const QString& what, const QString& name) {
    // Only ok edits become undo steps, titled from what and the name.
    if (edit.ok)
        undo_->push(edit.change, messages::namedEdit(what, name));
}

QString RecordEntry::foodName(qint64 row) const {
    // An unknown row gives an empty name.
    const std::optional<DetailRow> r = session_.workspaces().foodRow(row);
    return r ? r->name : QString();
}

QString RecordEntry::dishName(qint64 dish) const {
    const std::optional<MasterRow> r = session_.workspaces().dishRow(dish);
    return r ? r->dishName : QString();
}

// ---- menus and keys -----------------------------------------------------------------------------

QMenu* RecordEntry::foodMenu() {
    // The previous menu is deleted before a new one is built, so only one exists at a time.
    delete menu_;
    menu_ = popups_->foodMenu(widgets_.foodGrid);
    return menu_;
}

QMenu* RecordEntry::dishMenu() {
    delete menu_;
    menu_ = popups_->dishMenu(widgets_.dishGrid);
    return menu_;
}

bool RecordEntry::refuseOnCategoryPage() {
    // Returns false off the category page, so the caller goes on.
    if (!workspaces().categoryPage())
        return false;
    // Says why, and goes back to 选项 with 早餐.
    record().mayEditCells(prompter_);
    afterEdit();
    return true;
}

// Returns true when the key was handled and must not reach the grid.
bool RecordEntry::foodGridKey(QKeyEvent* key) {
    QTableView* grid = widgets_.foodGrid;
    const QModelIndex at = grid->currentIndex();
    // Typing means a printable character without Ctrl or Alt.
    const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // On the category page, keys that would edit a name or amount are refused and consumed.
    if ((typing || base::isEnter(key) || key->key() == Qt::Key_F2) && at.isValid() &&
        (at.column() == kName || at.column() == kAmount) && refuseOnCategoryPage()) {
        return true;
    }
    if (!base::isEnter(key) || !at.isValid())
        return false;
    // Ctrl+Enter presses the cell's ellipsis button if it has one, and is consumed either way.
    if (key->modifiers() & Qt::ControlModifier) {
        if (foodDelegate_->hasEllipsis(at))
            foodEllipsis(at);
        return true;
    }
    const DetailRow* row = foodModel_->rowAt(at.row());
    if (at.column() == kName) {
        // A row with its food goes on to the amount; the empty row opens the name for typing.
        if (row && row->hasName())
            selectFoodCell(row->rowid, kAmount, false);
        else if (at.flags() & Qt::ItemIsEditable)
            grid->edit(at);
        return true;
    }
    // Elsewhere Enter goes on as an amount does: the next row's amount, or the empty row.
    const int next = at.row() + 1;
    // Example: Enter on row 3 of 5, with the entry row at 4, moves the cursor to row 4's name; on
    // the last row the cursor stays.
    if (next < foodModel_->rowCount()) {
        const bool entry = next == foodModel_->entryRow();
        grid->setCurrentIndex(foodModel_->index(next, entry ? kName : kAmount));
    }
    return true;
}

bool RecordEntry::dishGridKey(QKeyEvent* key) {
    // Insert adds a dish.
    if (key->key() == Qt::Key_Insert) {
        addDish();
        return true;
    }
    if (base::isEnter(key)) {
        // Enter in the dish grid jumps to the food grid's entry row when that row is shown.
        if (foodModel_->entryRow() >= 0)
            selectFoodCell(0, kName, false);
        return true;
    }
    // Typing into a grid without dishes starts the first one.
    if (dishModel_->rowCount() == 0 && !key->text().isEmpty() && key->text().at(0).isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        addDish();
        // addDish opened an editor that took the focus; the key is sent to it again so the typed
        // character is kept.
        if (QWidget* editor = QApplication::focusWidget(); editor && editor != widgets_.dishGrid) {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(editor, &copy);
        }
        return true;
    }
    return false;
}

bool RecordEntry::eventFilter(QObject* watched, QEvent* event) {
    QTableView* food = widgets_.foodGrid;
    QTableView* dish = widgets_.dishGrid;
    switch (event->type()) {
        case QEvent::KeyPress:
            // Keys reach these handlers before the grid acts on them; true consumes the key.
            if (watched == food)
                return foodGridKey(static_cast<QKeyEvent*>(event));
            if (watched == dish)
                return dishGridKey(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::Wheel:
            // While the food grid has the focus the wheel moves its cursor, not the view.
            if (watched == food->viewport() && food->hasFocus()) {
                // Example: wheel up on row 0 stays on row 0, and wheel down on the last row stays
                // there.
                const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
                const QModelIndex at = food->currentIndex();
                // A zero delta, or no current cell, consumes the event without moving.
                if (delta == 0 || !at.isValid())
                    return true;
                const int row =
                    qBound(0, at.row() + (delta < 0 ? 1 : -1), foodModel_->rowCount() - 1);
                food->setCurrentIndex(foodModel_->index(row, at.column()));
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            // A double-click anywhere in the dish grid adds a dish.
            if (watched == dish->viewport()) {
                addDish();
                return true;
            }
            // On the category page a double-click on a name or amount cell is refused instead of
            // opening an editor; elsewhere it passes on.
            if (watched == food->viewport() && workspaces().categoryPage()) {
                const QModelIndex at =
                    food->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                if (at.column() == kName || at.column() == kAmount)
                    return refuseOnCategoryPage();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace record
