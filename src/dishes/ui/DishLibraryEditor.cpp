/*
 * Main window for editing the dish library: category buttons and an optional page for a second,
 * merged-in library, the dish list, the ingredient grid with its cost box and text pages, and the
 * nutrient panel. Everything shown follows currentDish_, the current dish's row id (0 for none);
 * dishRows_ and ingredientRows_ map grid rows to row ids, and a grid with more rows than ids holds
 * one pending row being typed. Each change is a DishLibrary call returning an Edit, which made()
 * turns into an undo step. commitTexts() writes changed text boxes before anything switches dish,
 * category, page or file.
 */
#include "dishes/ui/DishLibraryEditor.h"

#include "dishes/SearchChoice.h"

#include "base/FileNames.h"
#include "base/Numbers.h"
#include "base/ReportFailure.h"
#include "base/ui/PlainCellDelegate.h"
#include "base/ui/UndoSteps.h"
#include "dishes/DishValues.h"
#include "dishes/Messages.h"
#include "dishes/ui/CategoryEditorDialog.h"
#include "dishes/ui/DishLabelWindow.h"
#include "dishes/ui/DishListView.h"
#include "dishes/ui/DishTotalDialog.h"
#include "dishes/ui/EditorMessages.h"
#include "dishes/ui/IngredientGridDelegate.h"
#include "dishes/ui/LargeTextDialog.h"
#include "dishes/ui/MoveDishDialog.h"
#include "foods/FoodSearch.h"
#include "foods/ui/DishFoodPickerPanel.h"
#include "foods/ui/QuickListDialog.h"
#include "record/Messages.h"
#include "record/SearchList.h"
#include "record/ui/CalculatorDialog.h"
#include "record/ui/DialogRunner.h"
#include "record/ui/SearchResultDialog.h"
#include "reports/DishReports.h"
#include "reports/Signature.h"
#include "reports/ui/PrintOutput.h"
#include "reports/ui/ReportActions.h"
#include "settings/Options.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleValidator>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>

