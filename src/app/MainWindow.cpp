/*
 * Builds and drives the program's main window. The constructor lays out the result area above the
 * workspace area, then the status bar, the record entry, the menu connections and the settings,
 * summary, document and update helpers, in an order where each step uses what the earlier ones
 * made. start prepares the session, shows the stored modes and places the window; the foods are
 * loaded by finishStart after the first paint or at the first input, and commands that need them
 * call finishStart first. Workspace, meal and mode changes commit pending grid edits, update the
 * session's workspaces, redraw, and emit the signals RecordEntry listens to.
 */
#include "app/MainWindow.h"

#include "app/DocumentActions.h"
#include "app/HelpWindow.h"
#include "app/MainMenus.h"
#include "app/Messages.h"
#include "app/SettingsActions.h"
#include "app/StatusPanel.h"
#include "app/SummaryActions.h"
#include "app/WindowSizing.h"
#include "app/WorkspaceGrid.h"
#include "base/FileNames.h"
#include "base/Gbk.h"
#include "base/Version.h"
#include "base/ui/ProgramFont.h"
#include "dishes/DishLibrary.h"
#include "dishes/ui/DishEntryActions.h"
#include "dishes/ui/DishLibraryEditor.h"
#include "dishes/ui/DishSearchDialog.h"
#include "dishes/ui/EditorMessages.h"
#include "exchange/ui/DishSheetExport.h"
#include "exchange/ui/MealPlanExportDialog.h"
#include "exchange/ui/RecordSheetActions.h"
#include "foods/StandardData.h"
#include "foods/ui/FoodDatabaseEditor.h"
#include "foods/ui/FoodPicker.h"
#include "foods/ui/QuickListPanel.h"
#include "nutrition/ui/ResultBook.h"
#include "query/ui/QueryWindow.h"
#include "record/Meals.h"
#include "record/Messages.h"
#include "record/WorkspaceEvaluation.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/RecordUndo.h"
#include "reports/Messages.h"
#include "reports/NutritionPanel.h"
#include "reports/ui/NutritionPanelDialog.h"
#include "reports/ui/PrintDialog.h"
#include "reports/ui/PrintOutput.h"
#include "reports/ui/SignatureDialog.h"
#include "settings/ShellRegistry.h"
#include "update/BuildNumber.h"
#include "update/HandOver.h"
#include "update/ui/UpdateControl.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace app {

namespace {

// Starting caption of status panel 3; the update control replaces it later through the showStatus
// callback.
const QString kUpdatePanel = QStringLiteral(" 自动升级: ");
// How often a document handed over looks again whether it may be opened.
constexpr int kHandOverRetryMs = 200;

// The dish categories of the library, one per line of CYLib/CyLBID.lbs (GBK).
QStringList dishCategories(const base::ProgramFolder& folder) {
    // Reads the whole file, trims each line and skips blank ones. At most 16 names are kept, the
    // number of store items MainMenus makes. A file that cannot be opened gives an empty list, and
    // then there are no store items at all.
    QFile f(
        folder.path(base::names::kCYLib + QStringLiteral("/") + base::names::kDishCategoriesFile));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // line is taken by value so that trimmed can replace it in place.
    for (QByteArray line : f.readAll().split('\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            names << base::fromGbk(line);
        if (names.size() == 16)
            break;
    }
    return names;
}

// An unchecked button has the meal's own colour. A checked button has the current-meal colour,
// bold text and a thicker border. Both colours are inserted as #rrggbb names.
QString buttonStyle(const QString& meal) {
    const QString c = record::mealColour(meal).name();
    const QString d = record::currentMealColour(meal).name();
    return QStringLiteral(
               "QPushButton { background: %1; border: 1px solid #8a9a80; border-radius: 3px;"
               " padding: 4px; }"
               "QPushButton:checked { background: %2; font-weight: bold;"
               " border: 2px solid #4d6b3c; }")
        .arg(c, d);
}

// A page that scrolls when the window is too low for it, so the splitter can give the result
// area its height on small screens.
QWidget* scrolling(QWidget* page) {
    // The page resizes with the area and there is never a horizontal bar, so the page keeps the
    // area's width and scrolls only vertically. The area takes the page's name plus _Scroll.
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("_Scroll"));
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

}  // namespace

MainWindow::MainWindow(record::Session& session, const Services& services, QWidget* parent)
    : QMainWindow(parent), session_(session), services_(services) {
    setObjectName(QStringLiteral("Nuca30"));
    setWindowTitle(base::baseTitle());
    setMinimumSize(kMinimumWindowSize);
    // The program's face, also for its other windows (dish library, query, dialogs).
    base::useProgramFont();

    // The menus come first: the result area, the record entry and connectMenus below all use their
    // actions.
    menus_ = std::make_unique<MainMenus>(this, dishCategories(session_.folder()));
    addToolBar(Qt::TopToolBarArea, menus_->toolBar());

    // buildResultArea sets resultArea_, which becomes the splitter's first pane; the workspace
    // area is the second.
    buildResultArea();
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(resultArea_);
    splitter_->addWidget(buildWorkspaceArea());
    // When the window grows, the workspace pane takes the extra height. The result pane keeps
    // whatever setResultHeight gave it.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
    // buildRecordEntry needs the grids, buttons and panels of the workspace area and the menus'
    // save items. connectMenus needs entry_ and dishActions_ from it. These three calls must stay
    // in this order.
    buildStatusBar();
    buildRecordEntry();
    connectMenus();
    // The three helpers reach the window's widgets and the record entry through the window, so
    // they are made after everything above exists.
    settingsActions_ =
        new SettingsActions(*this, session_, *services_.prompter, *services_.dialogs);
    summaryActions_ = new SummaryActions(*this, *services_.prompter);
    documentActions_ = new DocumentActions(*this, *services_.prompter, services_.registry);
    // The update control takes menus_->updateButton and writes into status panel 3, so it follows
    // the toolbar and the status bar.
    buildUpdateControl();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this,
            [this] { showHelp(QString::fromUtf8(HelpWindow::kIntroduction)); });
    // Single-shot: each start waits kHandOverRetryMs once, and openHandedOver starts it again for
    // as long as a document must still wait.
    handOverTimer_ = new QTimer(this);
    handOverTimer_->setSingleShot(true);
    handOverTimer_->setInterval(kHandOverRetryMs);
    connect(handOverTimer_, &QTimer::timeout, this, &MainWindow::openHandedOver);

    // Escape only closes an open entry box. With no box open the shortcut does nothing.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (entryBoxOpen())
            closeEntryBox();
    });

    // Stores the designed height in resultHeight_. While the splitter has no real size yet,
    // showEvent applies resultHeight_ again after the first layout.
    setResultHeight(kDesignedResultHeight);
}

MainWindow::~MainWindow() = default;

// Created on first use from the session's folder, foods and options, then kept for the rest of the
// run. finishRun closes it only if it was ever created.
dishes::DishLibrary& MainWindow::dishLibrary() {
    if (!dishLibrary_) {
        dishLibrary_ = std::make_unique<dishes::DishLibrary>(session_.folder(), session_.foods(),
                                                             session_.options());
    }
    return *dishLibrary_;
}