namespace dishes {

namespace {

// The nutrient panel: caption and nutrient number (Y01 ... Y28), in panel order.
struct PanelRow {
    // Caption for the panel's first column, as UTF-8.
    const char* caption;
    // The nutrient number handed to Dish::value and scaledValue; panel order is not number order,
    // so water (1) comes after iodine (27).
    int k;
    // Tooltip for the caption; null when there is none.
    const char* hint = nullptr;
};
constexpr PanelRow kPanelRows[] = {
    {"能量(Kcal)", 2},
    {"蛋白质(g)", 3},
    {"脂肪(g)", 4},
    {"碳水化合物(g)", 5},
    {"膳食纤维(g)", 6},
    {"胆固醇(mg)", 7},
    {"维生素A(μgRE)", 8},
    {"维生素B1(mg)", 9},
    {"维生素B2(mg)", 10},
    {"维生素B6(mg)", 11},
    {"维生素B12(μg)", 12},
    {"叶酸(μg)", 13},
    {"尼克酸(mg)", 14, "烟酸"},
    {"维生素C(mg)", 15},
    {"维生素E(mg)", 16},
    {"钙(mg)", 17},
    {"磷(mg)", 18},
    {"钾(mg)", 19},
    {"钠(mg)", 20},
    {"镁(mg)", 21},
    {"铁(mg)", 22},
    {"锌(mg)", 23},
    {"硒(μg)", 24},
    {"铜(mg)", 25},
    {"锰(mg)", 26},
    {"碘(μg)", 27},
    {"水分(g)", 1},
    {"维生素D(μg)", 28},
};
// The nutrient grid gets one row more than this, for the dish total.
constexpr int kPanelNutrients = static_cast<int>(std::size(kPanelRows));

// The five text boxes the large text window opens, by their number.
struct LargeText {
    const char* title;
    // Only the method, box 1, is edited as rich text.
    bool rich;
};
// Indexed by box number minus one, in the same order as the box lists in buildTextArea and
// eventFilter.
constexpr LargeText kLargeTexts[] = {
    {"菜肴做法", true}, {"菜肴特点", false}, {"性味", false}, {"辅料名称", false}, {"功效", false}};

// An absent value shows as an empty cell, not as 0.
QString valueText(const std::optional<double>& v) {
    return v ? base::numberText(*v) : QString();
}

// Cells are read-only unless editable is passed.
QTableWidgetItem* cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

// The look and behaviour the editor's grids share.
void setUpGrid(QTableView* grid, const char* name) {
    grid->setObjectName(QString::fromLatin1(name));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // NoEditTriggers: no click or key starts editing; editing starts only from code, through
    // editRow or editItem.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setItemDelegate(new base::PlainCellDelegate(grid));
}

QTableWidget* newGrid(QWidget* parent, const char* name, const QStringList& headers) {
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    setUpGrid(grid, name);
    return grid;
}

// The object name is what action() later finds with findChild.
QAction* newAction(QWidget* owner, const char* name, const QString& caption, bool enabled = true) {
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

// A number the user typed: nullopt when it is none or negative.
std::optional<double> typedNumber(const QString& text) {
    bool ok = false;
    const double v = base::parseNumber(text, &ok);
    // "12.5" gives 12.5 and "0" gives 0, while "-3" and "abc" give nullopt.
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

}  // namespace

// The three columns get stretch 2, 5 and 3. files_ works on the same library and reports
// conversion progress to showConversion.
DishLibraryEditor::DishLibraryEditor(DishLibrary& library, base::Prompter& prompter,
                                     record::DialogRunner& dialogs, QWidget* parent)
    : QMainWindow(parent),
      library_(library),
      prompter_(prompter),
      dialogs_(dialogs),
      files_(std::make_unique<LibraryFiles>(library)) {
    setObjectName(QStringLiteral("TForm_CYBase"));
    setWindowTitle(editor::kTitle);
    resize(1180, 780);
    buildMenus();

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    left->addWidget(buildCategoryArea(), 2);
    left->addWidget(buildDishArea(), 3);
    layout->addLayout(left, 2);
    auto* middle = new QVBoxLayout;
    middle->addWidget(buildIngredientArea(), 3);
    middle->addWidget(buildTextArea(), 2);
    layout->addLayout(middle, 5);
    layout->addWidget(buildNutrientPanel(), 3);
    setCentralWidget(central);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label_Status"));
    fileStatus_ = new QLabel(this);
    fileStatus_->setObjectName(QStringLiteral("Label_File"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(status_, 1);
    statusBar()->addWidget(fileStatus_, 2);

    // The conversion panel starts hidden; showConversion lays it over the central widget while a
    // file is converted.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel_Update"));
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addStretch();
    auto* note = new QLabel(editor::kConverting, panel);
    note->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(note);
    conversionBar_ = new QProgressBar(panel);
    conversionBar_->setObjectName(QStringLiteral("ProgressBar_Update"));
    panelLayout->addWidget(conversionBar_);
    panelLayout->addStretch();
    panel->hide();
    conversionPanel_ = panel;
    files_->setConversionProgress([this](int done, int total) { showConversion(done, total); });
}

DishLibraryEditor::~DishLibraryEditor() = default;

// ---- building ---------------------------------------------------------------------------------

void DishLibraryEditor::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
    file->setObjectName(QStringLiteral("Menu_File"));
    // slot may be a member function or a lambda, since connect takes either.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, auto slot,
                      bool enabled = true) {
        QAction* a = newAction(this, name, caption, enabled);
        menu->addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(file, "N_New", QStringLiteral("新建"), &DishLibraryEditor::newLibrary);
    add(file, "N_Open", QStringLiteral("打开"), &DishLibraryEditor::openLibrary);
    add(file, "N_MergeOpen", QStringLiteral("追加打开"), &DishLibraryEditor::mergeOpen);
    add(file, "N_Save", QStringLiteral("保存"), &DishLibraryEditor::save);
    add(file, "N_SaveAs", QStringLiteral("另存为..."), &DishLibraryEditor::saveAs);
    file->addSeparator();
    // The spreadsheet export, the dish reports and the label come with their own windows.
    QAction* excel = newAction(this, "N_Excel1", QStringLiteral("菜肴导出至Excel"), false);
    file->addAction(excel);
    // The action stays disabled until setSpreadsheetExport supplies an exporter; nothing happens
    // on the merge page, and typed texts are committed first so the export sees them.
    connect(excel, &QAction::triggered, this, [this] {
        if (mergePageShown() || !spreadsheetExport_)
            return;
        commitTexts();
        spreadsheetExport_(*this);
    });
    file->addSeparator();
    add(file, "N_Exit", QStringLiteral("退出"), &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑"));
    edit->setObjectName(QStringLiteral("Menu_Edit"));
    undo_ = new QUndoStack(this);
    // Undo and redo start disabled; showUndoSteps enables and names them whenever the stack's
    // index moves.
    QAction* undo = add(edit, "N_Undo", record::messages::kUndo, &DishLibraryEditor::undo, false);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = add(edit, "N_Redo", record::messages::kRedo, &DishLibraryEditor::redo, false);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo_, &QUndoStack::indexChanged, this, &DishLibraryEditor::showUndoSteps);
    edit->addSeparator();
    add(edit, "N_EditCategories", QStringLiteral("编辑菜肴类别"),
        &DishLibraryEditor::editCategories);
    add(edit, "N_SetTotal", QStringLiteral("设定菜肴总量"), &DishLibraryEditor::setDishTotal);
    edit->addSeparator();
    QAction* del = newAction(this, "N_Delete", QStringLiteral("删除"));
    edit->addAction(del);
    // The menu command asks before deleting; the list's context menu, whose item names the dish,
    // deletes without asking.
    connect(del, &QAction::triggered, this, [this] { deleteDish(Confirm::Ask); });
    add(edit, "N_MoveDish", QStringLiteral("菜肴移动到..."), &DishLibraryEditor::moveDish);
    add(edit, "N_ClearLibrary", QStringLiteral("清空菜肴库"), &DishLibraryEditor::clearLibrary);
    edit->addSeparator();
    add(edit, "N_Calculator", QStringLiteral("数值计算器"), &DishLibraryEditor::openCalculator);

    QMenu* print = menuBar()->addMenu(QStringLiteral("打印"));
    print->setObjectName(QStringLiteral("Menu_Print"));
    add(print, "N_PrintDish", QStringLiteral("打印当前菜肴"), [this] { printDish(false); });
    add(print, "N_PrintPreview", QStringLiteral("打印预览"), [this] { printDish(true); });
    add(print, "N_PrintPdf", QStringLiteral("保存为PDF..."), &DishLibraryEditor::saveDishPdf);
    print->addSeparator();
    // A menu print of several dishes is not offered: the item stays hidden.
    QAction* menuPrint = newAction(this, "N2", QStringLiteral("打印营养菜单"), false);
    menuPrint->setVisible(false);
    print->addAction(menuPrint);
    print->addSeparator();
    add(print, "N_PrintSetup", QStringLiteral("打印设置"),
        [this] { reports::setUpPrinter(printer(), prompter_, this); });

    QToolBar* tools = addToolBar(QStringLiteral("ToolBar1"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    // Finds the save action by its object name, so this has to come after the File menu is built.
    tools->addAction(action("N_Save"));
    // The dish search window is its own part; it plugs in here.
    QAction* search = newAction(this, "N_Search", QStringLiteral("查询"), false);
    tools->addAction(search);
    // The action stays disabled until setDishSearch supplies the search window.
    connect(search, &QAction::triggered, this, [this] {
        if (dishSearch_)
            dishSearch_(*this);
    });
    QAction* label = newAction(this, "N_Label", QStringLiteral("食品标签"));
    label->setToolTip(QStringLiteral("制作食品营养标签"));
    tools->addAction(label);
    connect(label, &QAction::triggered, this, &DishLibraryEditor::openLabels);
    QAction* close = newAction(this, "N_Close", QStringLiteral("关闭"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    tools->addAction(close);
}

QWidget* DishLibraryEditor::buildCategoryArea() {
    categoryPages_ = new QTabWidget(this);
    categoryPages_->setObjectName(QStringLiteral("PageControl_Category"));
    auto* page = new QWidget(categoryPages_);
    page->setObjectName(QStringLiteral("TabSheet_Library"));
    categoryLayout_ = new QVBoxLayout(page);
    categoryLayout_->setSpacing(1);
    categoryButtons_ = new QButtonGroup(this);
    connect(categoryButtons_, &QButtonGroup::idClicked, this, &DishLibraryEditor::showCategory);
    categoryPages_->addTab(page, QStringLiteral("菜肴类别"));

    mergePage_ = new QWidget(categoryPages_);
    mergePage_->setObjectName(QStringLiteral("TabSheet_Merge"));
    mergeLayout_ = new QVBoxLayout(mergePage_);
    mergeLayout_->setSpacing(1);
    mergeButtons_ = new QButtonGroup(this);
    // A merge button shows that category of the second library and pops up the menu of this
    // library's categories at the button's centre, to choose where to copy it.
    connect(mergeButtons_, &QButtonGroup::idClicked, this, [this](int id) {
        showMergeCategory(id);
        if (QAbstractButton* b = mergeButtons_->button(id))
            mergeMenu_->popup(b->mapToGlobal(QPoint(b->width() / 2, b->height() / 2)));
    });
    mergeMenu_ = new QMenu(this);
    mergeMenu_->setObjectName(QStringLiteral("PopupMenu_Merge"));
    categoryPages_->addTab(mergePage_, editor::kMergePage);
    // Tab 1 is the merge page, hidden until mergeOpen succeeds.
    categoryPages_->setTabVisible(1, false);
    connect(categoryPages_, &QTabWidget::currentChanged, this, [this](int page) {
        // Returning to tab 0 while a second library is open shows the library's category again;
        // switching to tab 1 shows the merge category.
        if (page == 0 && files_->second().isOpen())
            showCategory(category_);
        else if (page == 1)
            showMergeCategory(mergeCategory_);
    });
    return categoryPages_;
}

QWidget* DishLibraryEditor::buildDishArea() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    categoryCaption_ = new QLabel(box);
    categoryCaption_->setObjectName(QStringLiteral("Label_Category"));
    layout->addWidget(categoryCaption_);
    dishGrid_ = new DishListView(box);
    setUpGrid(dishGrid_, "DBGrid_Dishes");
    dishGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(dishGrid_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("添加菜肴"), box);
    add->setObjectName(QStringLiteral("Button_AddDish"));
    add->setToolTip(QStringLiteral("添加新菜肴"));
    auto* rename = new QPushButton(QStringLiteral("修 改"), box);
    rename->setObjectName(QStringLiteral("Button_RenameDish"));
    rename->setToolTip(QStringLiteral("修改菜肴名称"));
    auto* del = new QPushButton(QStringLiteral("删 除"), box);
    del->setObjectName(QStringLiteral("Button_DeleteDish"));
    del->setToolTip(QStringLiteral("删除光标处菜肴"));
    for (QPushButton* b : {add, rename, del}) buttons->addWidget(b);
    layout->addLayout(buttons);
    libraryControls_ << add << rename << del;
    connect(add, &QPushButton::clicked, this, &DishLibraryEditor::addDish);
    connect(rename, &QPushButton::clicked, this, &DishLibraryEditor::renameDish);
    connect(del, &QPushButton::clicked, this, [this] { deleteDish(Confirm::Ask); });
    // Ignored while the code refills or moves the list, and on the merge page. A row past
    // dishRows_ is the pending new dish and selects row id 0.
    connect(dishGrid_, &DishListView::currentRowChanged, this, [this](int row) {
        if (filling_ || mergePageShown())
            return;
        selectDish(row >= 0 && row < dishRows_.size() ? dishRows_.at(row) : 0);
    });
    // A double-click anywhere in the list, also below its rows.
    dishGrid_->viewport()->installEventFilter(this);
    // Queued: the handler runs later from the event loop, outside the delegate's own signal, so it
    // may rebuild the rows the editor belonged to.
    connect(
        dishGrid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
        [this](QWidget* e, QAbstractItemDelegate::EndEditHint hint) { dishEditorClosed(e, hint); },
        Qt::QueuedConnection);
    connect(dishGrid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const std::optional<Dish> d = currentDish();
        if (mergePageShown())
            return;
        QMenu menu(this);
        menu.addAction(QStringLiteral("添加菜肴"), this, &DishLibraryEditor::addDish);
        menu.addAction(QStringLiteral("修改菜肴名称"), this, &DishLibraryEditor::renameDish);
        // Deleting and moving are offered only for a named current dish.
        if (d && !d->name.isEmpty()) {
            menu.addAction(editor::deleteItem(d->name), this,
                           [this] { deleteDish(Confirm::DoNotAsk); });
            menu.addAction(editor::moveItem(d->name), this, &DishLibraryEditor::moveDish);
        }
        menu.addAction(QStringLiteral("保存"), this, &DishLibraryEditor::save);
        menu.exec(dishGrid_->viewport()->mapToGlobal(at));
    });
    return box;
}

QWidget* DishLibraryEditor::buildIngredientArea() {
    auto* box = new QGroupBox(QStringLiteral("主料"), this);
    auto* layout = new QVBoxLayout(box);
    auto* top = new QHBoxLayout;
    ingredientGrid_ = newGrid(box, "DBGrid_Ingredients",
                              {QStringLiteral("主料名称"), QStringLiteral("用量(克)"),
                               QStringLiteral("净料单价(元/千克)")});
    ingredientGrid_->setColumnWidth(NameColumn, 180);
    // The delegate draws buttons in the name and amount columns; a click reaches
    // ingredientButtonClicked with that cell's index.
    auto* cells = new IngredientGridDelegate({NameColumn, AmountColumn}, ingredientGrid_);
    ingredientGrid_->setItemDelegate(cells);
    connect(cells, &IngredientGridDelegate::buttonClicked, this,
            &DishLibraryEditor::ingredientButtonClicked);
    ingredientGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    top->addWidget(ingredientGrid_, 3);

    // The cost box beside the grid.
    auto* cost = new QGroupBox(QStringLiteral("成本核算"), box);
    cost->setObjectName(QStringLiteral("GroupBox_Cost"));
    auto* form = new QGridLayout(cost);
    dishNameLabel_ = new QLabel(cost);
    dishNameLabel_->setObjectName(QStringLiteral("Label_DishName"));
    form->addWidget(dishNameLabel_, 0, 0, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("毛利率"), cost), 1, 0);
    marginBox_ = new QLineEdit(cost);
    marginBox_->setObjectName(QStringLiteral("Edit_Margin"));
    marginBox_->setToolTip(QStringLiteral("内扣毛利率"));
    // The margin is a whole percent from 0 to 99.
    marginBox_->setValidator(new QIntValidator(0, 99, marginBox_));
    form->addWidget(marginBox_, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("%"), cost), 1, 2);
    form->addWidget(new QLabel(QStringLiteral("菜肴售价"), cost), 2, 0);
    priceLabel_ = new QLabel(cost);
    priceLabel_->setObjectName(QStringLiteral("Label_Price"));
    priceLabel_->setToolTip(QStringLiteral("菜肴售价（元）＝总成本÷(1－毛利率)"));
    form->addWidget(priceLabel_, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("元"), cost), 2, 2);
    picture_ = new QLabel(cost);
    picture_->setObjectName(QStringLiteral("Image_Dish"));
    picture_->setFixedSize(160, 120);
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setContextMenuPolicy(Qt::CustomContextMenu);
    form->addWidget(picture_, 3, 0, 1, 3);
    top->addWidget(cost, 1);
    layout->addLayout(top);
    // editingFinished also fires when focus leaves an unchanged box; isModified keeps that from
    // storing anything.
    connect(marginBox_, &QLineEdit::editingFinished, this, [this] {
        if (marginBox_->isModified())
            enterMargin(marginBox_->text());
    });
    connect(picture_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(editor::kLoadPicture, this, &DishLibraryEditor::loadPicture);
        menu.addAction(editor::kClearPicture, this, &DishLibraryEditor::clearPicture);
        menu.exec(picture_->mapToGlobal(at));
    });

    auto* buttons = new QHBoxLayout;
    auto* enter = new QPushButton(QStringLiteral("录入主料"), box);
    enter->setObjectName(QStringLiteral("Button_EnterIngredient"));
    enter->setToolTip(QStringLiteral("从食物成分库录入菜肴主料"));
    quickEntryButton_ = new QPushButton(QStringLiteral("速录主料"), box);
    quickEntryButton_->setObjectName(QStringLiteral("Button_QuickIngredient"));
    quickEntryButton_->setToolTip(QStringLiteral("从快速窗口录入菜肴主料"));
    // Enabled once setQuickEntryFactory supplies a widget maker.
    quickEntryButton_->setEnabled(false);
    auto* del = new QPushButton(QStringLiteral("删 除"), box);
    del->setObjectName(QStringLiteral("Button_DeleteIngredient"));
    del->setToolTip(QStringLiteral("删除光标处一条食物记录"));
    auto* rename = new QPushButton(QStringLiteral("修 改"), box);
    rename->setObjectName(QStringLiteral("Button_EditIngredient"));
    rename->setToolTip(QStringLiteral("修改光标处食物名称"));
    for (QPushButton* b : {enter, quickEntryButton_, del, rename}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    // libraryControls_ are all disabled while the merge page is shown.
    libraryControls_ << enter << del << rename << marginBox_ << ingredientGrid_;
    connect(enter, &QPushButton::clicked, this, [this] { showFoodPicker(false); });
    // Needs a factory and a named current dish; the widget the factory makes is docked in the
    // entry panel below the grid.
    connect(quickEntryButton_, &QPushButton::clicked, this, [this] {
        if (!makeQuickEntry_)
            return;
        const std::optional<Dish> d = currentDish();
        if (!d || d->name.isEmpty()) {
            prompter_.warn(messages::kIngredientsNeedDish);
            return;
        }
        dockEntryBox(makeQuickEntry_(*this));
    });
    connect(del, &QPushButton::clicked, this, [this] { deleteIngredient(Confirm::Ask); });
    connect(rename, &QPushButton::clicked, this, &DishLibraryEditor::editIngredientName);
    ingredientGrid_->viewport()->installEventFilter(this);
    connect(
        ingredientGrid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
        [this](QWidget* e, QAbstractItemDelegate::EndEditHint hint) {
            ingredientEditorClosed(e, hint);
        },
        Qt::QueuedConnection);
    // Delete is offered only on a row with a stored ingredient, not on the pending row.
    connect(ingredientGrid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        const std::optional<Ingredient> i = library_.ingredient(currentIngredientRow());
        menu.addAction(QStringLiteral("修改主料名称"), this,
                       &DishLibraryEditor::editIngredientName);
        if (i)
            menu.addAction(editor::deleteItem(i->food), this,
                           [this] { deleteIngredient(Confirm::DoNotAsk); });
        menu.addAction(QStringLiteral("用量计算器"), this,
                       &DishLibraryEditor::openAmountCalculator);
        menu.addAction(QStringLiteral("关闭添加主料窗口"), this, &DishLibraryEditor::closeEntryBox);
        menu.addAction(QStringLiteral("保存"), this, &DishLibraryEditor::save);
        menu.exec(ingredientGrid_->viewport()->mapToGlobal(at));
    });

    // Holds the one docked entry box and is hidden while there is none.
    entryPanel_ = new QWidget(box);
    entryPanel_->setObjectName(QStringLiteral("Panel_Entry"));
    entryLayout_ = new QVBoxLayout(entryPanel_);
    entryLayout_->setContentsMargins(0, 0, 0, 0);
    entryPanel_->hide();
    layout->addWidget(entryPanel_, 2);
    return box;
}

QWidget* DishLibraryEditor::buildNutrientPanel() {
    auto* box = new QGroupBox(QStringLiteral("主要营养成分"), this);
    auto* layout = new QVBoxLayout(box);
    nutrientGrid_ = newGrid(box, "Grid_Nutrients",
                            {QStringLiteral("营养成分"), QStringLiteral("实际总量"), QString()});
    nutrientGrid_->setRowCount(kPanelNutrients + 1);
    for (int r = 0; r < kPanelNutrients; ++r) {
        QTableWidgetItem* caption = cell(QString::fromUtf8(kPanelRows[r].caption));
        if (kPanelRows[r].hint)
            caption->setToolTip(QString::fromUtf8(kPanelRows[r].hint));
        nutrientGrid_->setItem(r, 0, caption);
    }
    nutrientGrid_->setItem(kPanelNutrients, 0, cell(QStringLiteral("菜肴总量(g)")));
    nutrientGrid_->setColumnWidth(0, 120);
    layout->addWidget(nutrientGrid_);
    auto* row = new QHBoxLayout;
    setTotalBox_ = new QLineEdit(box);
    setTotalBox_->setObjectName(QStringLiteral("Edit_SetTotal"));
    // Accepts 0 to 99999 with at most one decimal.
    auto* validator = new QDoubleValidator(0, 99999, 1, setTotalBox_);
    validator->setNotation(QDoubleValidator::StandardNotation);
    setTotalBox_->setValidator(validator);
    setTotalBox_->hide();
    setTotalButton_ = new QPushButton(QStringLiteral("设定总量"), box);
    setTotalButton_->setObjectName(QStringLiteral("Button_SetTotal"));
    row->addWidget(setTotalBox_);
    row->addWidget(setTotalButton_);
    layout->addLayout(row);
    // Empty or unreadable text, or a value that rounds to 0 or less, leaves the set total as it
    // was; either way the box closes and the panel is redrawn.
    const auto takeTotal = [this] {
        bool ok = false;
        const double v = base::parseNumber(setTotalBox_->text(), &ok);
        // Rounded half to even: 250.5 gives 250, while 251.5 gives 252.
        const int grams = ok ? static_cast<int>(base::roundHalfEven(v, 0)) : 0;
        if (grams > 0)
            library_.options().setDefaultDishTotal(grams);
        setTotalBox_->hide();
        setTotalButton_->setText(QStringLiteral("设定总量"));
        showNutrients(currentDish());
    };
    // The button toggles: the first click opens the box with the current set total and becomes
    // "确定更改", the second takes the value as Enter does.
    connect(setTotalButton_, &QPushButton::clicked, this, [this, takeTotal] {
        if (setTotalBox_->isVisible()) {
            takeTotal();
            return;
        }
        setTotalBox_->setText(QString::number(library_.options().defaultDishTotal()));
        setTotalBox_->show();
        setTotalBox_->setFocus();
        setTotalButton_->setText(QStringLiteral("确定更改"));
    });
    connect(setTotalBox_, &QLineEdit::returnPressed, this, takeTotal);
    return box;
}

QWidget* DishLibraryEditor::buildTextArea() {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    textPages_ = new QTabWidget(box);
    textPages_->setObjectName(QStringLiteral("PageControl_Texts"));
    auto page = [this](const QString& title) {
        auto* w = new QWidget(textPages_);
        textPages_->addTab(w, title);
        auto* l = new QVBoxLayout(w);
        return l;
    };
    auto labelled = [](QVBoxLayout* l, const QString& caption, QWidget* edit) {
        l->addWidget(new QLabel(caption));
        l->addWidget(edit);
    };
    method_ = new QTextEdit(box);
    method_->setObjectName(QStringLiteral("Memo_Method"));
    method_->setToolTip(QStringLiteral("可记录125个汉字（250个字符）"));
    page(QStringLiteral("做法"))->addWidget(method_);
    features_ = new QPlainTextEdit(box);
    features_->setObjectName(QStringLiteral("Memo_Features"));
    features_->setToolTip(QStringLiteral("可记录100个汉字（200个字符）"));
    page(QStringLiteral("特点"))->addWidget(features_);
    taste_ = new QLineEdit(box);
    taste_->setObjectName(QStringLiteral("Edit_Taste"));
    taste_->setToolTip(QStringLiteral("可记录20个汉字（40个字符）"));
    QVBoxLayout* tastePage = page(QStringLiteral("口味"));
    labelled(tastePage, QStringLiteral("口感、口味："), taste_);
    tastePage->addStretch();
    nature_ = new QLineEdit(box);
    nature_->setObjectName(QStringLiteral("Edit_Nature"));
    nature_->setToolTip(QStringLiteral("可记录40个汉字（80个字符）"));
    effects_ = new QPlainTextEdit(box);
    effects_->setObjectName(QStringLiteral("Memo_Effects"));
    effects_->setToolTip(QStringLiteral("可记录50个汉字（100个字符）"));
    QVBoxLayout* naturePage = page(QStringLiteral("食物属性"));
    labelled(naturePage, QStringLiteral("性味"), nature_);
    labelled(naturePage, QStringLiteral("功效"), effects_);
    suitable_ = new QLineEdit(box);
    suitable_->setObjectName(QStringLiteral("Edit_Suitable"));
    unsuitable_ = new QLineEdit(box);
    unsuitable_->setObjectName(QStringLiteral("Edit_Unsuitable"));
    QVBoxLayout* suitablePage = page(QStringLiteral("宜忌"));
    for (QLineEdit* e : {suitable_, unsuitable_})
        e->setToolTip(QStringLiteral("可记录40个汉字（80个字符）"));
    labelled(suitablePage, QStringLiteral("宜"), suitable_);
    labelled(suitablePage, QStringLiteral("忌"), unsuitable_);
    suitablePage->addStretch();
    layout->addWidget(textPages_, 3);

    auto* aux = new QGroupBox(QStringLiteral("录入辅料"), box);
    auto* auxLayout = new QVBoxLayout(aux);
    seasonings_ = new QPlainTextEdit(aux);
    seasonings_->setObjectName(QStringLiteral("Memo_Seasonings"));
    auxLayout->addWidget(seasonings_);
    auxLayout->addWidget(new QLabel(QStringLiteral("以上辅料不参与营养成分计算"), aux));
    layout->addWidget(aux, 2);

    // Double-click opens the large text window; leaving a box keeps what was typed.
    const QList<QWidget*> large = {method_, features_, nature_, seasonings_, effects_};
    for (QWidget* w : large) {
        w->installEventFilter(this);
        // For scroll areas the mouse events arrive at the viewport, so it is filtered too.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            area->viewport()->installEventFilter(this);
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The list position plus one is the box number that openLargeText and kLargeTexts use:
        // method 1, features 2, nature 3, seasonings 4, effects 5.
        const int n = static_cast<int>(large.indexOf(w)) + 1;
        connect(w, &QWidget::customContextMenuRequested, this, [this, w, n](const QPoint& at) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("大窗口显示"), this, [this, n] { openLargeText(n); });
            menu.addAction(QStringLiteral("保存"), this, &DishLibraryEditor::save);
            menu.exec(w->mapToGlobal(at));
        });
    }
    // These line boxes are filtered only so that leaving them commits their text.
    for (QLineEdit* e : {taste_, suitable_, unsuitable_}) e->installEventFilter(this);
    libraryControls_ << textPages_ << seasonings_;
    return box;
}

// ---- opening ----------------------------------------------------------------------------------

bool DishLibraryEditor::start() {
    // Undo steps of an earlier session are dropped before opening; if opening fails nothing is
    // shown. The library's stored current category is shown first.
    undo_->clear();
    if (!library_.open(prompter_))
        return false;
    category_ = library_.currentCategory();
    captionCategories();
    showCategory(category_);
    showFileName();
    return true;
}

void DishLibraryEditor::setQuickEntryFactory(std::function<QWidget*(DishLibraryEditor&)> make) {
    makeQuickEntry_ = std::move(make);
    quickEntryButton_->setEnabled(bool(makeQuickEntry_));
}

void DishLibraryEditor::setSpreadsheetExport(std::function<void(DishLibraryEditor&)> exporter) {
    spreadsheetExport_ = std::move(exporter);
    action("N_Excel1")->setEnabled(bool(spreadsheetExport_));
}

void DishLibraryEditor::setDishSearch(std::function<void(DishLibraryEditor&)> search) {
    dishSearch_ = std::move(search);
    action("N_Search")->setEnabled(bool(dishSearch_));
}

// Any box already docked is closed first, and nullptr only closes it. The box is reparented and
// made a plain child widget, so a top-level window becomes part of the panel.
void DishLibraryEditor::dockEntryBox(QWidget* box) {
    closeEntryBox();
    if (!box)
        return;
    entryBox_ = box;
    box->setParent(entryPanel_);
    box->setWindowFlags(Qt::Widget);
    entryLayout_->addWidget(box);
    box->show();
    entryPanel_->show();
}