// An editor that is still visible is brought forward instead of a second one being made. Otherwise
// the deferred foods must be loaded first, and a failed load leaves without an editor.
void MainWindow::openDishLibraryEditor() {
    if (auto* open = dishLibraryEditor()) {
        open->raise();
        open->activateWindow();
        return;
    }
    if (!finishStart())
        return;
    auto* editor =
        new dishes::DishLibraryEditor(dishLibrary(), *services_.prompter, *services_.dialogs, this);
    // A separate window, modal for the whole application, deleted when it closes.
    // dishLibraryEditor() treats a hidden editor as closed from the moment it is hidden.
    editor->setWindowFlag(Qt::Window);
    editor->setWindowModality(Qt::ApplicationModal);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // When names change in the library, the session reloads its dish names for the record.
    editor->setNamesChanged([this] { session_.reloadDishNames(); });
    // The run's one printer (the one "打印设置" chose).
    if (services_.printOutput)
        editor->setPrintOutput(services_.printOutput);
    // "速录主料": the quick-entry lists enter their foods into the dish being edited.
    editor->setQuickEntryFactory([this](dishes::DishLibraryEditor& e) -> QWidget* {
        // Each panel made this way enters its foods into the editor that asked for it, and its
        // close request closes that editor's entry box.
        auto* panel = new foods::QuickListPanel(foods::QuickListForm::Dish, session_.foods(),
                                                *services_.prompter);
        panel->lists()->setEnterAction([&e](const foods::Food& food) { return e.enterFood(food); });
        connect(panel, &foods::QuickListPanel::closeRequested, &e,
                &dishes::DishLibraryEditor::closeEntryBox);
        return panel;
    });
    // "查询": the dish search marks the dishes whose names hold the text; the editor shows them.
    editor->setSpreadsheetExport([this](dishes::DishLibraryEditor& e) {
        // The spreadsheet export works on the editor's library and the category the editor shows.
        exchange::exportDishSheet(e.library(), e.category(), *services_.prompter, services_.shell);
    });
    editor->setDishSearch([this](dishes::DishLibraryEditor& e) {
        dishes::DishSearchDialog search(e.library(), *services_.prompter, &e);
        services_.dialogs->run(search);
        // The editor shows the marks only when the search found at least one dish.
        if (!search.matches().isEmpty())
            e.showSearchMatches();
    });
    // An editor whose start fails is deleted at once. dishEditor_ is set only for an editor that
    // started and is shown.
    if (!editor->start()) {
        delete editor;
        return;
    }
    dishEditor_ = editor;
    editor->show();
}

void MainWindow::openFoodEditor() {
    if (!finishStart())
        return;
    // The dish library editor, when open, is the window the editor stands in front of.
    QWidget* owner = dishLibraryEditor() ? static_cast<QWidget*>(dishLibraryEditor()) : this;
    // The editor works modally on the session's food table, with the standard data archive beside
    // it. It runs only when its start succeeds, but the lists below are redrawn either way.
    foods::FoodDatabaseEditor editor(session_.foods(), foods::standardDataArchive(),
                                     *services_.prompter, owner);
    if (editor.start())
        services_.dialogs->run(editor);
    // The editor worked on the session's table itself; the lists shown from it are redrawn.
    for (foods::FoodPicker* picker : findChildren<foods::FoodPicker*>()) picker->refreshList();
    if (auto* query = qobject_cast<query::ui::QueryWindow*>(queryWindow()))
        query->foodsChanged();
}

// A hidden query window counts as absent, so a new one is built and centred on the main window. A
// visible one only changes to the page asked for and comes forward.
void MainWindow::openQuery(int page) {
    // A closed window is deleted a moment later; until then it is no longer the open one.
    auto* open = qobject_cast<query::ui::QueryWindow*>(queryWindow());
    if (!open) {
        if (!finishStart())
            return;
        open = new query::ui::QueryWindow(session_.foods(), session_.referenceTable(),
                                          session_.folder(), *services_.prompter, this);
        open->centreOn(this);
        // Kept so that the next request reuses the window while it stays visible.
        queryWindow_ = open;
    }
    open->showPage(page);
    open->show();
    open->raise();
    open->activateWindow();
}

// Null when no window was made, when it has been deleted, or while it is hidden.
QWidget* MainWindow::queryWindow() const {
    return queryWindow_ && queryWindow_->isVisible() ? queryWindow_.data() : nullptr;
}

dishes::DishLibraryEditor* MainWindow::dishLibraryEditor() const {
    // A closed editor is deleted a moment later; until then it is no longer the open one.
    auto* editor = qobject_cast<dishes::DishLibraryEditor*>(dishEditor_.data());
    return editor && editor->isVisible() ? editor : nullptr;
}

// ---- building the window ----------------------------------------------------------------------

void MainWindow::buildResultArea() {
    // results_ owns the page book and its tabs. resultBook_ and resultTabs_ are kept separately;
    // the tabs hide while an entry box is open.
    resultArea_ = new QWidget(this);
    resultArea_->setObjectName(QStringLiteral("Panel_Top"));
    results_ = new nutrition::ResultBook(*services_.prompter, resultArea_);
    // The food sources shown are kept for the chart report.
    connect(results_, &nutrition::ResultBook::foodSourcesShown, this,
            [this](const nutrition::FoodSourcesPage& page) {
                record::storeFoodSources(session_, page);
            });
    // nothing
    resultBook_ = results_->book();
    resultTabs_ = results_->tabs();
    auto* layout = new QVBoxLayout(resultArea_);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(results_, 1);
}

QWidget* MainWindow::buildOptionsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Option"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(4);

    mealPanel_ = new QLabel(page);
    mealPanel_->setObjectName(QStringLiteral("Panel_CB"));
    mealPanel_->setAlignment(Qt::AlignCenter);
    mealPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    mealPanel_->setMinimumHeight(26);
    QFont big = mealPanel_->font();
    // The meal caption is 1.25 times the default point size, and bold.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    big.setBold(true);
    mealPanel_->setFont(big);
    layout->addWidget(mealPanel_);

    mealButtonBox_ = new QWidget(page);
    auto* mealLayout = new QVBoxLayout(mealButtonBox_);
    mealLayout->setContentsMargins(0, 0, 0, 0);
    mealLayout->setSpacing(3);
    // The group is exclusive, and each button's id is its index in record::mealSelections().
    // idClicked therefore maps straight back to the meal, and showMeal checks the button found by
    // the same index.
    mealButtons_ = new QButtonGroup(this);
    mealButtons_->setExclusive(true);
    for (int i = 0; i < record::mealSelections().size(); ++i) {
        auto* b = new QPushButton(record::mealSelections().at(i), mealButtonBox_);
        b->setObjectName(QStringLiteral("Button_Meal%1").arg(i));
        b->setCheckable(true);
        // A click leaves the focus in the grid, whose open editor the meal change enters.
        b->setFocusPolicy(Qt::TabFocus);
        b->setStyleSheet(buttonStyle(record::mealSelections().at(i)));
        b->setMinimumHeight(28);
        mealButtons_->addButton(b, i);
        mealLayout->addWidget(b);
    }
    connect(mealButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { selectMeal(record::mealSelections().at(id)); });
    layout->addWidget(mealButtonBox_);
    layout->addSpacing(8);

    // 汇总 starts disabled, and 结束汇总 below starts disabled and hidden; nothing in this file enables
    // them.
    summaryButton_ = new QPushButton(QStringLiteral("汇总"), page);
    summaryButton_->setObjectName(QStringLiteral("Button_Summary"));
    summaryButton_->setToolTip(QStringLiteral("一周汇总"));
    summaryButton_->setEnabled(false);
    layout->addWidget(summaryButton_);

    modeButton_ = new QToolButton(page);
    modeButton_->setObjectName(QStringLiteral("Button_Mode"));
    modeButton_->setText(QStringLiteral("模式"));
    modeButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    modeButton_->setIconSize(QSize(32, 32));
    modeButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The mode button flips between dish mode and ingredient-list mode, as the two 工作模式 items do.
    connect(modeButton_, &QToolButton::clicked, this, [this] { setWorkingMode(!dishMode()); });
    layout->addWidget(modeButton_);

    endSummaryButton_ = new QPushButton(QStringLiteral("结束汇总"), page);
    endSummaryButton_->setObjectName(QStringLiteral("Button_EndSummary"));
    endSummaryButton_->setEnabled(false);
    endSummaryButton_->hide();
    layout->addWidget(endSummaryButton_);
    layout->addSpacing(8);

    // Entry opens the docked pickers and the quick-entry lists.
    entryButton_ = new QPushButton(page);
    entryButton_->setObjectName(QStringLiteral("Button_Entry"));
    entryButton_->setEnabled(false);
    // Entry and quick entry start disabled and without a caption. showWorkingMode gives them their
    // captions, and buildRecordEntry hands both buttons to RecordEntry.
    quickEntryButton_ = new QPushButton(page);
    quickEntryButton_->setObjectName(QStringLiteral("Button_QuickEntry"));
    quickEntryButton_->setEnabled(false);
    dishEntryButton_ = new QPushButton(QStringLiteral("录入菜肴"), page);
    dishEntryButton_->setObjectName(QStringLiteral("Button_DishEntry"));
    layout->addWidget(entryButton_);
    layout->addWidget(quickEntryButton_);
    layout->addWidget(dishEntryButton_);
    layout->addStretch(1);
    // Clicks leave the focus in the grid: the command enters what its open editor holds.
    for (QPushButton* b :
         {summaryButton_, endSummaryButton_, entryButton_, quickEntryButton_, dishEntryButton_})
        b->setFocusPolicy(Qt::TabFocus);
    return page;
}

QWidget* MainWindow::buildWorkspaceArea() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Panel_Work"));
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);

    pageControl_ = new QTabWidget(area);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    // The page control's width is fixed at 112 pixels. The 选项 and 分类 pages scroll vertically
    // inside it.
    pageControl_->setFixedWidth(112);
    pageControl_->addTab(scrolling(buildOptionsPage()), QStringLiteral("选项"));
    auto* categories = new QWidget;
    categories->setObjectName(QStringLiteral("TabSheet_Class"));
    auto* catLayout = new QVBoxLayout(categories);
    catLayout->setContentsMargins(4, 6, 4, 6);
    catLayout->setSpacing(3);
    // 全部食物 starts checked. categoryPanel_ starts empty and is handed to RecordEntry together with
    // the weight label.
    allFoodsButton_ = new QPushButton(QStringLiteral("全部食物"), categories);
    allFoodsButton_->setObjectName(QStringLiteral("Button_AllFoods"));
    allFoodsButton_->setCheckable(true);
    allFoodsButton_->setChecked(true);
    catLayout->addWidget(allFoodsButton_);
    categoryPanel_ = new QWidget(categories);
    categoryPanel_->setObjectName(QStringLiteral("Panel_Class"));
    auto* panelLayout = new QVBoxLayout(categoryPanel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(3);
    catLayout->addWidget(categoryPanel_);
    catLayout->addStretch(1);
    weightLabel_ = new QLabel(categories);
    weightLabel_->setObjectName(QStringLiteral("Label_Weight"));
    weightLabel_->setAlignment(Qt::AlignCenter);
    weightLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    weightLabel_->setToolTip(QStringLiteral("所列食物的用量合计"));
    catLayout->addWidget(weightLabel_);
    // The chosen group stands out as the meal buttons do.
    categories->setStyleSheet(
        QStringLiteral("QPushButton { padding: 4px; } QPushButton:checked { background: #8dbc6b;"
                       " font-weight: bold; border: 2px solid #4d6b3c; border-radius: 3px; }"));
    pageControl_->addTab(scrolling(categories), QStringLiteral("分类"));
    // A page change commits open edits and closes the entry box before the session switches
    // between the category page (index 1) and the meal view. showMeal sets the index with
    // pageControl_ blocked, so this handler is not entered again.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int page) {
        if (entry_)
            entry_->commitPendingEdits();
        closeEntryBox();
        session_.workspaces().showCategoryPage(page == 1);
        showMeal();
        if (page == 1)
            Q_EMIT categoryPageShown();
        // mealSelected is emitted on every page change, not only on a meal change, so RecordEntry
        // redraws its view through viewChanged.
        Q_EMIT mealSelected(currentMeal());
    });
    layout->addWidget(pageControl_);

    auto* right = new QWidget(area);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    workspaceTabs_ = new QTabBar(right);
    workspaceTabs_->setObjectName(QStringLiteral("TabSet_Work"));
    workspaceTabs_->setExpanding(false);
    // The tabs start without the summary tab. showTabs blocks the tab bar's signals, so filling it
    // does not switch workspace.
    showTabs(false);
    // Tab changes switch workspaces only after start, and index -1 (no tab) is ignored. The
    // workspace number is read from the tab's data, because tab positions and workspace numbers
    // need not match.
    connect(workspaceTabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (started_ && index >= 0)
            switchToWorkspace(workspaceTabs_->tabData(index).toInt());
    });
    rightLayout->addWidget(workspaceTabs_);

    auto* grids = new QSplitter(Qt::Horizontal, right);
    grids->setObjectName(QStringLiteral("Splitter_Grids"));
    grids->setChildrenCollapsible(false);
    // Each grid with a "删除" button at its foot.
    auto gridWithButton = [grids](QTableView*& grid, QToolButton*& button, const char* name,
                                  const char* buttonName) {
        // gridWithButton makes a WorkspaceGrid with a right-aligned 删除 button beneath it. It
        // writes both through its reference parameters and returns the box that holds them.
        auto* box = new QWidget(grids);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        grid = new WorkspaceGrid(box);
        grid->setObjectName(QString::fromLatin1(name));
        layout->addWidget(grid, 1);
        button = new QToolButton(box);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setText(QStringLiteral("删除"));
        button->setIcon(box->style()->standardIcon(QStyle::SP_DialogDiscardButton));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(button);
        layout->addLayout(row);
        return box;
    };
    dishBox_ = gridWithButton(dishGrid_, deleteDishButton_, "DBGrid_M", "Button_DeleteDish");
    // The dish grid comes first and keeps its width (stretch 0), while the food grid takes any
    // extra. 190 and 810 are the starting proportions.
    QWidget* foodBox = gridWithButton(foodGrid_, deleteFoodButton_, "DBGrid1", "Button_DeleteFood");
    dishGrid_->setToolTip(QStringLiteral("双击输入菜肴名称"));
    for (QTableView* g : {dishGrid_, foodGrid_}) {
        g->setAlternatingRowColors(false);
        g->setStyleSheet(
            QStringLiteral("QTableView { background: %1; }").arg(record::kGridColour.name()));
        // The row height is the font height plus 8 pixels, so a 16-pixel font gives 24-pixel rows.
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    }
    grids->addWidget(dishBox_);
    grids->addWidget(foodBox);
    grids->setStretchFactor(0, 0);
    grids->setStretchFactor(1, 1);
    grids->setSizes({190, 810});
    rightLayout->addWidget(grids, 1);

    // The entry panel holds whichever box showEntryBox places in it. It has a fixed height and
    // starts hidden, and entryBoxOpen reads its visibility.
    entryPanel_ = new QWidget(right);
    entryPanel_->setObjectName(QStringLiteral("Panel_Entry"));
    entryPanel_->setFixedHeight(kEntryPanelHeight);
    entryLayout_ = new QVBoxLayout(entryPanel_);
    entryLayout_->setContentsMargins(0, 2, 0, 0);
    entryPanel_->hide();
    rightLayout->addWidget(entryPanel_);
    layout->addWidget(right, 1);
    return area;
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Five panels with widths 130, 130, 130, 130 and 200, of which only the last stretches. Clicks
    // on panels 0–2 run the actions set by setStatusPanelAction. Panel 3 shows the update state.
    // Panel 4 shows the document path and opens its folder.
    const int widths[] = {130, 130, 130, 130, 200};
    for (int i = 0; i < 5; ++i) {
        statusPanels_[i] = new StatusPanel(QStringLiteral("StatusPanel%1").arg(i), widths[i], bar);
        bar->addWidget(statusPanels_[i], i == 4 ? 1 : 0);
        connect(statusPanels_[i], &StatusPanel::clicked, this,
                [this, i] { statusPanelClicked(i); });
    }
    statusPanels_[0]->setToolTip(QStringLiteral("重量属性"));
    statusPanels_[1]->setToolTip(QStringLiteral("就餐人数"));
    statusPanels_[2]->setToolTip(QStringLiteral("保存模式"));
    statusPanels_[4]->setToolTip(QStringLiteral("打开文件所在的文件夹"));
    statusPanels_[3]->setText(kUpdatePanel);
    // The progress bar sits at the right as a permanent widget and starts hidden.
    progressBar_ = new QProgressBar(bar);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setMaximumWidth(220);
    progressBar_->hide();
    bar->addPermanentWidget(progressBar_);
}