void DishLibraryEditor::closeEntryBox() {
    if (entryBox_) {
        entryBox_->hide();
        // deleteLater, because this is also reached from the docked box's own closeRequested
        // signal.
        entryBox_->deleteLater();
        entryBox_ = nullptr;
    }
    entryPanel_->hide();
}

// Looks up by object name, so it finds the actions made through newAction.
QAction* DishLibraryEditor::action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

QList<QAbstractButton*> DishLibraryEditor::categoryButtons() const {
    return categoryButtons_->buttons();
}

QList<QAbstractButton*> DishLibraryEditor::mergeButtons() const {
    return mergeButtons_->buttons();
}

bool DishLibraryEditor::mergePageShown() const {
    return categoryPages_->currentIndex() == 1;
}

// ---- categories and the dish list -------------------------------------------------------------

namespace {

// All old buttons and layout items, the trailing stretch included, are deleted first. Each
// button's id is its category index, so idClicked hands over the category number; the "全部菜肴"
// button gets Categories::kAll.
void rebuildButtons(QButtonGroup* group, QVBoxLayout* layout, const QStringList& names,
                    const char* prefix, bool withAll, QWidget* parent) {
    for (QAbstractButton* b : group->buttons()) {
        group->removeButton(b);
        delete b;
    }
    while (QLayoutItem* item = layout->takeAt(0)) delete item;
    auto add = [&](int id, const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setFlat(false);
        group->addButton(b, id);
        layout->addWidget(b);
        return b;
    };
    for (int i = 0; i < names.size(); ++i)
        add(i, names.at(i), QString::fromLatin1(prefix) + QString::number(i));
    if (withAll)
        add(Categories::kAll, QStringLiteral("全部菜肴"), QStringLiteral("Button_AllDishes"));
    layout->addStretch();
}

}  // namespace

void DishLibraryEditor::captionCategories() {
    rebuildButtons(categoryButtons_, categoryLayout_, library_.categories().names(),
                   "Button_Category", true, categoryPages_->widget(0));
    for (QAbstractButton* b : categoryButtons_->buttons()) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this, [this, b](const QPoint& at) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("更改菜肴类别"), this,
                           &DishLibraryEditor::editCategories);
            menu.exec(b->mapToGlobal(at));
        });
    }
}

void DishLibraryEditor::captionMergeCategories() {
    rebuildButtons(mergeButtons_, mergeLayout_, files_->second().categories().names(),
                   "Button_MergeCategory", false, mergePage_);
    for (QAbstractButton* b : mergeButtons_->buttons()) b->setToolTip(editor::kMergeHint);
    // The close button goes after the stretch, so it sits at the foot of the merge page.
    auto* close = new QPushButton(QStringLiteral("删除此标签"), mergePage_);
    close->setObjectName(QStringLiteral("Button_ClosePage"));
    connect(close, &QPushButton::clicked, this, &DishLibraryEditor::closeMergePage);
    mergeLayout_->addWidget(close);
}

// Texts are committed before the category changes, and a shown search list gives way to the
// category.
void DishLibraryEditor::showCategory(int category) {
    if (mergePageShown())
        return;
    commitTexts();
    searchShown_ = false;
    category_ = category;
    library_.setCurrentCategory(category);
    if (QAbstractButton* b = categoryButtons_->button(category))
        b->setChecked(true);
    showDishes();
}

void DishLibraryEditor::showDishes() {
    const bool second = mergePageShown();
    // On the merge page the list comes from the second library, after a search from the search
    // matches, otherwise from the current category.
    const QList<DishEntry> list = second         ? files_->second().dishList(mergeCategory_)
                                  : searchShown_ ? library_.searchMatches()
                                                 : library_.dishList(category_);
    const qint64 keep = currentDish_;
    filling_ = true;
    dishRows_.clear();
    dishRows_.reserve(list.size());
    QStringList names;
    names.reserve(list.size());
    // The current dish stays current when it is still listed; otherwise the first row, and none
    // for an empty list. With row ids 7, 9, 12 and keep 9, row 1 stays current; with keep 5, row 0
    // becomes current and currentDish_ becomes 7.
    int current = list.isEmpty() ? -1 : 0;
    for (int r = 0; r < list.size(); ++r) {
        dishRows_ << list.at(r).rowid;
        names << list.at(r).name;
        if (list.at(r).rowid == keep)
            current = r;
    }
    dishGrid_->names()->setNames(std::move(names), !second);
    if (current >= 0)
        dishGrid_->setCurrentCell(current, 0);
    filling_ = false;
    // The second library's page keeps the library's current dish for when it closes.
    if (!second)
        currentDish_ = current < 0 ? 0 : dishRows_.at(current);
    showCurrentDish();
    showStatus();
}

void DishLibraryEditor::showSearchMatches() {
    if (mergePageShown())
        return;
    commitTexts();
    searchShown_ = true;
    currentDish_ = 0;
    showDishes();
}

void DishLibraryEditor::selectDish(qint64 rowid) {
    if (rowid == currentDish_)
        return;
    commitTexts();
    currentDish_ = rowid;
    const int row = static_cast<int>(dishRows_.indexOf(rowid));
    if (row >= 0 && dishGrid_->currentRow() != row) {
        filling_ = true;
        dishGrid_->setCurrentCell(row, 0);
        filling_ = false;
    }
    showCurrentDish();
}

std::optional<Dish> DishLibraryEditor::currentDish() const {
    return currentDish_ ? library_.dish(currentDish_) : std::nullopt;
}

void DishLibraryEditor::showCurrentDish() {
    const std::optional<Dish> d = mergePageShown() ? std::nullopt : currentDish();
    dishNameLabel_->setText(d ? d->name : QString());
    // A dish whose category has no number gives -1 and an empty caption; with no dish, the caption
    // names the shown category.
    const int number = d ? categoryNumber(d->category).value_or(-1) : category_;
    if (mergePageShown())
        categoryCaption_->setText(files_->second().categories().name(mergeCategory_));
    else
        categoryCaption_->setText(number >= 0 ? library_.categoryName(number) : QString());
    // No margin shows an empty box; setModified(false) keeps the loaded text from counting as
    // typed.
    marginBox_->setText(d && d->margin ? QString::number(*d->margin) : QString());
    marginBox_->setModified(false);
    priceLabel_->setText(d ? d->price : QString());
    showIngredients();
    showNutrients(d);
    showTexts(d);
    updateCommands();
}