void MainWindow::buildUpdateControl() {
    // The control gets everything it uses through Parts, including callbacks that write status
    // panel 3 and end the program through endProgram, so its close skips the unsaved-work
    // questions.
    update::UpdateControl::Parts parts;
    parts.options = &session_.options();
    parts.registry = services_.registry;
    parts.shell = services_.shell;
    parts.prompter = services_.prompter;
    parts.dialogs = services_.dialogs;
    parts.programRoot = session_.folder().root();
    parts.button = menus_->updateButton;
    parts.window = this;
    parts.showStatus = [this](const QString& text) { setStatusText(3, text); };
    parts.closeProgram = [this] { endProgram(); };
    updateControl_ = new update::UpdateControl(std::move(parts), this);
}

void MainWindow::buildRecordEntry() {
    // A missing dialog runner or print output is replaced by one the window owns. From here on,
    // services_ holds non-null pointers for both, and later code dereferences them without
    // checking.
    if (!services_.dialogs) {
        ownDialogs_ = std::make_unique<record::ModalDialogRunner>();
        services_.dialogs = ownDialogs_.get();
    }
    if (!services_.printOutput) {
        ownPrintOutput_ = std::make_unique<reports::SystemPrintOutput>();
        services_.printOutput = ownPrintOutput_.get();
    }
    // The widgets RecordEntry works on. It also gets its own copy of the dish categories, read
    // from the file again.
    record::EntryWidgets w;
    w.dishGrid = dishGrid_;
    w.foodGrid = foodGrid_;
    w.entryButton = entryButton_;
    w.quickEntryButton = quickEntryButton_;
    w.deleteDishButton = deleteDishButton_;
    w.deleteFoodButton = deleteFoodButton_;
    w.allFoodsButton = allFoodsButton_;
    w.categoryPanel = categoryPanel_;
    w.weightLabel = weightLabel_;
    w.results = results_;
    w.save = menus_->save;
    w.saveOther = menus_->saveOtherMenu;
    w.dishCategories = dishCategories(session_.folder());
    entry_ =
        new record::RecordEntry(session_, *services_.prompter, *services_.dialogs, *this, w, this);
    // RecordEntry follows the window only through these signals: workspace switches, meal and mode
    // changes (both redraw its view), the 分类 page being shown, and the entry box closing.
    connect(this, &MainWindow::workspaceSwitched, entry_, &record::RecordEntry::workspaceShown);
    connect(this, &MainWindow::mealSelected, entry_, &record::RecordEntry::viewChanged);
    connect(this, &MainWindow::workingModeChanged, entry_, &record::RecordEntry::viewChanged);
    connect(this, &MainWindow::categoryPageShown, entry_, &record::RecordEntry::categoryPageShown);
    connect(this, &MainWindow::entryBoxClosed, entry_, &record::RecordEntry::entryBoxClosed);

    // Dishes between the library and the record, on the run's one library.
    dishActions_ = new dishes::DishEntryActions(
        *entry_, [this]() -> dishes::DishLibrary& { return dishLibrary(); }, *services_.prompter,
        *services_.dialogs, this);
    // The library is passed as a function, so it is created only when a dish command first needs
    // it. The lookup and the two dish commands below reach dishActions_ through this plain
    // pointer.
    dishes::DishEntryActions* dishActions = dishActions_;
    entry_->setDishLookup([dishActions](qint64 dish, const QString& name) {
        return dishActions->lookUp(dish, name);
    });
    entry_->setDishCommands(
        [dishActions] { dishActions->openPicker(); },
        [dishActions](int category) { dishActions->storeCurrentDish(category); });
    connect(dishEntryButton_, &QPushButton::clicked, dishActions_,
            &dishes::DishEntryActions::toggleDockedPicker);
    // DishEntryActions opens the library editor through the window, which reuses an editor that is
    // already open.
    dishActions_->setEditorOpener([this] { openDishLibraryEditor(); });
    // A dish stored while the editor is open is one of its steps.
    dishActions_->setStoreSteps([this](const dishes::Edit& edit, const QString& dish) {
        if (dishes::DishLibraryEditor* editor = dishLibraryEditor())
            editor->made(edit, dishes::editor::kEditStore, dish);
    });
}

void MainWindow::connectMenus() {
    MainMenus& m = *menus_;
    // Both exit items only close the window; closeEvent then decides whether the close goes
    // through.
    connect(m.exit, &QAction::triggered, this, &QWidget::close);
    connect(m.exitButton, &QAction::triggered, this, &QWidget::close);
    connect(m.dishMode, &QAction::triggered, this, [this] { setWorkingMode(true); });
    connect(m.listMode, &QAction::triggered, this, [this] { setWorkingMode(false); });
    // The entry-method items only change the option; showWorkingMode reads it back into the
    // checks.
    connect(m.searchEntry, &QAction::triggered, this,
            [this] { session_.options().setImmediateDishEntry(false); });
    connect(m.immediateEntry, &QAction::triggered, this,
            [this] { session_.options().setImmediateDishEntry(true); });

    // Record entry.
    record::RecordEntry* entry = entry_;
    connect(m.addDish, &QAction::triggered, entry, &record::RecordEntry::addDish);
    connect(m.enterFood, &QAction::triggered, entry, &record::RecordEntry::toggleFoodPicker);
    connect(m.quickFood, &QAction::triggered, entry, &record::RecordEntry::toggleQuickList);
    connect(m.clearDay, &QAction::triggered, entry, &record::RecordEntry::clearWorkspace);
    connect(m.excelOut, &QAction::triggered, this, [this] {
        entry_->commitPendingEdits();
        // The save mode is read after the pending edits are committed and before the export runs.
        const bool week = session_.options().saveMode() == settings::SaveMode::Week;
        // A week's export visits every day: the day shown is shown again.
        if (exchange::exportRecordSheet(session_, *services_.prompter, services_.shell) && week)
            entry_->workspaceShown();
    });
    // The import calls back with the menu's rows. A false result from replaceByMenu goes back to
    // it unchanged, and then the view is left as it was.
    connect(m.excelIn, &QAction::triggered, this, [this] {
        exchange::importMenuSheet(session_, *services_.prompter,
                                  [this](const QList<record::MenuRow>& rows) {
                                      if (!entry_->replaceByMenu(rows))
                                          return false;
                                      // A menu comes in dish by dish: the whole day is
                                      // shown in dish mode.
                                      setWorkingMode(true);
                                      selectMeal(record::kWholeDay);
                                      return true;
                                  });
    });
    // The export dialog needs the foods, so an unfinished start is finished first. A failed load
    // ends the program and the dialog never opens.
    connect(m.taloma, &QAction::triggered, this, [this] {
        if (!finishStart())
            return;
        // Edits still open count as changes of the day on screen.
        entry_->commitPendingEdits();
        exchange::MealPlanExportDialog dialog(session_, *services_.prompter, this);
        services_.dialogs->run(dialog);
    });
    connect(m.resort, &QAction::triggered, entry, &record::RecordEntry::resortByMeal);
    connect(m.undo, &QAction::triggered, entry, &record::RecordEntry::undo);
    connect(m.redo, &QAction::triggered, entry, &record::RecordEntry::redo);
    // The undo items follow the current undo stack. showUndoSteps runs once here to show the
    // starting state.
    connect(&entry->undoSteps(), &record::RecordUndo::changed, this, &MainWindow::showUndoSteps);
    showUndoSteps();
    connect(m.calculator, &QAction::triggered, entry, &record::RecordEntry::openCalculator);
    // moveDish was built from record::meals() in the same order, so index i names the meal a dish
    // moves to.
    for (int i = 0; i < m.moveDish.size(); ++i) {
        const QString meal = record::meals().at(i);
        connect(m.moveDish.at(i), &QAction::triggered, entry,
                [entry, meal] { entry->moveCurrentDish(meal); });
    }
    // All of these start disabled in MainMenus and are enabled here, once connected.
    for (QAction* a : {m.addDish, m.enterFood, m.quickFood, m.clearDay, m.resort, m.calculator,
                       m.excelOut, m.excelIn, m.taloma})
        a->setEnabled(true);
    connect(m.addDishSet, &QAction::triggered, dishActions_, &dishes::DishEntryActions::openPicker);
    m.addDishSet->setEnabled(true);
    // Index i is the category passed to storeCurrentDish, the same position its caption had in the
    // categories list.
    for (int i = 0; i < m.storeDish.size(); ++i) {
        connect(m.storeDish.at(i), &QAction::triggered, dishActions_,
                [this, i] { dishActions_->storeCurrentDish(i); });
        m.storeDish.at(i)->setEnabled(true);
    }
    // With no categories the store submenu stays disabled, since it would open empty.
    if (auto* store = findChild<QMenu*>(QStringLiteral("N_StoreDish_Menu")))
        store->menuAction()->setEnabled(!m.storeDish.isEmpty());
    m.moveDishMenu->menuAction()->setEnabled(true);
    connect(m.guide, &QAction::triggered, this,
            [this] { showHelp(QString::fromUtf8(HelpWindow::kOperation)); });
    connect(m.quickStart, &QAction::triggered, this,
            [this] { showHelp(QString::fromUtf8(HelpWindow::kQuickStart)); });
    if (QAction* dishLibrary = findChild<QAction*>(QStringLiteral("N_DishLibrary"))) {
        connect(dishLibrary, &QAction::triggered, this, &MainWindow::openDishLibraryEditor);
        dishLibrary->setEnabled(true);
    }
    // 查询: each item opens the query window on its page.
    const std::pair<const char*, int> queryItems[] = {
        {"N_QueryFood", query::ui::QueryWindow::FoodPage},
        {"N_QueryNutrient", query::ui::QueryWindow::NutrientPage},
        {"N_QueryReference", query::ui::QueryWindow::ReferencePage},
        {"N_QuerySimilar", query::ui::QueryWindow::SimilarPage},
        {"N_Guideline1", query::ui::QueryWindow::GuidelinesPage},
        {"N_Guideline2", query::ui::QueryWindow::PagodaPage},
        {"N_Guideline3", query::ui::QueryWindow::PagodaNotesPage},
        {"N_Guideline4", query::ui::QueryWindow::GroupGuidelinesPage},
        {"N_Guidelines", -1}};
    // Every query item is enabled. N_Guidelines, with page -1, only opens its submenu, so it gets
    // no connection.
    for (const auto& [name, page] : queryItems) {
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(name))) {
            a->setEnabled(true);
            if (page >= 0)
                connect(a, &QAction::triggered, this, [this, page = page] { openQuery(page); });
        }
    }
    connect(m.foodDatabase, &QAction::triggered, this, [this] {
        services_.prompter->inform(messages::kFoodDatabaseHint, messages::kFoodDatabaseTitle);
    });
    if (QAction* signature = findChild<QAction*>(QStringLiteral("N_QM"))) {
        connect(signature, &QAction::triggered, this, [this] {
            reports::SignatureDialog dialog(session_.options(), *services_.prompter, this);
            services_.dialogs->run(dialog);
        });
        signature->setEnabled(true);
    }
    // N_Pring1 prints and N_Pring2 previews, both through openPrintDialog.
    const std::pair<const char*, bool> printItems[] = {{"N_Pring1", false}, {"N_Pring2", true}};
    for (const auto& [name, preview] : printItems) {
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(name))) {
            connect(a, &QAction::triggered, this,
                    [this, preview = preview] { openPrintDialog(preview); });
            a->setEnabled(true);
        }
    }
    connect(m.nutritionPanel, &QAction::triggered, this, &MainWindow::openNutritionPanel);
    if (QAction* setup = findChild<QAction*>(QStringLiteral("N26"))) {
        connect(setup, &QAction::triggered, this, [this] {
            // A false result from setUpPrinter is reported as no printer being available.
            if (!services_.printOutput->setUpPrinter(this))
                services_.prompter->warn(reports::messages::kNoPrinter,
                                         reports::messages::kPrinterErrorTitle);
        });
        setup->setEnabled(true);
    }
    connect(m.about, &QAction::triggered, this, [this] {
        const update::ProgramVersion version = update::currentVersion();
        services_.prompter->inform(
            messages::aboutText(base::baseTitle(), version.text, version.build),
            messages::kAboutTitle);
    });
    connect(m.dataVersion, &QAction::triggered, this, [this] {
        services_.prompter->inform(messages::kDataVersion, messages::kDataVersionTitle);
    });
}

// The dialog is made once and reused; a request while it is visible is ignored. The host callbacks
// let it show a report page in an enlarged result area, restore the height remembered at opening,
// and disable the central widget, toolbar and status bar.
void MainWindow::openPrintDialog(bool preview) {
    if (!printDialog_) {
        reports::PrintDialogHost host;
        // The report's page is shown as it prints, in the larger result area.
        host.showResultPage = [this](int page) {
            results_->setCurrentPage(page);
            setResultHeight(kPrintResultHeight);
        };
        host.restoreResultView = [this] { setResultHeight(resultHeightBeforePrint_); };
        host.setWindowEnabled = [this](bool enabled) {
            for (QWidget* w : {centralWidget(), static_cast<QWidget*>(menus_->toolBar()),
                               static_cast<QWidget*>(statusBar())})
                w->setEnabled(enabled);
        };
        printDialog_ = new reports::PrintDialog(session_, *services_.prompter,
                                                *services_.printOutput, std::move(host), this);
        printDialog_->setWindowFlag(Qt::Dialog);
    }
    if (printDialog_->isVisible())
        return;
    // Taken just before each opening, so restoreResultView returns to the height of that moment.
    resultHeightBeforePrint_ = resultHeight();
    const record::Workspaces& ws = session_.workspaces();
    // With no current workspace (-1), the caption of workspace 0 is used.
    printDialog_->open(
        preview ? reports::PrintDialog::Mode::Preview : reports::PrintDialog::Mode::Print,
        record::workspaceCaption(session_, ws.current() < 0 ? 0 : ws.current()));
}

void MainWindow::openNutritionPanel() {
    // Only label mode shows the item, and the call returns at once in any other mode. The panel is
    // computed first only to check it: a failure shows its message and no dialog opens.
    if (!labelMode())
        return;
    // A product without amounts has no panel: say why instead of an empty window.
    if (const store::Result<reports::NutritionPanel> panel =
            reports::productPanel(session_, reports::PanelOptions());
        !panel) {
        services_.prompter->warn(panel.message());
        return;
    }
    reports::NutritionPanelDialog dialog(session_, *services_.prompter, *services_.printOutput,
                                         this);
    services_.dialogs->run(dialog);
}

// ---- start-up ---------------------------------------------------------------------------------

MainWindow::StartResult MainWindow::start(const QString& commandLineDocument) {
    // start runs before the first show. It returns Quit when preparing the session or upgrading
    // the base data fails.
    base::Prompter& prompter = *services_.prompter;
    settings::Options& options = session_.options();
    record::Workspaces& workspaces = session_.workspaces();
    // Prepares the folders and the data and opens workspace 0 (an open error was shown); the
    // foods come after the first frame.
    if (!session_.start(foods::standardDataArchive(), prompter, record::Session::Foods::WhenUsed))
        return StartResult::Quit;

    if (!session_.baseDataCurrent()) {
        // The standard tables come back from the standard data the program carries, and the
        // start goes on; a failed upgrade is tried again at the next start.
        prompter.inform(options.restartPending() ? messages::kUpgradeGoesOn
                                                 : messages::kUpgradeStarts);
        if (!session_.upgradeBaseData(foods::standardDataArchive(), prompter))
            return StartResult::Quit;
    }
    // Registers the document extension and writes the program folder into the registry, after the
    // data is known to be current.
    registerFileType();

    showTabs(false);
    // With a workspace open, the document names of all workspaces are cleared. The command-line
    // path is kept for showEvent, which opens it after the first show.
    if (workspaces.isOpen()) {
        for (int n = 0; n < kWorkspaces; ++n) workspaces.setDocumentName(n, QString());
        commandLineDocument_ = commandLineDocument;
        showBareStatus();
        options.setAskFlag(0, 1);
        resultTabs_->setCurrentIndex(0);
        workspaceTabs_->setCurrentIndex(0);
        refreshSaveOtherCaption();
    }

    // The entry-method checks come from the stored option.
    const bool immediate = options.immediateDishEntry();
    menus_->immediateEntry->setChecked(immediate);
    menus_->searchEntry->setChecked(!immediate);
    // Label mode fixes the meal to the whole day and hides the meal menus. Otherwise the stored
    // working mode applies and breakfast is selected.
    if (labelMode()) {
        applyLabelMode();
    } else {
        workspaces.setWorkingMode(options.dishMode() ? record::WorkingMode::Dish
                                                     : record::WorkingMode::IngredientList);
        workspaces.selectMeal(record::kBreakfast);
    }
    showWorkingMode();
    showMeal();
    placeWindow();
    resetTitle();
    options.setAutoUpdate(false);
    // started_ is set only now. Until then, tab changes are ignored, showEvent does nothing, and
    // closeEvent accepts without questions.
    started_ = true;
    entry_->workspaceShown();
    // When the foods were deferred, the application-wide filter makes the first input finish the
    // start, and event() queues the same call after the first paint, whichever comes first.
    if (!session_.foodsLoaded()) {
        finishPending_ = true;
        // Whatever the user does first waits for the foods.
        qApp->installEventFilter(this);
    }
    return StartResult::Run;
}