void DishLibraryEditor::showIngredients() {
    const std::optional<Dish> d = mergePageShown() ? std::nullopt : currentDish();
    // Rows are rebuilt from the library, so a pending ingredient row disappears with each redraw.
    const QList<Ingredient> list = d ? library_.ingredients(*d) : QList<Ingredient>();
    ingredientRows_.clear();
    ingredientGrid_->setRowCount(static_cast<int>(list.size()));
    for (int r = 0; r < list.size(); ++r) {
        const Ingredient& i = list.at(r);
        ingredientRows_ << i.rowid;
        ingredientGrid_->setItem(r, NameColumn, cell(i.food, true));
        ingredientGrid_->setItem(r, AmountColumn, cell(valueText(i.amount), true));
        ingredientGrid_->setItem(r, PriceColumn, cell(valueText(i.unitPrice), true));
    }
}

void DishLibraryEditor::showNutrients(const std::optional<Dish>& d) {
    const int setTotal = library_.options().defaultDishTotal();
    // The third column's header is the set total in grams that the scaled values refer to.
    nutrientGrid_->setHorizontalHeaderItem(2, new QTableWidgetItem(QString::number(setTotal)));
    for (int r = 0; r < kPanelNutrients; ++r) {
        const int k = kPanelRows[r].k;
        nutrientGrid_->setItem(r, 1, cell(d ? valueText(d->value(k)) : QString()));
        nutrientGrid_->setItem(r, 2, cell(d ? valueText(scaledValue(*d, k, setTotal)) : QString()));
    }
    // The total row shows the set total only for a dish with a positive total of its own.
    const bool scaled = d && d->total && *d->total > 0;
    nutrientGrid_->setItem(kPanelNutrients, 1, cell(d ? valueText(d->total) : QString()));
    nutrientGrid_->setItem(kPanelNutrients, 2,
                           cell(scaled ? QString::number(setTotal) : QString()));
}