// Returns whether the run may go on. With nothing pending, this is true unless the run has
// finished. The pending flag and the filter go before the load, so calls during or after it return
// at once. A failed load ends the program and returns false.
bool MainWindow::finishStart() {
    if (!finishPending_)
        return !finished_;
    finishPending_ = false;
    qApp->removeEventFilter(this);
    if (!session_.loadFoods(*services_.prompter)) {
        endProgram();
        return false;
    }
    return true;
}

bool MainWindow::event(QEvent* event) {
    // The first frame is being painted: what the start left follows it.
    if (event->type() == QEvent::Paint && finishPending_ && !finishQueued_) {
        // finishQueued_ lets only the first paint queue a call. If input has already finished the
        // start by the time the queued call runs, it finds nothing pending.
        finishQueued_ = true;
        QMetaObject::invokeMethod(this, &MainWindow::finishStart, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

// Installed on the application, so it sees every object's events. A key, mouse press, double
// click, wheel, context menu, input-method event or touch start finishes the start before the
// event is handled, so the command it triggers finds the foods loaded.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
            (void)finishStart();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Existing tabs are reused: extra ones are removed from the end, missing ones appended, then every
// caption, hint and workspace number is rewritten. Going from n+1 tabs with the summary to n
// without removes only the last one. The blocker keeps this from switching workspace.
void MainWindow::showTabs(bool withSummary) {
    const QSignalBlocker block(workspaceTabs_);
    const QList<record::WorkspaceTab> tabs = session_.workspaces().tabs(withSummary);
    while (workspaceTabs_->count() > tabs.size())
        workspaceTabs_->removeTab(workspaceTabs_->count() - 1);
    for (int i = 0; i < tabs.size(); ++i) {
        if (i >= workspaceTabs_->count())
            workspaceTabs_->addTab(QString());
        workspaceTabs_->setTabText(i, tabs.at(i).caption);
        workspaceTabs_->setTabToolTip(i, tabs.at(i).hint);
        workspaceTabs_->setTabData(i, tabs.at(i).workspace);
    }
}

void MainWindow::applyLabelMode() {
    showTabs(false);
    // The 选项/分类 page control is hidden, because a label has no meal or category page.
    pageControl_->hide();
    results_->setLabelMode(true);
    // A label has no meals.
    menus_->moveDishMenu->menuAction()->setVisible(false);
    menus_->saveMeal->setVisible(false);
    menus_->saveOtherMenu->menuAction()->setVisible(false);
    menus_->workModeMenu->menuAction()->setVisible(false);
    menus_->entryMethodMenu->menuAction()->setVisible(false);
    menus_->nutritionPanel->setVisible(true);
    session_.workspaces().selectMeal(record::kWholeDay);
}

void MainWindow::showMode() {
    if (labelMode()) {
        applyLabelMode();
    } else {
        showTabs(summaryTabShown());
        pageControl_->show();
        results_->setLabelMode(false);
        for (QAction* a : {menus_->moveDishMenu->menuAction(), menus_->saveMeal,
                           menus_->saveOtherMenu->menuAction(), menus_->workModeMenu->menuAction(),
                           menus_->entryMethodMenu->menuAction()})
            a->setVisible(true);
        menus_->nutritionPanel->setVisible(false);
    }
    // Passing through page 1 makes setCurrentPage(0) a real change, even when page 0 was already
    // current.
    results_->setCurrentPage(1);
    results_->setCurrentPage(0);
    showWorkingMode();
    showMeal();
}

// Without a screen service, a 1024×768 screen is assumed. The rule for that size may bring a
// message: information when the window is laid out as if on 800×600, a warning otherwise. The
// primary screen's available geometry is used only when its size matches the screen in question.
// The stored geometry and splitter height then decide where the window goes.
void MainWindow::placeWindow() {
    const QSize screen = services_.screen ? services_.screen->size() : QSize(1024, 768);
    const ScreenRule rule = ruleForScreen(screen);
    if (!rule.message.isEmpty()) {
        if (rule.asIf800x600)
            services_.prompter->inform(rule.message);
        else
            services_.prompter->warn(rule.message);
    }
    QRect desktop(QPoint(0, 0), rule.asIf800x600 ? QSize(800, 600) : screen);
    if (const QScreen* s = QGuiApplication::primaryScreen(); s && s->size() == screen)
        desktop = s->availableGeometry();
    const settings::Options& options = session_.options();
    const WindowPlacement p = app::placeWindow(rule, desktop, options.restoresWindow(),
                                               options.windowGeometry(), options.splitter());
    resize(p.geometry.size());
    move(p.geometry.topLeft());
    setResultHeight(p.resultHeight);
}

void MainWindow::registerFileType() {
    // The registered extensions are .Ybq in label mode and .Uca otherwise; documentExtension gives
    // the lower-case form for captions.
    const QString extension = labelMode() ? QStringLiteral(".Ybq") : QStringLiteral(".Uca");
    // A packaged program has its document type from the package, which opens the documents
    // through its launcher.
    if (services_.association && !update::isPackaged(session_.folder().root()) &&
        !services_.association->isRegistered(extension)) {
        services_.association->registerExtension(extension,
                                                 QCoreApplication::applicationFilePath());
    }
    if (services_.registry)
        settings::writeProgramFolder(*services_.registry, session_.folder().root());
}

// ---- showing ----------------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show after start does this work; earlier or later shows just pass through.
    if (shownOnce_ || !started_)
        return;
    shownOnce_ = true;
    // The splitter has its real height only now.
    if (QLayout* l = layout())
        l->activate();
    setResultHeight(resultHeight_);
    // The command-line document opens only now, after the splitter has its height, through
    // openDocument and its hook.
    if (!commandLineDocument_.isEmpty())
        openDocument(commandLineDocument_);
    // Half a second later the working grid takes the focus; firstFocusTaken_ records that it has.
    QTimer::singleShot(500, this, [this] {
        focusWorkingGrid();
        firstFocusTaken_ = true;
    });
    if (session_.options().restartPending())
        session_.options().setReset(u"");
}

// Needs the hook and the loaded foods. openingDocument_ is true while the hook runs, so a document
// handed over meanwhile waits for the timer instead of opening inside this one.
void MainWindow::openDocument(const QString& path) {
    if (!hooks_.openDocument || !finishStart())
        return;
    openingDocument_ = true;
    hooks_.openDocument(path);
    openingDocument_ = false;
}

void MainWindow::focusWorkingGrid() {
    entry_->focusWorkingGrid();
}

// Restores and raises the window when a second start arrives, while keeping an open modal dialog
// on top. A document it passes is queued, so openHandedOver opens it as soon as that is allowed.
void MainWindow::bringToFront(const QString& documentPath) {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // A dialog that is open keeps the front, as it would have without the second start.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
    if (!documentPath.isEmpty()) {
        handedOver_.append(documentPath);
        openHandedOver();
    }
}

// Once the run has finished, the queue is dropped. Otherwise documents open in arrival order until
// one must wait. That one stays at the head of the queue, and the timer tries again after
// kHandOverRetryMs.
void MainWindow::openHandedOver() {
    if (finished_)
        handedOver_.clear();
    while (!handedOver_.isEmpty()) {
        // A document opened now would replace the record under an open dialog or menu, or in
        // the middle of a long loop (a summary): it waits for them.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
            longLoops_ > 0 || openingDocument_) {
            handOverTimer_->start();
            return;
        }
        openDocument(handedOver_.takeFirst());
    }
}

// Calls nest: each start adds one and each end removes one, never going below zero. When the last
// loop ends with documents queued, the timer opens them shortly after.
void MainWindow::setLongLoopRunning(bool running) {
    longLoops_ = qMax(0, longLoops_ + (running ? 1 : -1));
    if (longLoops_ == 0 && !handedOver_.isEmpty())
        handOverTimer_->start();
}

// The help window is made once and reused. A file that cannot be shown hides it, and the help is
// reported as damaged.
bool MainWindow::showHelp(const QString& topic) {
    const QString file = session_.folder().path(QString::fromUtf8(HelpWindow::kFileName));
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(this);
    if (!helpWindow_->showTopic(file, topic)) {
        helpWindow_->hide();
        services_.prompter->error(messages::kHelpDamaged);
        return false;
    }
    return true;
}

// ---- workspaces, meals and working mode --------------------------------------------------------

int MainWindow::currentWorkspace() const {
    // While no workspace is current, the selected tab's index is used, or 0 when no tab is
    // selected.
    const int n = session_.workspaces().current();
    return n >= 0 ? n : qMax(0, workspaceTabs_->currentIndex());
}

QString MainWindow::currentMeal() const {
    return session_.workspaces().meal();
}

bool MainWindow::dishMode() const {
    return session_.workspaces().workingMode() == record::WorkingMode::Dish;
}

// The summary tab is looked for as the last tab, identified by kSummary in its data.
bool MainWindow::summaryTabShown() const {
    return workspaceTabs_->count() > 0 &&
           workspaceTabs_->tabData(workspaceTabs_->count() - 1).toInt() == kSummary;
}

// Label mode never shows the summary tab, and asking for the state already shown does nothing.
void MainWindow::setSummaryTabShown(bool shown) {
    if (labelMode() || shown == summaryTabShown())
        return;
    showTabs(shown);
}

bool MainWindow::categoryPageActive() const {
    return session_.workspaces().categoryPage();
}

QString MainWindow::documentName(int workspace) const {
    return session_.workspaces().documentName(workspace);
}

// The status bar is redrawn only when the name belongs to the workspace shown.
void MainWindow::setDocumentName(int workspace, const QString& path) {
    session_.workspaces().setDocumentName(workspace, path);
    if (workspace == currentWorkspace())
        refreshStatus();
}

// Both items follow the current stack. With no stack, both are disabled and their captions name no
// edit.
void MainWindow::showUndoSteps() {
    const QUndoStack* steps = entry_->undoSteps().currentStack();
    const bool undo = steps && steps->canUndo();
    const bool redo = steps && steps->canRedo();
    menus_->undo->setEnabled(undo);
    menus_->undo->setText(
        record::messages::namedEdit(record::messages::kUndo, undo ? steps->undoText() : QString()));
    menus_->redo->setEnabled(redo);
    menus_->redo->setText(
        record::messages::namedEdit(record::messages::kRedo, redo ? steps->redoText() : QString()));
}

void MainWindow::switchToWorkspace(int n) {
    // What is still typed belongs to the workspace shown until now.
    entry_->commitPendingEdits();
    closeEntryBox();
    record::Workspaces& workspaces = session_.workspaces();
    const int before = workspaces.current();
    record::SwitchResult r = workspaces.switchTo(n, *services_.prompter);
    if (!r.opened) {
        // The workspace shown before stays; so does its tab.
        for (int i = 0; i < workspaceTabs_->count(); ++i) {
            if (workspaceTabs_->tabData(i).toInt() == before) {
                const QSignalBlocker block(workspaceTabs_);
                workspaceTabs_->setCurrentIndex(i);
            }
        }
        return;
    }
    {
        // A successful switch always returns to the 选项 page, without running the page-change
        // handler.
        const QSignalBlocker block(pageControl_);
        pageControl_->setCurrentIndex(0);
    }
    showWorkingMode();
    showMeal();
    showWorkspaceTexts(r.texts);
    // The summary workspace titles the window with its document's file name, or with the base
    // title when it has no rows.
    if (n == kSummary)
        showSummaryTitle(documentName(kSummary), 0, !workspaces.rowsPresent(kSummary));
    else
        resetTitle();
    Q_EMIT workspaceSwitched(n, r);
    // A workspace without settings asks for them once it is shown.
    if (r.openSettingsDialog)
        settingsActions_->settingsForNewWorkspace();
    focusWorkingGrid();
}

// Edits are committed before the session changes meal. A change the session refuses leaves the
// view as it was and emits nothing.
void MainWindow::selectMeal(const QString& meal) {
    entry_->commitPendingEdits();
    if (!session_.workspaces().selectMeal(meal))
        return;
    showMeal();
    Q_EMIT mealSelected(meal);
}

void MainWindow::showMeal() {
    const QString meal = currentMeal();
    // A meal outside mealSelections gives index -1. No button is newly checked then, so the
    // previous button stays checked.
    const int id = static_cast<int>(record::mealSelections().indexOf(meal));
    if (id >= 0)
        mealButtons_->button(id)->setChecked(true);
    mealPanel_->setText(meal);
    // A dish moves to another meal than the one shown.
    for (int i = 0; i < menus_->moveDish.size(); ++i)
        menus_->moveDish.at(i)->setEnabled(!dishMode() || record::meals().at(i) != meal);
    const QSignalBlocker block(pageControl_);
    pageControl_->setCurrentIndex(categoryPageActive() ? 1 : 0);
}

void MainWindow::setWorkingMode(bool dishMode) {
    entry_->commitPendingEdits();
    session_.workspaces().setWorkingMode(dishMode ? record::WorkingMode::Dish
                                                  : record::WorkingMode::IngredientList);
    showWorkingMode();
}

void MainWindow::showWorkingMode() {
    const bool dish = dishMode();
    // shownDishMode_ remembers the mode last shown, so workingModeChanged is emitted only on a
    // real change.
    const bool changed = dish != shownDishMode_;
    shownDishMode_ = dish;
    dishBox_->setVisible(dish);
    menus_->addDish->setEnabled(dish);
    entryButton_->setText(dish ? QStringLiteral("录入配料") : QStringLiteral("录入食物"));
    quickEntryButton_->setText(dish ? QStringLiteral("速录配料") : QStringLiteral("速录食物"));
    // Every entry shows the mode again: the picture is read, and the page laid out anew, only
    // when the mode it shows changes.
    if (modeIconShown_ != std::optional<bool>(dish)) {
        modeIconShown_ = dish;
        const QString picture = dish ? QStringLiteral("Move1.BMP") : QStringLiteral("Move2.BMP");
        modeButton_->setIcon(QIcon(
            session_.folder().path(base::names::kSdbFile + QStringLiteral("/Image/") + picture)));
    }
    modeButton_->setToolTip(dish ? QStringLiteral("带量食谱模式") : QStringLiteral("食材列表模式"));
    // The menu checks follow chosenWorkingMode, not the mode in effect used above for the grids
    // and captions.
    const bool chosenDish = session_.workspaces().chosenWorkingMode() == record::WorkingMode::Dish;
    menus_->dishMode->setChecked(chosenDish);
    menus_->listMode->setChecked(!chosenDish);
    const bool immediate = session_.options().immediateDishEntry();
    menus_->immediateEntry->setChecked(immediate);
    menus_->searchEntry->setChecked(!immediate);
    if (changed)
        Q_EMIT workingModeChanged(dish);
}

void MainWindow::showRecordView() {
    showWorkingMode();
    showMeal();
}

// ---- entry box --------------------------------------------------------------------------------

void MainWindow::showEntryBox(QWidget* box) {
    // Only one box shows at a time. A box is reparented into the entry panel on first use and
    // stays there. The result height is remembered only when no box was open, so moving from one
    // box to another keeps the height from before the first. The toolbar, result tabs and status
    // bar hide while a box is open.
    if (!box)
        return;
    if (entryBox_ && entryBox_ != box)
        entryBox_->hide();
    const bool wasOpen = entryBoxOpen();
    entryBox_ = box;
    if (box->parentWidget() != entryPanel_) {
        box->setParent(entryPanel_);
        entryLayout_->addWidget(box);
    }
    box->show();
    if (!wasOpen)
        resultHeightBeforeEntryBox_ = resultHeight();
    entryPanel_->show();
    menus_->toolBar()->hide();
    resultTabs_->hide();
    statusBar()->hide();
    setResultHeight(kResultHeightWithEntryBox);
}

// Restores what showEntryBox hid and the remembered height, then tells RecordEntry through
// entryBoxClosed. With no box open, it does nothing and emits nothing.
void MainWindow::closeEntryBox() {
    if (!entryBoxOpen())
        return;
    if (entryBox_)
        entryBox_->hide();
    entryPanel_->hide();
    menus_->toolBar()->show();
    resultTabs_->show();
    statusBar()->show();
    setResultHeight(resultHeightBeforeEntryBox_);
    Q_EMIT entryBoxClosed();
}

QWidget* MainWindow::entryBox() const {
    return entryBox_;
}

bool MainWindow::entryBoxOpen() const {
    return !entryPanel_->isHidden();
}

// The splitter's total is kept: with a total of 700 and a height of 200, the sizes become 200 and
// 500. When the total is not above the height, as before the first layout with a total of 0, the
// sizes height and 1 are set, and the splitter scales them to the space it has.
void MainWindow::setResultHeight(int height) {
    resultHeight_ = height;
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total > height)
        splitter_->setSizes({height, total - height});
    else
        splitter_->setSizes({height, 1});
}

// While the window is hidden, the splitter's sizes are not real yet, so the stored height is
// returned.
int MainWindow::resultHeight() const {
    return isVisible() ? splitter_->sizes().value(0) : resultHeight_;
}

// ---- status bar -------------------------------------------------------------------------------

QString MainWindow::statusText(int panel) const {
    // Panels outside 0–4 read as empty and are never written.
    return panel >= 0 && panel < 5 ? statusPanels_[panel]->text() : QString();
}

void MainWindow::setStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 5)
        statusPanels_[panel]->setText(text);
}

QString MainWindow::documentExtension() const {
    return labelMode() ? QStringLiteral(".ybq") : QStringLiteral(".uca");
}

// The bare captions, as for a workspace without settings. Panel 3, the update state, is left
// alone.
void MainWindow::showBareStatus() {
    setStatusText(0, settings::weightAttributeStatus());
    setStatusText(1, settings::dinersStatus());
    setStatusText(2, settings::bareSaveModeStatus());
    setStatusText(4, settings::bareFilePathStatus());
}

void MainWindow::showWorkspaceTexts(const settings::WorkspaceTexts& texts) {
    setStatusText(0, texts.weightAttributePanel);
    setStatusText(1, texts.peoplePanel);
    // Without settings the save mode is not read, and the caption stays bare.
    setStatusText(
        2, texts.saveModePanel.isEmpty() ? session_.options().saveModeText() : texts.saveModePanel);
    // The path panel shows the stored document name with the extension appended.
    const QString document = documentName(currentWorkspace());
    if (!document.isEmpty())
        setStatusText(4, QStringLiteral(" 文件路径: ") + document + documentExtension());
    else
        setStatusText(4, settings::bareFilePathStatus());
}