void DishLibraryEditor::showTexts(const std::optional<Dish>& d) {
    // A dish without a text link shows all boxes empty.
    const DishText t = d && !d->link.isEmpty() ? library_.text(*d) : DishText{};
    // A stored method that looks like HTML is shown rich; otherwise the plain method, falling back
    // to methodText when method is empty.
    if (Qt::mightBeRichText(t.method))
        method_->setHtml(t.method);
    else
        method_->setPlainText(t.method.isEmpty() ? t.methodText : t.method);
    features_->setPlainText(t.features);
    taste_->setText(t.taste);
    nature_->setText(t.nature);
    effects_->setPlainText(t.effects);
    suitable_->setText(t.suitable);
    unsuitable_->setText(t.unsuitable);
    seasonings_->setPlainText(t.seasonings);
    // Every box is marked unmodified after loading, so commitTexts later writes only what the user
    // typed.
    for (QTextDocument* doc : {method_->document(), features_->document(), effects_->document(),
                               seasonings_->document()})
        doc->setModified(false);
    for (QLineEdit* e : {taste_, nature_, suitable_, unsuitable_}) e->setModified(false);
    QPixmap pixmap;
    // Picture data that does not decode leaves the frame empty.
    if (!t.picture.isEmpty() && pixmap.loadFromData(t.picture))
        picture_->setPixmap(
            pixmap.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        picture_->clear();
}

void DishLibraryEditor::commitTexts() {
    const std::optional<Dish> d = currentDish();
    // Nothing is written for no dish or an unnamed one, such as the pending new row.
    if (!d || d->name.isEmpty())
        return;
    // Each box that was changed, once; a refused text stays in its box to be corrected.
    const auto line = [&](QLineEdit* e, TextField field) {
        if (e->isModified() && made(library_.setText(d->rowid, field, e->text(), prompter_),
                                    editor::kEditText, d->name)
                                   .ok)
            e->setModified(false);
    };
    const auto memo = [&](QPlainTextEdit* e, TextField field) {
        if (e->document()->isModified() &&
            made(library_.setText(d->rowid, field, e->toPlainText(), prompter_), editor::kEditText,
                 d->name)
                .ok)
            e->document()->setModified(false);
    };
    memo(seasonings_, TextField::Seasonings);
    memo(features_, TextField::Features);
    memo(effects_, TextField::Effects);
    line(taste_, TextField::Taste);
    line(nature_, TextField::Nature);
    line(suitable_, TextField::Suitable);
    line(unsuitable_, TextField::Unsuitable);
    // The method box is stored as HTML through setMethod; the other boxes are plain text through
    // setText.
    if (method_->document()->isModified() &&
        made(library_.setMethod(d->rowid, method_->toHtml(), prompter_), editor::kEditText, d->name)
            .ok)
        method_->document()->setModified(false);
}

void DishLibraryEditor::showStatus() {
    QString text;
    if (mergePageShown()) {
        const QAbstractButton* b = mergeButtons_->button(mergeCategory_);
        // On the merge page the status names the chosen merge button and counts the grid's rows.
        text = editor::mergeStatus(b ? b->text() : QString(), dishGrid_->rowCount());
    } else if (category_ == Categories::kAll) {
        text = editor::allDishesStatus(static_cast<int>(dishRows_.size()));
    } else if (category_ < library_.categories().count()) {
        text = editor::categoryStatus(library_.categoryName(category_),
                                      static_cast<int>(dishRows_.size()));
    } else {
        text = editor::unnamedCategoryStatus(category_, static_cast<int>(dishRows_.size()));
    }
    status_->setText(text);
}

QString DishLibraryEditor::statusText() const {
    return status_->text();
}

void DishLibraryEditor::showFileName() {
    fileStatus_->setText(editor::fileStatus(QDir::toNativeSeparators(library_.fileName())));
}

void DishLibraryEditor::updateCommands() {
    const bool second = mergePageShown();
    // On the merge page the library's own controls and file and edit commands are off, so the
    // second library can only be browsed and copied from.
    for (QWidget* w : libraryControls_) w->setEnabled(!second);
    for (const char* name : {"N_Delete", "N_MoveDish", "N_EditCategories", "N_ClearLibrary",
                             "N_SetTotal", "N_New", "N_Open", "N_MergeOpen"})
        action(name)->setEnabled(!second);
    const std::optional<Dish> d = second ? std::nullopt : currentDish();
    const bool named = d && !d->name.isEmpty();
    action("N_MoveDish")
        ->setText(named ? editor::moveItem(d->name) : QStringLiteral("菜肴移动到..."));
    // Moving needs a named dish; the action's text then names it.
    action("N_MoveDish")->setEnabled(named);
}

// ---- dishes -----------------------------------------------------------------------------------

bool DishLibraryEditor::hasPendingDish() const {
    // While a new dish is being named the grid has one row more than the ids: 4 rows with 3 ids
    // means row 3 is pending.
    return dishGrid_->rowCount() > dishRows_.size();
}

void DishLibraryEditor::addDish() {
    if (mergePageShown())
        return;
    // A new dish needs a real category, not the all-dishes view, and only one pending row may
    // exist at a time.
    if (category_ == Categories::kAll) {
        prompter_.warn(messages::kChooseCategory);
        return;
    }
    if (hasPendingDish())
        return;
    commitTexts();
    const int row = dishGrid_->rowCount();
    filling_ = true;
    // The empty row is appended under filling_, so the row signal selects nothing; currentDish_ 0
    // then empties the dish panels until the name is entered.
    dishGrid_->names()->appendEmptyRow();
    dishGrid_->setCurrentCell(row, 0);
    filling_ = false;
    currentDish_ = 0;
    showCurrentDish();
    dishGrid_->editRow(row);
}

void DishLibraryEditor::renameDish() {
    const int row = dishGrid_->currentRow();
    if (row < 0 || mergePageShown())
        return;
    dishGrid_->editRow(row);
}

void DishLibraryEditor::dishEditorClosed(QWidget*, int hint) {
    const int row = dishGrid_->currentRow();
    if (row < 0 || row >= dishGrid_->rowCount())
        return;
    const QString name = dishGrid_->text(row).trimmed();
    const bool pending = row >= dishRows_.size();
    const bool submitted = hint == QAbstractItemDelegate::SubmitModelCache;
    // RevertModelCache (Esc) redraws; a pending row closed empty without SubmitModelCache (Enter)
    // is dropped quietly, while Enter on an empty name warns below.
    if (hint == QAbstractItemDelegate::RevertModelCache ||
        (pending && name.isEmpty() && !submitted)) {
        showDishes();
        return;
    }
    Edit edit;
    if (pending) {
        if (name.isEmpty()) {
            prompter_.warn(messages::kDishNameEmpty);
            showDishes();
            return;
        }
        edit = made(library_.addDish(category_, name, prompter_), editor::kEditAddDish, name);
    } else {
        const std::optional<Dish> d = library_.dish(dishRows_.at(row));
        // An unchanged name, or a row whose dish is gone, stores nothing and leaves the list as it
        // is.
        if (!d || d->name == name)
            return;
        if (name.isEmpty()) {
            prompter_.warn(messages::kDishNameEmpty);
            showDishes();
            return;
        }
        edit = made(library_.renameDish(d->rowid, name, prompter_), editor::kEditRenameDish, name);
    }
    if (edit.ok) {
        currentDish_ = edit.row;
        // The name rule files a dish under its own category and makes that the current one.
        if (const std::optional<Dish> d = library_.dish(edit.row)) {
            // When the stored dish ended up in a category other than the shown one, that category
            // is shown instead, unless all dishes are listed.
            if (const std::optional<int> n = categoryNumber(d->category);
                n && category_ != Categories::kAll && *n != category_) {
                showCategory(*n);
                return;
            }
        }
    }
    showDishes();
}

void DishLibraryEditor::deleteDish(Confirm confirm) {
    if (mergePageShown())
        return;
    // A pending row is dropped by the redraw; nothing is deleted from the library.
    if (hasPendingDish() && dishGrid_->currentRow() >= dishRows_.size()) {
        showDishes();
        return;
    }
    const std::optional<Dish> d = currentDish();
    if (!d)
        return;
    const int row = dishGrid_->currentRow();
    if (made(library_.deleteDish(d->rowid, confirm, prompter_), editor::kEditDelete, d->name).ok) {
        currentDish_ = 0;
        showDishes();
        if (dishRows_.size() > 0) {
            // The dish at the same row becomes current, or the last one: deleting row 4 of 5
            // leaves 4 dishes and selects row 3.
            const int next = qMin(row, static_cast<int>(dishRows_.size()) - 1);
            selectDish(dishRows_.at(next));
        }
    }
}

void DishLibraryEditor::moveDish() {
    const std::optional<Dish> d = currentDish();
    if (!d || d->name.isEmpty() || mergePageShown())
        return;
    commitTexts();
    MoveDishDialog dialog(d->name, library_.categories().names(), this);
    if (dialogs_.run(dialog) != QDialog::Accepted)
        return;
    // Nothing moves unless the dialog was accepted; on success currentDish_ 0 lets showDishes take
    // the first row, since the moved dish may have left the list.
    if (made(library_.moveDish(d->rowid, dialog.chosen(), prompter_), editor::kEditMoveDish,
             d->name)
            .ok)
        currentDish_ = 0;
    showDishes();
}

void DishLibraryEditor::editCategories() {
    if (mergePageShown())
        return;
    CategoryEditorDialog dialog(
        library_.categories().names(),
        [this](const QStringList& names) {
            // The dialog checks before closing: when the new names would move dishes,
            // dishesRenamedBy gives their count and the user must answer Yes, with No as the
            // default; a count of 0 passes without asking.
            const int moved = library_.dishesRenamedBy(names);
            return moved == 0 || prompter_.ask(base::Prompter::Icon::Question, editor::kTitle,
                                               messages::categoriesRenumbered(moved),
                                               base::Prompter::Yes | base::Prompter::No,
                                               base::Prompter::No) == base::Prompter::Yes;
        },
        this);
    if (dialogs_.run(dialog) != QDialog::Accepted)
        return;
    if (made(library_.setCategories(dialog.names(), prompter_), editor::kEditCategories, QString())
            .ok) {
        captionCategories();
        // The shown category number is kept, at most Categories::kAll.
        showCategory(qMin(category_, int(Categories::kAll)));
    }
}

void DishLibraryEditor::setDishTotal() {
    DishTotalDialog dialog(library_.options(), prompter_, this);
    dialogs_.run(dialog);
    // The set total may have changed, so the nutrient panel is redrawn.
    showNutrients(currentDish());
}

void DishLibraryEditor::openCalculator() {
    record::CalculatorDialog dialog(false, this);
    dialogs_.run(dialog);
}

void DishLibraryEditor::enterMargin(const QString& text) {
    const std::optional<Dish> d = currentDish();
    if (!d || d->name.isEmpty())
        return;
    bool ok = false;
    const qint64 margin = text.trimmed().toLongLong(&ok);
    // Text that is not a whole number, or a margin isValidMargin refuses, warns; either way
    // showCurrentDish puts the stored margin back in the box.
    if (!ok || !isValidMargin(margin)) {
        prompter_.warn(messages::kBadMargin);
    } else {
        made(library_.setMargin(d->rowid, margin, prompter_), editor::kEditMargin, d->name);
    }
    showCurrentDish();
}

// ---- ingredients ------------------------------------------------------------------------------

bool DishLibraryEditor::hasPendingIngredient() const {
    return ingredientGrid_->rowCount() > ingredientRows_.size();
}

// 0 for the pending row, for -1 and for any row past the ids.
qint64 DishLibraryEditor::ingredientAt(int row) const {
    return row >= 0 && row < ingredientRows_.size() ? ingredientRows_.at(row) : 0;
}

qint64 DishLibraryEditor::currentIngredientRow() const {
    return ingredientAt(ingredientGrid_->currentRow());
}

void DishLibraryEditor::editCell(int row, int column) {
    ingredientGrid_->setCurrentCell(row, column);
    ingredientGrid_->setFocus();
    ingredientGrid_->editItem(ingredientGrid_->item(row, column));
}

void DishLibraryEditor::startIngredient() {
    const std::optional<Dish> d = currentDish();
    if (!d || d->name.isEmpty()) {
        prompter_.warn(messages::kIngredientsNeedDish);
        return;
    }
    // At most one pending ingredient row; a second call only edits its name cell again.
    if (!hasPendingIngredient()) {
        const int row = ingredientGrid_->rowCount();
        ingredientGrid_->insertRow(row);
        ingredientGrid_->setItem(row, NameColumn, cell(QString(), true));
        ingredientGrid_->setItem(row, AmountColumn, cell(QString(), true));
        ingredientGrid_->setItem(row, PriceColumn, cell(QString(), true));
    }
    editCell(ingredientGrid_->rowCount() - 1, NameColumn);
}

void DishLibraryEditor::editIngredientName() {
    const int row = ingredientGrid_->currentRow();
    if (row >= 0)
        editCell(row, NameColumn);
}

void DishLibraryEditor::ingredientEditorClosed(QWidget*, int hint) {
    const int row = ingredientGrid_->currentRow();
    const int column = ingredientGrid_->currentColumn();
    QTableWidgetItem* item = ingredientGrid_->item(row, column);
    if (!item)
        return;
    if (hint == QAbstractItemDelegate::RevertModelCache) {
        showIngredients();
        return;
    }
    const QString text = item->text().trimmed();
    // Leaving a cell without Enter stores only a changed amount or price; a name waits for Enter.
    if (hint != QAbstractItemDelegate::SubmitModelCache) {
        // Leaving a cell keeps a changed amount or price; a name is taken with Enter only.
        const std::optional<Ingredient> i = library_.ingredient(ingredientAt(row));
        // The pending row has no ingredient yet, so nothing is stored from it.
        if (!i)
            return;
        if (column == AmountColumn && text != valueText(i->amount)) {
            // An amount that is no number is dropped without a message; the redraw shows the
            // stored one.
            if (const std::optional<double> v = typedNumber(text))
                made(library_.setAmount(i->rowid, *v, prompter_), editor::kEditAmount, i->food);
        } else if (column == PriceColumn && text != valueText(i->unitPrice)) {
            const std::optional<double> v = typedNumber(text);
            // An emptied price cell clears the price, since v is then nullopt; other unreadable
            // text is dropped.
            if (v || text.isEmpty())
                made(library_.setUnitPrice(i->rowid, v, prompter_), editor::kEditPrice, i->food);
        }
        showCurrentDish();
        return;
    }
    // With Enter, name, amount and price are entered in turn, each one moving the cursor on to the
    // next.
    switch (column) {
        case NameColumn:
            enterIngredientName(row, text);
            break;
        case AmountColumn:
            enterAmount(row, text);
            break;
        default:
            enterPrice(row, text);
            break;
    }
}

void DishLibraryEditor::enterIngredientName(int row, const QString& typed) {
    const std::optional<Dish> d = currentDish();
    const qint64 rowid = ingredientAt(row);
    const std::optional<Ingredient> before = library_.ingredient(rowid);
    const QString text = typed.trimmed();
    if (!d || text.isEmpty()) {
        showIngredients();
        return;
    }
    // A name that did not change moves straight on to the amount.
    if (before && before->food == text) {
        editCell(row, AmountColumn);
        return;
    }
    const foods::FoodTable& table = library_.foods();
    // One food matching the typed fragment is taken at once; several open the search result list;
    // none warns.
    const QList<int> found = foods::searchByFragment(table, text);
    QString food;
    if (found.size() == 1) {
        food = table.at(found.first()).name;
    } else if (found.size() > 1) {
        record::SearchResultDialog dialog(record::readSearchList(library_.folders()),
                                          record::ChoiceKind::Ingredient, {}, this);
        if (dialogs_.run(dialog) == QDialog::Accepted && dialog.chosen())
            food = dialog.chosen()->name;
    } else {
        prompter_.warn(messages::kNoSuchFood);
    }
    // Without a food the redraw drops what was typed. Below, before's row id makes the food
    // replace that ingredient's food, while 0 adds a new ingredient to the dish.
    if (food.isEmpty()) {
        showIngredients();
        return;
    }
    // The typed row takes the food; the row for a new ingredient adds one (choice kind 1).
    const Edit edit =
        made(takeIngredientChoice(library_, d->rowid, before ? before->rowid : 0, food, prompter_),
             editor::kEditIngredient, food);
    showCurrentDish();
    if (edit.ok) {
        // The edit's row is looked up again after the redraw, since the rows were rebuilt.
        const int at = static_cast<int>(ingredientRows_.indexOf(edit.row));
        if (at >= 0)
            editCell(at, AmountColumn);
    }
}

void DishLibraryEditor::enterAmount(int row, const QString& text) {
    const std::optional<Ingredient> i = library_.ingredient(ingredientAt(row));
    // An amount needs an ingredient that has a food; the pending row or a row without food warns.
    if (!i || !i->hasFood()) {
        prompter_.warn(messages::kNoIngredientName);
        showIngredients();
        return;
    }
    const std::optional<double> grams = typedNumber(text);
    if (!grams) {
        prompter_.warn(messages::badAmount(text));
        showIngredients();
        return;
    }
    const Edit edit =
        made(library_.setAmount(i->rowid, *grams, prompter_), editor::kEditAmount, i->food);
    showCurrentDish();
    // After a stored amount the price cell is edited next.
    if (edit.ok)
        editCell(row, PriceColumn);
}

void DishLibraryEditor::enterPrice(int row, const QString& text) {
    const std::optional<Ingredient> i = library_.ingredient(ingredientAt(row));
    if (!i) {
        showIngredients();
        return;
    }
    const std::optional<double> price = typedNumber(text);
    // An empty price is allowed and clears it; other text that is no number warns.
    if (!price && !text.trimmed().isEmpty()) {
        prompter_.warn(messages::badUnitPrice(text));
        showIngredients();
        return;
    }
    const Edit edit =
        made(library_.setUnitPrice(i->rowid, price, prompter_), editor::kEditPrice, i->food);
    showCurrentDish();
    if (!edit.ok)
        return;
    // After the price, the next row's name is edited, or after the last row a new pending row
    // starts, so Enter runs through name, amount and price row after row.
    if (row + 1 < ingredientRows_.size())
        editCell(row + 1, NameColumn);
    else
        startIngredient();
}

void DishLibraryEditor::openAmountCalculator() {
    const int row = ingredientGrid_->currentRow();
    const std::optional<Ingredient> i = library_.ingredient(ingredientAt(row));
    if (!i || !i->hasFood()) {
        prompter_.warn(editor::kEnterFoodFirst);
        return;
    }
    record::CalculatorDialog dialog(true, this);
    // The calculator opens in amount mode; its result goes through enterAmount, so it is checked
    // like typed text and moves on to the price.
    if (dialogs_.run(dialog) == QDialog::Accepted && !dialog.amountText().isEmpty())
        enterAmount(row, dialog.amountText());
}

void DishLibraryEditor::quickEntryForIngredient() {
    const std::optional<Dish> d = currentDish();
    if (!d || d->name.isEmpty()) {
        prompter_.warn(messages::kIngredientsNeedDish);
        return;
    }
    // The ingredient is taken now: the grid may be shown again while the window is open.
    qint64 replace = currentIngredientRow();
    foods::QuickListDialog dialog(library_.foods(), prompter_, this);
    dialog.lists()->setDialogRun([this](QDialog& box) { return dialogs_.run(box); });
    // std::exchange hands the row id over once: the first food entered replaces that ingredient,
    // and later ones add new ingredients. replace is captured by reference and outlives the
    // dialog, which is run within this function.
    dialog.lists()->setEnterAction([this, &replace](const foods::Food& food) {
        const qint64 target = std::exchange(replace, 0);
        return pick(food, target);
    });
    dialogs_.run(dialog);
}

void DishLibraryEditor::ingredientButtonClicked(const QModelIndex& index) {
    // The clicked cell becomes current first, so quick entry and the calculator act on its row.
    ingredientGrid_->setCurrentCell(index.row(), index.column());
    if (index.column() == NameColumn)
        quickEntryForIngredient();
    else if (index.column() == AmountColumn)
        openAmountCalculator();
}

void DishLibraryEditor::deleteIngredient(Confirm confirm) {
    const qint64 rowid = currentIngredientRow();
    // On the pending row there is nothing to delete; the redraw drops the row.
    if (!rowid) {
        showIngredients();
        return;
    }
    // The ingredient is read before deleting, to name the undo step.
    const std::optional<Ingredient> i = library_.ingredient(rowid);
    made(library_.deleteIngredient(rowid, confirm, prompter_), editor::kEditDelete,
         i ? i->food : QString());
    showCurrentDish();
}

void DishLibraryEditor::showFoodPicker(bool replace) {
    const std::optional<Dish> d = currentDish();
    if (!d || d->name.isEmpty()) {
        prompter_.warn(messages::kIngredientsNeedDish);
        return;
    }
    auto* panel = new foods::DishFoodPickerPanel(library_.foods(), prompter_);
    panel->picker()->setMode(foods::PickerMode::DishIngredient,
                             [this, replace](const foods::Food& food) {
                                 // replace is read at each pick, so each food replaces whichever
                                 // ingredient is current at that moment.
                                 return pick(food, replace ? currentIngredientRow() : 0);
                             });
    connect(panel->picker(), &foods::FoodPicker::closeRequested, this,
            &DishLibraryEditor::closeEntryBox);
    dockEntryBox(panel);
}

// Returns whether the food was stored; the cursor then moves to the amount cell without starting
// to edit it.
bool DishLibraryEditor::pick(const foods::Food& food, qint64 replace) {
    const std::optional<Dish> d = currentDish();
    if (!d || d->name.isEmpty()) {
        prompter_.warn(messages::kIngredientsNeedDish);
        return false;
    }
    const Edit edit = made(replace ? library_.setIngredientFood(replace, food.name, prompter_)
                                   : library_.addIngredient(d->rowid, food.name, prompter_),
                           editor::kEditIngredient, food.name);
    showCurrentDish();
    const int at = static_cast<int>(ingredientRows_.indexOf(edit.row));
    if (edit.ok && at >= 0)
        ingredientGrid_->setCurrentCell(at, AmountColumn);
    return edit.ok;
}

// ---- texts and picture ------------------------------------------------------------------------

void DishLibraryEditor::openLargeText(int box) {
    const std::optional<Dish> d = currentDish();
    if (box < 1 || box > 5 || !d || d->name.isEmpty())
        return;
    commitTexts();
    const DishText t = library_.text(*d);
    // Texts and fields in box order; box 1 writes the method through setMethod, so its fields
    // entry is not used.
    const QString texts[] = {t.method.isEmpty() ? t.methodText : t.method, t.features, t.nature,
                             t.seasonings, t.effects};
    const TextField fields[] = {TextField::Features, TextField::Features, TextField::Nature,
                                TextField::Seasonings, TextField::Effects};
    const LargeText& kind = kLargeTexts[box - 1];
    const qint64 dish = d->rowid;
    const QString name = d->name;
    // fields and name are captured by reference; both outlive the dialog, which is run and closed
    // within this function.
    LargeTextDialog dialog(
        QString::fromUtf8(kind.title), texts[box - 1], kind.rich,
        [this, dish, box, &fields, &name](const QString& text) {
            const Edit e = box == 1 ? library_.setMethod(dish, text, prompter_)
                                    : library_.setText(dish, fields[box - 1], text, prompter_);
            return made(e, editor::kEditText, name).ok;
        },
        prompter_, this);
    dialogs_.run(dialog);
    // All boxes are reloaded from the library once the window closes.
    showTexts(currentDish());
}

void DishLibraryEditor::loadPicture() {
    const std::optional<Dish> d = currentDish();
    if (!d || d->name.isEmpty())
        return;
    const std::optional<QString> file = prompter_.openFileName(
        {editor::kPictureCaption, QString(), editor::kPictureFilter, QString(), QString()});
    if (!file)
        return;
    QFile f(*file);
    if (!f.open(QIODevice::ReadOnly)) {
        prompter_.error(editor::pictureNotRead(QDir::toNativeSeparators(*file)));
        return;
    }
    // The whole file is stored as the picture bytes; showTexts then decodes and scales them.
    made(library_.setPicture(d->rowid, f.readAll(), prompter_), editor::kEditPicture, d->name);
    showTexts(currentDish());
}

void DishLibraryEditor::clearPicture() {
    const std::optional<Dish> d = currentDish();
    if (!d || d->name.isEmpty())
        return;
    made(library_.setPicture(d->rowid, QByteArray(), prompter_), editor::kEditPicture, d->name);
    showTexts(currentDish());
}

bool DishLibraryEditor::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over the focused list or grid moves one row per notch, not a page of rows.
    if (event->type() == QEvent::Wheel) {
        for (QTableView* grid : std::initializer_list<QTableView*>{dishGrid_, ingredientGrid_}) {
            const int rows = grid->model()->rowCount();
            if (watched != grid->viewport() || !grid->hasFocus() || rows == 0)
                continue;
            // One notch is 120 units of angleDelta, and turning up gives a positive delta that
            // moves up: from row 5 a delta of 240 gives row 3, bounded to the first and last rows.
            const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
            const int row = qBound(0, grid->currentIndex().row() - notches, rows - 1);
            grid->setCurrentIndex(
                grid->model()->index(row, qMax(0, grid->currentIndex().column())));
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double-click anywhere in the dish list, rows included, starts a new dish rather than a
        // rename; in the ingredient grid it starts a new ingredient row.
        if (watched == dishGrid_->viewport()) {
            addDish();
            return true;
        }
        if (watched == ingredientGrid_->viewport()) {
            startIngredient();
            return true;
        }
    }
    const QList<QObject*> large = {method_, features_, nature_, seasonings_, effects_};
    QObject* box = watched;
    // A viewport inside one of the large boxes stands for that box, so a double-click on a memo's
    // text area finds the memo.
    if (auto* w = qobject_cast<QWidget*>(watched);
        w && !large.contains(watched) && w->parent() && large.contains(w->parent()))
        box = w->parent();
    if (event->type() == QEvent::MouseButtonDblClick && large.contains(box)) {
        openLargeText(static_cast<int>(large.indexOf(box)) + 1);
        return true;
    }
    // Leaving any filtered widget commits typed texts, except once the window is closing.
    if (event->type() == QEvent::FocusOut && !closing_)
        commitTexts();
    return QMainWindow::eventFilter(watched, event);
}

// ---- files ------------------------------------------------------------------------------------

void DishLibraryEditor::showConversion(int done, int total) {
    // The first progress call disables the central widget, the menu bar and the toolbars and lays
    // the panel over the central widget.
    if (!conversionPanel_->isVisible()) {
        for (QWidget* w : {centralWidget(), static_cast<QWidget*>(menuBar())}) w->setEnabled(false);
        for (QToolBar* bar : findChildren<QToolBar*>()) bar->setEnabled(false);
        conversionPanel_->setGeometry(centralWidget()->geometry());
        conversionPanel_->show();
        conversionPanel_->raise();
    }
    // before is the percent shown so far, from the bar's old value and maximum, or -1 before the
    // bar has a range; with 1000 rows events are then processed at rows 0, 10, 20 and so on, and
    // at the last row.
    const int before = conversionBar_->maximum() > 0
                           ? conversionBar_->value() * 100 / conversionBar_->maximum()
                           : -1;
    conversionBar_->setRange(0, total);
    conversionBar_->setValue(done);
    // The bar is painted when it moves by a percent, not for every row.
    if (done == 0 || done == total || done * 100 / total != before)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DishLibraryEditor::endConversion() {
    if (!conversionPanel_->isVisible())
        return;
    conversionPanel_->hide();
    conversionBar_->reset();
    for (QWidget* w : {centralWidget(), static_cast<QWidget*>(menuBar())}) w->setEnabled(true);
    for (QToolBar* bar : findChildren<QToolBar*>()) bar->setEnabled(true);
}

bool DishLibraryEditor::rewriteWith(FileOutcome (LibraryFiles::*command)(base::Prompter&)) {
    commitTexts();
    // The command is a LibraryFiles member; progress may reach showConversion while it runs, so
    // endConversion follows whether it succeeded or not.
    const bool done = ((*files_).*command)(prompter_).done;
    endConversion();
    if (!done)
        return false;
    // The library was read or written anew: the steps knew other rows.
    undo_->clear();
    // Then category 0 of the library is shown from its first dish.
    setWindowTitle(editor::kTitle);
    captionCategories();
    currentDish_ = 0;
    showCategory(0);
    showFileName();
    return true;
}

// ---- undo --------------------------------------------------------------------------------------

Edit DishLibraryEditor::made(Edit edit, const QString& what, const QString& name) {
    // Failed edits and edits with an empty change make no undo step; the edit is returned as it
    // came.
    if (!edit.ok || edit.change.isEmpty())
        return edit;
    const Change change = edit.change;
    // A failed apply is reported and returns false; a successful one marks the library changed.
    const auto applied = [this](const Change& c) {
        if (base::reportFailure(library_.apply(c), prompter_))
            return false;
        library_.setChanged(true);
        return true;
    };
    // The step's undo applies change.inverse() and its redo the change itself, each lambda holding
    // its own copy of change.
    undo_->push(new base::MadeEdit(
        record::messages::namedEdit(what, name),
        [applied, change] { return applied(change.inverse()); },
        [applied, change] { return applied(change); }));
    return edit;
}

void DishLibraryEditor::undo() {
    // Typed texts become steps before the step is undone; the category buttons are rebuilt, since
    // a step may have changed the names.
    commitTexts();
    base::undoStep(*undo_);
    captionCategories();
    showDishes();
}

void DishLibraryEditor::redo() {
    commitTexts();
    base::redoStep(*undo_);
    captionCategories();
    showDishes();
}

// The menu texts carry the name of the step they would undo or redo.
void DishLibraryEditor::showUndoSteps() {
    QAction* undo = action("N_Undo");
    QAction* redo = action("N_Redo");
    undo->setEnabled(undo_->canUndo());
    undo->setText(record::messages::namedEdit(record::messages::kUndo,
                                              undo_->canUndo() ? undo_->undoText() : QString()));
    redo->setEnabled(undo_->canRedo());
    redo->setText(record::messages::namedEdit(record::messages::kRedo,
                                              undo_->canRedo() ? undo_->redoText() : QString()));
}

// rewriteWith leaves category 0 shown, so addDish can open the pending row there.
void DishLibraryEditor::newLibrary() {
    // A new library starts with a dish row waiting for its name.
    if (rewriteWith(&LibraryFiles::newLibrary))
        addDish();
}

void DishLibraryEditor::clearLibrary() {
    commitTexts();
    // On success the undo steps are dropped, since they refer to rows that are gone.
    if (!files_->clear(prompter_).done)
        return;
    undo_->clear();
    currentDish_ = 0;
    showFileName();
    showDishes();
}

void DishLibraryEditor::openLibrary() {
    rewriteWith(&LibraryFiles::open);
}

void DishLibraryEditor::mergeOpen() {
    commitTexts();
    // Success shows the merge page on the second library's first category.
    const FileOutcome outcome = files_->mergeOpen(prompter_);
    endConversion();
    if (!outcome.done)
        return;
    captionMergeCategories();
    categoryPages_->setTabVisible(1, true);
    mergeCategory_ = 0;
    categoryPages_->setCurrentIndex(1);
    showMergeCategory(0);
}

void DishLibraryEditor::showMergeCategory(int from) {
    if (!files_->second().isOpen())
        return;
    mergeCategory_ = from;
    if (QAbstractButton* b = mergeButtons_->button(from))
        b->setChecked(true);
    mergeMenu_->clear();
    // One menu item per category of this library, with the shown category checked; each item
    // copies the merge category into that category.
    const QStringList names = library_.categories().names();
    for (int n = 0; n < names.size(); ++n) {
        QAction* a = mergeMenu_->addAction(editor::mergeItem(n, names.at(n)));
        a->setObjectName(QStringLiteral("N_MergeInto%1").arg(n));
        a->setCheckable(true);
        a->setChecked(n == category_);
        connect(a, &QAction::triggered, this, [this, n] { copyMergeCategory(n); });
    }
    showDishes();
    updateCommands();
}

void DishLibraryEditor::copyMergeCategory(int to) {
    const FileOutcome copied = files_->copyFromSecond(mergeCategory_, to, prompter_);
    Edit edit;
    // The copy is wrapped in an Edit so that it gets an undo step like any other change.
    edit.ok = copied.done;
    edit.change = copied.change;
    made(edit, editor::kEditMerge, library_.categoryName(to));
    showDishes();
}

void DishLibraryEditor::closeMergePage() {
    // The second library is closed before the library's page and buttons are shown again.
    files_->closeSecond();
    categoryPages_->setCurrentIndex(0);
    categoryPages_->setTabVisible(1, false);
    captionCategories();
    showCategory(category_);
    updateCommands();
}

bool DishLibraryEditor::save() {
    return saveWith(&LibraryFiles::save);
}

bool DishLibraryEditor::saveAs() {
    return saveWith(&LibraryFiles::saveAs);
}

bool DishLibraryEditor::saveWith(FileOutcome (LibraryFiles::*command)(base::Prompter&)) {
    commitTexts();
    // The current dish is kept across the save; namesChanged_ hears every save that succeeded.
    const qint64 keep = currentDish_;
    const FileOutcome outcome = ((*files_).*command)(prompter_);
    if (!outcome.done)
        return false;
    setWindowTitle(editor::kTitle);
    if (namesChanged_)
        namesChanged_();
    currentDish_ = keep;
    showFileName();
    // On the merge page the list shows the second library and is not rebuilt.
    if (!mergePageShown())
        showDishes();
    return true;
}

// ---- closing ----------------------------------------------------------------------------------

bool DishLibraryEditor::mayClose() {
    commitTexts();
    if (!library_.isChanged())
        return true;
    // Button 0 saves and closes only if the save succeeds, button 1 closes without saving, and any
    // other answer keeps the window open.
    switch (prompter_.choose(base::Prompter::Icon::Question, editor::kTitle, editor::kCloseQuestion,
                             editor::kCloseButtons)) {
        case 0:
            return save();
        case 1:
            // Nothing reaches the library at rest: the working copies are made anew on next open.
            library_.setChanged(false);
            return true;
        default:
            return false;
    }
}

void DishLibraryEditor::closeEvent(QCloseEvent* event) {
    // closing_ is set before the teardown so that focus leaving boxes no longer commits texts into
    // a library being closed, and a later close event passes without asking.
    if (!closing_ && !mayClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
    closeEntryBox();
    files_->closeSecond();
    library_.close();
    if (namesChanged_)
        namesChanged_();
    event->accept();
}

// ---- printing ----------------------------------------------------------------------------------

reports::PrintOutput& DishLibraryEditor::printer() {
    // An injected printer is used when there is one; otherwise the editor makes its own on first
    // use and keeps it.
    if (printer_)
        return *printer_;
    if (!ownPrinter_)
        ownPrinter_ = std::make_unique<reports::SystemPrintOutput>();
    return *ownPrinter_;
}

std::optional<reports::Report> DishLibraryEditor::recipeSheet() {
    // nullopt on the merge page or with no current dish; reports::recipeSheet may also give
    // nullopt.
    if (mergePageShown())
        return std::nullopt;
    commitTexts();
    const std::optional<Dish> d = currentDish();
    if (!d)
        return std::nullopt;
    const settings::Options& options = library_.options();
    return reports::recipeSheet(*d, library_.ingredients(*d), reports::signature(options),
                                reports::recipeMargins(options));
}

void DishLibraryEditor::printDish(bool preview) {
    // A dish without ingredients has no sheet: nothing happens.
    if (const std::optional<reports::Report> sheet = recipeSheet())
        (void)reports::printReport(printer(), *sheet, preview, prompter_, this);
}

void DishLibraryEditor::saveDishPdf() {
    if (const std::optional<reports::Report> sheet = recipeSheet()) {
        (void)reports::savePdf(*sheet, prompter_, library_.folders().path(base::names::kUserFile),
                               sheet->documentTitle);
    }
}

void DishLibraryEditor::openLabels() {
    if (mergePageShown())
        return;
    commitTexts();
    DishLabelWindow labels(library_, prompter_, printer(), this);
    dialogs_.run(labels);
    // The marks are edits of the library; the editor's lists are shown afresh.
    showCategory(category_);
    showStatus();
}

}  // namespace dishes