void MainWindow::refreshStatus() {
    settings::WorkspaceSettingsFile ws = session_.workspaces().settings();
    showWorkspaceTexts(
        settings::loadWorkspaceTexts(session_.options(), ws, currentWorkspace() == kSummary));
}

// Only panels 0–2 take actions; others are ignored.
void MainWindow::setStatusPanelAction(int panel, std::function<void()> action) {
    if (panel >= 0 && panel < 3)
        statusActions_[panel] = std::move(action);
}

void MainWindow::statusPanelClicked(int panel) {
    if (panel < 3) {
        // The settings dialogs compute the rows again: what is typed counts first.
        entry_->commitPendingEdits();
        if (statusActions_[panel])
            statusActions_[panel]();
        return;
    }
    // Panel 3 does nothing on a click, and panel 4 does nothing without a document.
    if (panel != 4)
        return;
    const QString document = documentName(currentWorkspace());
    if (document.isEmpty())
        return;
    const QString folder = QFileInfo(document).absolutePath();
    // A missing shell and a failure to open the folder give the same warning.
    if (!services_.shell || !services_.shell->openFolder(folder))
        services_.prompter->warn(messages::kPathError);
}

// ---- title ------------------------------------------------------------------------------------

void MainWindow::resetTitle() {
    setWindowTitle(base::baseTitle());
}

// A count of days just summarised comes first: 7 gives "7日汇总结果". Otherwise a summary with rows and
// a document shows the document's file name, and anything else the base title.
void MainWindow::showSummaryTitle(const QString& documentPath, int daysJustSummarised, bool empty) {
    if (daysJustSummarised > 0)
        setWindowTitle(QString::number(daysJustSummarised) + QStringLiteral("日汇总结果"));
    else if (!empty && !documentPath.isEmpty())
        setWindowTitle(QFileInfo(documentPath).fileName());
    else
        resetTitle();
}

// The file name without its last extension, followed by the base title.
void MainWindow::showWeekDocumentTitle(const QString& documentPath) {
    setWindowTitle(QFileInfo(documentPath).completeBaseName() + QStringLiteral(" -- ") +
                   base::baseTitle());
}

// The caption offers the other mode: in week mode it saves the day, otherwise the week.
void MainWindow::refreshSaveOtherCaption() {
    menus_->saveOther->setText(session_.options().saveMode() == settings::SaveMode::Week
                                   ? QStringLiteral("保存当日数据")
                                   : QStringLiteral("保存一周数据"));
}

// ---- closing ----------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once the run has finished, or before start, the window closes without questions; otherwise
    // mayClose decides.
    if (finished_ || !started_ || mayClose()) {
        event->accept();
        return;
    }
    event->ignore();
}

// A pending restart closes at once without storing the window. A running update needs the user's
// consent. Otherwise the unsaved-work questions may save through hooks_.save, and a cancel keeps
// the window open.
bool MainWindow::mayClose() {
    settings::Options& options = session_.options();
    if (options.restartPending()) {
        finishRun(false);
        restartRequested_ = true;
        return true;
    }
    if (updateControl_->running()) {
        if (!askAboutRunningUpdate(*services_.prompter))
            return false;
        finishRun(true);
        return true;
    }
    // What is still typed into a grid is entered before the questions.
    entry_->commitPendingEdits();
    if (!askAboutUnsavedWork(options, *services_.prompter, hooks_.save))
        return false;
    finishRun(true);
    return true;
}

// finishRun sets finished_ first, so the close that follows passes closeEvent without questions.
void MainWindow::endProgram() {
    finishRun(false);
    close();
}

void MainWindow::finishRun(bool storeWindow) {
    settings::Options& options = session_.options();
    if (storeWindow) {
        const QRect frame = frameGeometry();
        // Stored as top, left, width and height: the frame's position with the client area's size.
        options.setWindowGeometry({frame.top(), frame.left(), width(), height()});
        options.setSplitter(resultHeight());
        options.setWeekChanged(false);
    }
    closeEntryBox();
    // A run that ends before its first frame was followed up leaves nothing to build.
    finishPending_ = false;
    qApp->removeEventFilter(this);
    // Stores the working mode, closes the tables and empties Working/ and Temp_/.
    if (dishLibrary_)
        dishLibrary_->close();
    session_.shutDown();
    // From now on finishStart returns false, and openHandedOver drops queued documents.
    finished_ = true;
}

}  // namespace app
