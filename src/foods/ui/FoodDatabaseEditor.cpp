/*
 * A dialog that lists the food table by category or by search marks and edits user foods in place.
 * One FoodGridModel over the shared table feeds two views that share one selection model: the full
 * grid and a name-only fixed grid. The tree, the search, the navigator and the menus all end in
 * reapplyFilter, which chooses the table positions to show and then calls currentChanged. Typed
 * changes are held as a pending Insert or Edit until post reads them back through readEdits and
 * hands the Food to FoodEditing; cancelEdit drops them and reloads the boxes.
 */
#include "foods/ui/FoodDatabaseEditor.h"

#include "base/Numbers.h"
#include "base/ui/Keys.h"
#include "foods/Categories.h"
#include "foods/Messages.h"
#include "foods/ui/CategoryTree.h"
#include "foods/ui/FoodGridModel.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace foods {

namespace {

// The captions of the value boxes: 食部, then the 28 nutrients with their units.
const QStringList& boxCaptions() {
    // Entry 0 is 食部 and entries 1 ... 28 caption nutrients 1 ... 28, so readEdits looks up
    // nutrient k at index k.
    static const QStringList kCaptions =
        QString::fromUtf8(
            "食部|水分(g)|能量(kcal)|蛋白质(g)|脂肪(g)|碳水化合物|膳食纤维(g)|胆固醇(mg)|VA(μgRE)|"
            "VB1(mg)|VB2(mg)|VB6(mg)|VB12(μg)|叶酸(μg)|烟酸(mg)|VC(mg)|VE(mg)|钙(mg)|磷(mg)|钾(mg)|"
            "钠(mg)|镁(mg)|铁(mg)|锌(mg)|硒(μg)|铜(mg)|锰(mg)|碘(μg)|VD(μg)")
            .split(QLatin1Char('|'));
    return kCaptions;
}

// The value flags are base::ValueFlag values 1 ... 6; the legend and every nutrient's flag menu
// offer all of them.
constexpr int kFlagCount = 6;
// Highlight colour of the current row, set on both grids so the fixed name column matches the full
// grid.
const QColor kCurrentRow(222, 237, 159);
const QString kPanelCaption = QStringLiteral("食物数据编辑框(双击鼠标开/关)");
const QString kExpandPanel = QStringLiteral("展开编辑框");
const QString kCollapsePanel = QStringLiteral("收回编辑框");

// Auto-default is off, so pressing Enter in the dialog does not click whichever button last had
// the focus.
QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QAction* makeAction(const QString& caption, const QString& name, QObject* parent) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    return a;
}

// Text of an optional number cell for an edit box.
QString cellText(const std::optional<double>& cell) {
    return base::nutrientCellText(cell);
}

}  // namespace

// Builds every widget and wires the signals; start() later chooses the rows shown and applies the
// saved column settings.
FoodDatabaseEditor::FoodDatabaseEditor(FoodTable& table, QByteArray standardArchive,
                                       base::Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      table_(table),
      prompter_(prompter),
      editing_(table, std::move(standardArchive), prompter) {
    setObjectName(QStringLiteral("TForm_SWBase"));
    setWindowTitle(messages::kEditorCaption);
    setSizeGripEnabled(true);
    resize(1000, 700);

    // One model serves both grids, so a row number means the same food in both.
    model_ = new FoodGridModel(table_, this);

    // Left: the category tree with its radio buttons.
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    // fillCategoryTree already makes the first main category current.
    fillCategoryTree(tree_);
    expandButton_ = new QRadioButton(QStringLiteral("全部打开"), this);
    expandButton_->setObjectName(QStringLiteral("RadioButton_Expand"));
    collapseButton_ = new QRadioButton(QStringLiteral("全部折叠"), this);
    collapseButton_->setObjectName(QStringLiteral("RadioButton_Collapse"));
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(tree_, 1);
    auto* radios = new QHBoxLayout;
    radios->addWidget(expandButton_);
    radios->addWidget(collapseButton_);
    leftLayout->addLayout(radios);

    // Right: search row, grid, navigator and legend, edit panel.
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("Edit_Search"));
    auto* searchButton = makeButton(QStringLiteral("查找"), QStringLiteral("Button_Search"), this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar_Search"));
    progress_->setMaximumWidth(160);
    progress_->setTextVisible(false);
    // The progress bar is shown only while search runs.
    progress_->hide();

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    fixedGrid_ = new QTableView(this);
    fixedGrid_->setObjectName(QStringLiteral("DBGrid_Fix"));
    for (QTableView* view : {grid_, fixedGrid_}) {
        view->setModel(model_);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->verticalHeader()->hide();
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Highlight, kCurrentRow);
        palette.setColor(QPalette::HighlightedText, Qt::black);
        palette.setColor(QPalette::Text, Qt::black);
        view->setPalette(palette);
        // Wheel events on both viewports go to eventFilter, which turns them into row moves.
        view->viewport()->installEventFilter(this);
    }
    // Sharing grid_'s selection model keeps one current row in both views, and currentChanged,
    // connected to grid_'s model, fires whichever view the user clicks.
    fixedGrid_->setSelectionModel(grid_->selectionModel());
    grid_->setColumnWidth(FoodGridModel::kNameColumn, 190);
    grid_->setColumnWidth(FoodGridModel::kShareColumn, 40);
    for (int c = FoodGridModel::kFirstNutrient; c < FoodGridModel::kColumnCount; ++c)
        grid_->setColumnWidth(c, 70);
    // Only column 0 stays visible in the fixed grid.
    for (int c = 1; c < FoodGridModel::kColumnCount; ++c) fixedGrid_->setColumnHidden(c, true);
    fixedGrid_->setColumnWidth(FoodGridModel::kNameColumn, 190);
    fixedGrid_->setFixedWidth(192);
    fixedGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedGrid_->hide();
    // The two vertical scroll bars drive each other; setValue with an unchanged value emits
    // nothing, which ends the round trip.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, fixedGrid_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(fixedGrid_->verticalScrollBar(), &QScrollBar::valueChanged, grid_->verticalScrollBar(),
            &QScrollBar::setValue);

    auto* navigator = new QHBoxLayout;
    const std::array<std::pair<QString, QString>, 4> nav = {{
        {QStringLiteral("首记录"), QStringLiteral("Nav_First")},
        {QStringLiteral("前一记录"), QStringLiteral("Nav_Prior")},
        {QStringLiteral("后一记录"), QStringLiteral("Nav_Next")},
        {QStringLiteral("末记录"), QStringLiteral("Nav_Last")},
    }};
    // Buttons 0 to 3 go to the first row, one row up, one row down and the last row; moveBy clamps
    // the target.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setText(nav[static_cast<size_t>(i)].first);
        b->setObjectName(nav[static_cast<size_t>(i)].second);
        navigator->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] {
            if (i == 0)
                moveBy(0, true);
            else if (i == 1)
                moveBy(-1, false);
            else if (i == 2)
                moveBy(1, false);
            else
                moveBy(model_->rowCount() - 1, true);
        });
    }
    navigator->addSpacing(16);
    navigator->addWidget(buildLegend(), 1);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找食物"), this));
    searchRow->addWidget(searchBox_, 1);
    searchRow->addWidget(searchButton);
    searchRow->addWidget(progress_);

    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(fixedGrid_);
    gridRow->addWidget(grid_, 1);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(searchRow);
    rightLayout->addLayout(gridRow, 1);
    rightLayout->addLayout(navigator);
    rightLayout->addWidget(buildEditPanel());

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 800});

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    status_ = new QLabel(this);
    statusBar->addWidget(status_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    buildMenus();
    auto* bar = new QMenuBar(this);
    bar->addMenu(findChild<QMenu*>(QStringLiteral("Menu_File")));
    bar->addMenu(findChild<QMenu*>(QStringLiteral("Menu_Edit")));
    layout->setMenuBar(bar);
    layout->addWidget(splitter, 1);
    layout->addWidget(statusBar);

    // Both clicking and activating an item show its foods.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { showNode(i); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* i) { showNode(i); });
    // Only the radio button being checked acts; the one being unchecked receives on == false and
    // does nothing.
    connect(expandButton_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            tree_->expandAll();
    });
    connect(collapseButton_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            tree_->collapseAll();
    });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    // Every change of current row, whether by the navigator, the wheel, a click or showRows, goes
    // through currentChanged, which posts or drops a pending edit.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentChanged(); });
    // Double-clicking a row in either grid toggles the edit panel; both grids pop up the same
    // context menu.
    for (QTableView* view : {grid_, fixedGrid_}) {
        connect(view, &QTableView::doubleClicked, this,
                [this] { setPanelExpanded(!panelExpanded()); });
        connect(view, &QTableView::customContextMenuRequested, this,
                [this, view](QPoint at) { gridMenu_->popup(view->viewport()->mapToGlobal(at)); });
    }
    connectEdits();
}

FoodDatabaseEditor::~FoodDatabaseEditor() = default;

// One label per flag shows its menu caption, with the flag's hint as the tooltip.
QWidget* FoodDatabaseEditor::buildLegend() {
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("Panel_Legend"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("符号说明："), legend));
    for (int i = 1; i <= kFlagCount; ++i) {
        const auto flag = static_cast<base::ValueFlag>(i);
        auto* label = new QLabel(base::valueFlagMenuCaption(flag), legend);
        label->setObjectName(QStringLiteral("Label_Flag%1").arg(i));
        label->setToolTip(base::valueFlagHint(flag));
        row->addWidget(label);
    }
    row->addStretch(1);
    return legend;
}

// The File menu, the Edit menu and the grid popup share the same QAction objects, so enabling an
// action enables it everywhere; the constructor finds the two menus by object name.
void FoodDatabaseEditor::buildMenus() {
    openAction = makeAction(QStringLiteral("打开"), QStringLiteral("N_Open"), this);
    appendOpenAction = makeAction(QStringLiteral("追加打开"), QStringLiteral("N_AppendOpen"), this);
    saveAction = makeAction(QStringLiteral("保存"), QStringLiteral("N_Save"), this);
    saveAsAction = makeAction(QStringLiteral("另存为"), QStringLiteral("N_SaveAs"), this);
    closeAction = makeAction(QStringLiteral("关闭"), QStringLiteral("N_Close"), this);
    addAction = makeAction(QStringLiteral("添加"), QStringLiteral("N_Add"), this);
    copyAddAction = makeAction(QStringLiteral("拷贝添加"), QStringLiteral("N_CopyAdd"), this);
    editAction = makeAction(QStringLiteral("修改"), QStringLiteral("N_Edit"), this);
    editSaveAction = makeAction(QStringLiteral("保存"), QStringLiteral("N_EditSave"), this);
    deleteAction = makeAction(QStringLiteral("删除"), QStringLiteral("N_Delete"), this);
    gridDeleteAction = makeAction(QStringLiteral("删除"), QStringLiteral("N_GridDelete"), this);
    clearAction = makeAction(QStringLiteral("清除用户食物"), QStringLiteral("N_Clear"), this);
    panelAction = makeAction(kExpandPanel, QStringLiteral("N_Panel"), this);
    gridFixAction = makeAction(QStringLiteral("固定食物名称列"), QStringLiteral("N_GridFix"), this);
    gridFixAction->setCheckable(true);

    auto* file = new QMenu(QStringLiteral("文件"), this);
    file->setObjectName(QStringLiteral("Menu_File"));
    file->setToolTip(QStringLiteral("打开与保存食物成分库文件"));
    file->setToolTipsVisible(true);
    file->menuAction()->setStatusTip(QStringLiteral("打开与保存食物成分库文件"));
    file->addActions({openAction, appendOpenAction});
    file->addSeparator();
    file->addActions({saveAction, saveAsAction});
    file->addSeparator();
    file->addAction(closeAction);

    auto* edit = new QMenu(QStringLiteral("编辑"), this);
    edit->setObjectName(QStringLiteral("Menu_Edit"));
    edit->addActions({addAction, copyAddAction, editAction, editSaveAction, deleteAction});
    edit->addSeparator();
    edit->addAction(clearAction);
    edit->addSeparator();
    edit->addActions({panelAction, gridFixAction});

    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("PopupMenu_Grid"));
    gridMenu_->addActions({addAction, copyAddAction, editAction, editSaveAction, gridDeleteAction});
    gridMenu_->addSeparator();
    gridMenu_->addActions({panelAction, gridFixAction});

    // Opening drops a pending edit without storing it, unlike save, which posts it first; both
    // outcomes rebuild the rows with no position kept, so the first row becomes current.
    connect(openAction, &QAction::triggered, this, [this] {
        if (pending())
            cancelEdit();
        if (editing_.open()) {
            updateStatus();
            reapplyFilter();
        } else {
            reapplyFilter();
        }
    });
    // A pending edit that fails to post stops the append; otherwise the current food stays current
    // if the rebuilt rows still hold it.
    connect(appendOpenAction, &QAction::triggered, this, [this] {
        if (pending() && !post())
            return;
        editing_.appendOpen();
        reapplyFilter(currentPosition());
    });
    // Shared by the two 保存 actions: a pending edit is posted first, and a failed post stops the
    // save.
    const auto saveFile = [this] {
        if (pending() && !post())
            return;
        if (editing_.save()) {
            updateStatus();
            reapplyFilter(currentPosition());
        }
    };
    connect(saveAction, &QAction::triggered, this, saveFile);
    connect(editSaveAction, &QAction::triggered, this, saveFile);
    connect(saveAsAction, &QAction::triggered, this, [this] {
        if (pending() && !post())
            return;
        if (editing_.saveAs()) {
            updateStatus();
            reapplyFilter(currentPosition());
        }
    });
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(addAction, &QAction::triggered, this, [this] { addFood(true); });
    connect(copyAddAction, &QAction::triggered, this, &FoodDatabaseEditor::copyAdd);
    connect(editAction, &QAction::triggered, this, &FoodDatabaseEditor::beginEdit);
    // The position is taken before cancelEdit. The Edit-menu delete goes through removeAsked,
    // while the grid popup's delete calls remove.
    connect(deleteAction, &QAction::triggered, this, [this] {
        const int position = currentPosition();
        if (pending())
            cancelEdit();
        if (position >= 0 && editing_.removeAsked(position))
            reapplyFilter();
    });
    connect(gridDeleteAction, &QAction::triggered, this, [this] {
        const int position = currentPosition();
        if (pending())
            cancelEdit();
        if (position >= 0 && editing_.remove(position))
            reapplyFilter();
    });
    // A true result means the table changed, so the rows are rebuilt.
    connect(clearAction, &QAction::triggered, this, [this] {
        if (pending())
            cancelEdit();
        if (editing_.clearUserFoods())
            reapplyFilter();
    });
    connect(panelAction, &QAction::triggered, this, [this] { setPanelExpanded(!panelExpanded()); });
    connect(gridFixAction, &QAction::triggered, this, [this](bool on) { setGridFix(on); });
}

// Collapsing hides only panelBody_, so the caption label stays visible, and its double-click still
// reaches eventFilter.
QWidget* FoodDatabaseEditor::buildEditPanel() {
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel_Edit"));
    auto* outer = new QVBoxLayout(panel_);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(kPanelCaption, panel_);
    title->setObjectName(QStringLiteral("Label_PanelCaption"));
    title->setFrameShape(QFrame::StyledPanel);
    title->installEventFilter(this);
    outer->addWidget(title);

    panelBody_ = new QWidget(panel_);
    outer->addWidget(panelBody_);
    auto* body = new QVBoxLayout(panelBody_);
    body->setContentsMargins(0, 0, 0, 0);

    main_ = new QComboBox(panelBody_);
    main_->setObjectName(QStringLiteral("ComboBox_Lb1"));
    for (const MainCategory& c : mainCategories()) main_->addItem(c.name);
    sub_ = new QComboBox(panelBody_);
    sub_->setObjectName(QStringLiteral("ComboBox_Lb2"));
    group_ = new QComboBox(panelBody_);
    group_->setObjectName(QStringLiteral("ComboBox_Lb3"));
    group_->addItems(pagodaGroups());
    name_ = new QLineEdit(panelBody_);
    name_->setObjectName(QStringLiteral("Edit_Name"));

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("主类别"), panelBody_));
    head->addWidget(main_);
    head->addWidget(new QLabel(QStringLiteral("子类别"), panelBody_));
    head->addWidget(sub_);
    head->addWidget(new QLabel(QStringLiteral("宝塔分类"), panelBody_));
    head->addWidget(group_);
    head->addWidget(new QLabel(QStringLiteral("食物名称"), panelBody_));
    head->addWidget(name_, 1);
    body->addLayout(head);

    pages_ = new QTabWidget(panelBody_);
    pages_->setObjectName(QStringLiteral("PageControl1"));

    // Page 1: 食部 and the 28 nutrients, each with the check box of its grid column.
    auto* page1 = new QWidget(pages_);
    page1->setObjectName(QStringLiteral("TabSheet1"));
    auto* values = new QGridLayout(page1);
    values->setContentsMargins(4, 4, 4, 4);
    const QStringList& captions = boxCaptions();
    // Box k (1 ... 29) shows or hides grid column k: k = 1 is 食部, and k = 2 ... 29 are nutrients 1
    // ... 28.
    for (int k = 1; k <= 29; ++k) {
        auto* box = new QCheckBox(captions.at(k - 1), page1);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        box->setChecked(true);
        auto* edit = new QLineEdit(page1);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")));
        edit->setMaximumWidth(90);
        if (k == 1) {
            edit->setObjectName(QStringLiteral("Edit_SBS"));
            share_ = edit;
        } else {
            // Example: k = 2 gives nutrient n = 1 and the name Edit_Y29; k = 29 gives n = 28 and
            // Edit_Y56.
            const int n = k - 1;  // nutrient 1 ... 28, Y29 ... Y56
            edit->setObjectName(QStringLiteral("Edit_Y%1").arg(28 + n));
            nutrients_[static_cast<size_t>(n - 1)] = edit;
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            auto* menu = new QMenu(edit);
            menu->setObjectName(QStringLiteral("PopupMenu_Flag%1").arg(n));
            for (int f = 1; f <= kFlagCount; ++f) {
                const auto flag = static_cast<base::ValueFlag>(f);
                QAction* a = menu->addAction(base::valueFlagMenuCaption(flag));
                a->setToolTip(base::valueFlagHint(flag));
                // Each action writes its flag into nutrient n through setFlag.
                connect(a, &QAction::triggered, this, [this, n, flag] { setFlag(n, flag); });
            }
            menu->addSeparator();
            menu->addAction(QStringLiteral("返回"));
            // Kept so that setEditable can disable the flag menus of read-only foods.
            flagMenus_[static_cast<size_t>(n - 1)] = menu;
            connect(edit, &QLineEdit::customContextMenuRequested, this,
                    [edit, menu](QPoint at) { menu->popup(edit->mapToGlobal(at)); });
        }
        if (k == 6)
            box->setToolTip(QStringLiteral("单位：g"));
        if (k == 9)
            box->setToolTip(QStringLiteral("1μgRE=1μg视黄醇=3.33IU维生素A=6μgβ-胡萝卜素"));
        columnBoxes_[static_cast<size_t>(k - 1)] = box;
        // Five pairs of box and edit per grid row: k = 7 lands in row 1, with the box in column 2
        // and the edit in column 3.
        const int row = (k - 1) / 5;
        const int column = ((k - 1) % 5) * 2;
        values->addWidget(box, row, column);
        values->addWidget(edit, row, column + 1);
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) { setColumnVisible(k, on); });
    }
    pages_->addTab(page1, QStringLiteral("常规营养素"));

    // Page 2: what the record carries besides: five further nutrients, the traditional texts
    // and the place of origin.
    auto* page2 = new QWidget(pages_);
    page2->setObjectName(QStringLiteral("TabSheet2"));
    auto* more = new QGridLayout(page2);
    more->setContentsMargins(4, 4, 4, 4);
    const QStringList& fieldNames = Food::recordFieldNames();
    // The further fields follow 维生素K in the record's field order, so field furtherAt + i captions
    // edit i here and in readEdits.
    const int furtherAt = static_cast<int>(fieldNames.indexOf(QStringLiteral("维生素K")));
    for (int i = 0; i < Food::kFurtherCount; ++i) {
        auto* edit = new QLineEdit(page2);
        edit->setObjectName(QStringLiteral("Edit_Further%1").arg(i + 1));
        edit->setMaximumWidth(80);
        further_[static_cast<size_t>(i)] = edit;
        // Five per row: i = 0 ... 4 fill row 0, each with its label and its edit side by side.
        more->addWidget(new QLabel(fieldNames.at(furtherAt + i), page2), 0 + i / 5, (i % 5) * 2);
        more->addWidget(edit, 0 + i / 5, (i % 5) * 2 + 1);
    }
    const QStringList textFields = {QStringLiteral("性味"),       QStringLiteral("归经"),
                                    QStringLiteral("补益与功效"), QStringLiteral("宜"),
                                    QStringLiteral("忌"),         QStringLiteral("产地")};
    for (int i = 0; i < textFields.size(); ++i) {
        auto* edit = new QLineEdit(page2);
        edit->setObjectName(QStringLiteral("Edit_Text%1").arg(i + 1));
        texts_ << edit;
        more->addWidget(new QLabel(textFields.at(i), page2), 1 + i, 0);
        // Each text box spans columns 1 to 9 of its own row, under the further fields.
        more->addWidget(edit, 1 + i, 1, 1, 9);
    }
    pages_->addTab(page2, QStringLiteral("其它成分及说明"));
    body->addWidget(pages_);

    addButton_ = makeButton(QStringLiteral("添加食物"), QStringLiteral("Button_Add"), panelBody_);
    postButton_ = makeButton(QStringLiteral("保存数据"), QStringLiteral("Button_Post"), panelBody_);
    deleteButton_ =
        makeButton(QStringLiteral("删除当前食物"), QStringLiteral("Button_Delete"), panelBody_);
    cancelButton_ =
        makeButton(QStringLiteral("撤销当前操作"), QStringLiteral("Button_Cancel"), panelBody_);
    auto* close = makeButton(QStringLiteral("关闭"), QStringLiteral("Button_Close"), panelBody_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton_);
    buttons->addWidget(postButton_);
    buttons->addWidget(deleteButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    body->addLayout(buttons);

    connect(addButton_, &QPushButton::clicked, this, [this] { addFood(false); });
    connect(postButton_, &QPushButton::clicked, this, [this] { post(); });
    // The panel's delete button triggers the Edit-menu action, so both behave alike.
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteAction->trigger(); });
    connect(cancelButton_, &QPushButton::clicked, this, &FoodDatabaseEditor::cancelEdit);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Enter moves the focus along this order: name, main, sub, group, 食部, then nutrients 1 ... 28;
    // after the last nutrient the focus wraps back to the name.
    enterOrder_ = {name_, main_, sub_, group_, share_};
    for (QLineEdit* e : nutrients_) enterOrder_ << e;
    for (QWidget* w : std::as_const(enterOrder_)) w->installEventFilter(this);
    return panel_;
}

// The first user change of any box or combo starts a pending Edit. textEdited and activated fire
// only for user actions, and loading_ blocks the rest, so filling the boxes never starts an edit
// by itself.
void FoodDatabaseEditor::connectEdits() {
    const auto edited = [this] {
        if (!loading_ && pending_ == Pending::None)
            startPending(Pending::Edit);
    };
    QList<QLineEdit*> lines = {name_, share_};
    for (QLineEdit* e : nutrients_) lines << e;
    for (QLineEdit* e : further_) lines << e;
    lines << texts_;
    for (QLineEdit* e : std::as_const(lines)) connect(e, &QLineEdit::textEdited, this, edited);
    // Picking a main category marks the edit, then sets the sub-category and group suited to it.
    connect(main_, &QComboBox::activated, this, [this, edited] {
        edited();
        mainCategoryChosen();
    });
    connect(sub_, &QComboBox::activated, this, edited);
    connect(group_, &QComboBox::activated, this, edited);
}

// Returns false, with nothing shown, when the editing session cannot start; otherwise it shows the
// first main category with page 1 current, the panel collapsed and the tree expanded.
bool FoodDatabaseEditor::start() {
    if (!editing_.start())
        return false;
    pages_->setCurrentIndex(0);
    setPanelExpanded(false);
    tree_->expandAll();
    // setChecked emits toggled, whose handler expands the tree again.
    expandButton_->setChecked(true);
    tree_->setCurrentItem(tree_->topLevelItem(0));
    showNode(tree_->topLevelItem(0));
    updateStatus();
    applyColumnSettings();
    return true;
}

// Settings are read fresh from the program folder. Signals are blocked while each box is set, so
// restoring a box does not run setColumnVisible and write the setting back.
void FoodDatabaseEditor::applyColumnSettings() {
    const settings::Options options(table_.folders().programFolder());
    for (int k = 1; k <= 29; ++k) {
        const bool on = options.foodColumnVisible(k);
        QCheckBox* box = columnBoxes_[static_cast<size_t>(k - 1)];
        const QSignalBlocker block(box);
        box->setChecked(on);
        // Grid column k belongs to box k.
        grid_->setColumnHidden(k, !on);
    }
    const bool fix = options.gridFix();
    gridFixAction->setChecked(fix);
    fixedGrid_->setVisible(fix);
    grid_->setColumnHidden(FoodGridModel::kNameColumn, fix);
}

// Also reached from the box's own toggled signal, when the box already matches and is left alone.
// Every call writes the setting, and the write's result is ignored.
void FoodDatabaseEditor::setColumnVisible(int k, bool visible) {
    if (k < 1 || k > 29)
        return;
    QCheckBox* box = columnBoxes_[static_cast<size_t>(k - 1)];
    if (box->isChecked() != visible) {
        const QSignalBlocker block(box);
        box->setChecked(visible);
    }
    grid_->setColumnHidden(k, !visible);
    (void)settings::Options(table_.folders().programFolder()).setFoodColumnVisible(k, visible);
}

// When on, the name column shows only in the fixed grid; when off, it comes back in the main grid
// at its width of 190.
void FoodDatabaseEditor::setGridFix(bool on) {
    gridFixAction->setChecked(on);
    fixedGrid_->setVisible(on);
    grid_->setColumnHidden(FoodGridModel::kNameColumn, on);
    if (!on)
        grid_->setColumnWidth(FoodGridModel::kNameColumn, 190);
    (void)settings::Options(table_.folders().programFolder()).setGridFix(on);
}

void FoodDatabaseEditor::setPanelExpanded(bool expanded) {
    panelBody_->setVisible(expanded);
    panelAction->setText(expanded ? kCollapsePanel : kExpandPanel);
}

// Tests isHidden rather than isVisible, so the answer also holds while the dialog itself is not
// shown.
bool FoodDatabaseEditor::panelExpanded() const {
    return !panelBody_->isHidden();
}

QString FoodDatabaseEditor::statusText() const {
    return status_->text();
}

void FoodDatabaseEditor::updateStatus() {
    status_->setText(messages::fileNamePanel(editing_.state().fileName));
}

// A pending edit that fails to post keeps the current node and rows unchanged.
void FoodDatabaseEditor::showNode(QTreeWidgetItem* item) {
    if (!item)
        return;
    if (pending() && !post())
        return;
    const CategoryNode node = categoryNode(item);
    filter_ = node.isMain ? Filter::Main : Filter::Sub;
    filterText_ = node.category;
    // lastMain_ supplies addFood with a main category when no tree item is current.
    if (node.isMain)
        lastMain_ = node.category;
    reapplyFilter();
}

// keepPosition is a table position, not a grid row; -1, or a food missing from the new rows, makes
// the first row current.
void FoodDatabaseEditor::reapplyFilter(int keepPosition) {
    QList<int> rows;
    switch (filter_) {
        case Filter::Main:
            rows = table_.ofMainCategory(filterText_);
            break;
        case Filter::Sub:
            rows = table_.ofSubCategory(filterText_);
            break;
        case Filter::Marks:
            rows = table_.searchMarked();
            break;
    }
    showRows(std::move(rows), keepPosition);
}

void FoodDatabaseEditor::showRows(QList<int> positions, int keepPosition) {
    model_->setRows(std::move(positions));
    // Maps the kept table position to its row in the new rows.
    int row = keepPosition >= 0 ? model_->rowOf(keepPosition) : -1;
    if (row < 0 && model_->rowCount() > 0)
        row = 0;
    if (row >= 0) {
        // The current index is set on column 1 when column 0 is hidden, so a hidden cell never
        // becomes current; scrolling needs only the row.
        grid_->setCurrentIndex(model_->index(row, grid_->isColumnHidden(0) ? 1 : 0));
        grid_->scrollTo(model_->index(row, 0));
    }
    // Called even when the current row did not change, so the boxes always match the rebuilt rows.
    currentChanged();
}

int FoodDatabaseEditor::currentPosition() const {
    return model_->positionAt(grid_->currentIndex().row());
}

// Positions outside the table are ignored. A food outside the rows shown switches the filter to
// its own main category so that it can be shown.
void FoodDatabaseEditor::selectPosition(int position) {
    if (position < 0 || position >= table_.size())
        return;
    if (model_->rowOf(position) < 0) {
        // Not in the selection shown: the food's own main category.
        filter_ = Filter::Main;
        filterText_ = table_.at(position).category1;
    }
    reapplyFilter(position);
}

// rows is a target row when absolute is set and an offset otherwise; the result is clamped.
// Example: with 10 rows and row 8 current, moveBy(5, false) goes to row 9.
void FoodDatabaseEditor::moveBy(int rows, bool absolute) {
    if (model_->rowCount() == 0)
        return;
    const int from = grid_->currentIndex().row();
    const int to = std::clamp(absolute ? rows : from + rows, 0, model_->rowCount() - 1);
    grid_->setCurrentIndex(model_->index(to, grid_->isColumnHidden(0) ? 1 : 0));
}

void FoodDatabaseEditor::currentChanged() {
    // Leaving a food stores what was typed for it, as leaving a row of a grid does; the grid
    // stays on the row moved to.
    if (pending() && !post(false) && pending())
        cancelEdit();  // a bad value: its box said so; the food moved to is shown
    // Nothing is pending by now: a failed store already ran cancelEdit inside post, and the third
    // test above cancels only an edit still pending after a bad value.
    const int position = currentPosition();
    // With no current row, a default Food clears the boxes.
    const Food food = position >= 0 ? table_.at(position) : Food();
    loadEdits(food);
    // Standard foods are read-only everywhere; a row without a food offers nothing to change.
    const bool user = position >= 0 && food.isUserFood();
    setEditable(user);
    editAction->setEnabled(user);
    editSaveAction->setEnabled(user);
    deleteAction->setEnabled(user);
    gridDeleteAction->setEnabled(user);
    deleteButton_->setEnabled(user);
    // Copying works for any food, standard ones included.
    copyAddAction->setEnabled(position >= 0);
    setPendingButtons();
}

void FoodDatabaseEditor::setEditable(bool editable) {
    name_->setReadOnly(!editable);
    main_->setEnabled(editable);
    sub_->setEnabled(editable);
    group_->setEnabled(editable);
    share_->setReadOnly(!editable);
    for (QLineEdit* e : nutrients_) e->setReadOnly(!editable);
    for (QLineEdit* e : further_) e->setReadOnly(!editable);
    for (QLineEdit* e : std::as_const(texts_)) e->setReadOnly(!editable);
    for (QMenu* m : flagMenus_) m->setEnabled(editable);
}

void FoodDatabaseEditor::setPendingButtons() {
    postButton_->setEnabled(pending());
    cancelButton_->setEnabled(pending());
}

// loading_ is set while the boxes are filled; a text that findText misses gives index -1, which
// leaves that combo with nothing selected.
void FoodDatabaseEditor::loadEdits(const Food& food) {
    loading_ = true;
    name_->setText(food.name);
    const int mainAt = main_->findText(food.category1);
    main_->setCurrentIndex(mainAt);
    // The sub-category list depends on the main category, so it is refilled before the
    // sub-category is chosen.
    fillSubCategories(food.category1);
    sub_->setCurrentIndex(sub_->findText(food.category2));
    group_->setCurrentIndex(group_->findText(food.group));
    share_->setText(food.edibleShare);
    for (int k = 1; k <= Food::kNutrientCount; ++k)
        nutrients_[static_cast<size_t>(k - 1)]->setText(food.nutrientText(k));
    for (int i = 0; i < Food::kFurtherCount; ++i)
        further_[static_cast<size_t>(i)]->setText(cellText(food.further[static_cast<size_t>(i)]));
    const QStringList texts = {food.nature,   food.meridians,  food.benefits,
                               food.suitable, food.unsuitable, food.origin};
    for (int i = 0; i < texts_.size(); ++i) texts_.at(i)->setText(texts.at(i));
    loading_ = false;
}

// Returns base with the panel's values laid over it, or nullopt at the first bad number, after
// warning and focusing that box; fields not in the panel keep base's values.
std::optional<Food> FoodDatabaseEditor::readEdits(const Food& base) {
    Food food = base;
    food.name = name_->text().trimmed();
    food.category1 = main_->currentText();
    food.category2 = sub_->currentText();
    food.group = group_->currentText();
    food.edibleShare = share_->text().trimmed();
    const QStringList& captions = boxCaptions();
    const auto readCell = [&](QLineEdit* edit, const QString& caption,
                              std::optional<double>& cell) {
        const base::NutrientCellInput in = base::parseNutrientCell(edit->text());
        if (!in.ok) {
            const QString text = edit->text().trimmed();
            prompter_.warn(text.startsWith(QLatin1Char('-')) ? messages::negativeNumber(caption)
                                                             : messages::badNumber(caption, text),
                           messages::kOperationTitle);
            edit->setFocus();
            return false;
        }
        // A cell that still shows what it held keeps its stored value (a flag or a number
        // shown in its short form).
        if (in.value && cell && base::nutrientCellText(cell) == base::nutrientCellText(in.value))
            return true;
        cell = in.value;
        return true;
    };
    // Nutrient k is captioned by boxCaptions entry k, because entry 0 is 食部.
    for (int k = 1; k <= Food::kNutrientCount; ++k) {
        if (!readCell(nutrients_[static_cast<size_t>(k - 1)], captions.at(k),
                      food.nutrients[static_cast<size_t>(k - 1)]))
            return std::nullopt;
    }
    const QStringList& fieldNames = Food::recordFieldNames();
    const int furtherAt = static_cast<int>(fieldNames.indexOf(QStringLiteral("维生素K")));
    for (int i = 0; i < Food::kFurtherCount; ++i) {
        if (!readCell(further_[static_cast<size_t>(i)], fieldNames.at(furtherAt + i),
                      food.further[static_cast<size_t>(i)]))
            return std::nullopt;
    }
    QString* texts[] = {&food.nature,   &food.meridians,  &food.benefits,
                        &food.suitable, &food.unsuitable, &food.origin};
    for (int i = 0; i < texts_.size(); ++i) {
        const QString t = texts_.at(i)->text();
        // An empty box leaves a null cell null.
        if (!(t.isEmpty() && texts[i]->isNull()))
            *texts[i] = t;
    }
    return food;
}

// An unknown main category leaves the sub-category list empty.
void FoodDatabaseEditor::fillSubCategories(const QString& main) {
    sub_->clear();
    if (const MainCategory* c = findMainCategory(main))
        sub_->addItems(c->subs);
}

// presetCategories fills in the sub-category and group for the chosen main category on a blank
// Food; loading_ is restored to its earlier value afterwards, not simply cleared.
void FoodDatabaseEditor::mainCategoryChosen() {
    Food preset;
    FoodEditing::presetCategories(preset, main_->currentText());
    const bool wasLoading = loading_;
    loading_ = true;
    fillSubCategories(preset.category1);
    sub_->setCurrentIndex(sub_->findText(preset.category2));
    group_->setCurrentIndex(group_->findText(preset.group));
    loading_ = wasLoading;
}

// An Edit remembers the table position it belongs to, so a later row change still posts to that
// food; an Insert has no position until it is stored.
void FoodDatabaseEditor::startPending(Pending kind) {
    pending_ = kind;
    editedPosition_ = kind == Pending::Edit ? currentPosition() : -1;
    setPendingButtons();
}

// With reuseEmptyLast (the menu action), the grid first jumps to the last row, and a nameless user
// food found there is edited instead of adding another.
void FoodDatabaseEditor::addFood(bool reuseEmptyLast) {
    if (pending() && !post())
        return;
    if (reuseEmptyLast && model_->rowCount() > 0) {
        moveBy(model_->rowCount() - 1, true);
        // A last food without a name is taken as the new one.
        const int last = currentPosition();
        if (last >= 0 && table_.at(last).isUserFood() && table_.at(last).name.isEmpty()) {
            beginEdit();
            return;
        }
    }
    const CategoryNode node = categoryNode(tree_->currentItem());
    // Main category for the new food: the current tree item's, else the last main category shown,
    // else the first main category.
    const QString main = node.main.isEmpty() ? lastMain_ : node.main;
    inserted_ = FoodEditing::newFood(main.isEmpty() ? mainCategories().front().name : main);
    // The new food lives only in inserted_ until post hands it to FoodEditing::add.
    loadEdits(inserted_);
    setEditable(true);
    startPending(Pending::Insert);
    setPanelExpanded(true);
    pages_->setCurrentIndex(0);
    name_->setFocus();
}

// FoodEditing makes the copy at once, and the copy is then selected, switching to its main
// category if it is not among the rows shown.
void FoodDatabaseEditor::copyAdd() {
    if (pending() && !post())
        return;
    const int position = currentPosition();
    if (position < 0)
        return;
    if (const std::optional<int> at = editing_.copyAdd(position))
        selectPosition(*at);
}

// Only opens the panel and selects the name; the pending Edit starts with the first change,
// through connectEdits.
void FoodDatabaseEditor::beginEdit() {
    const int position = currentPosition();
    if (position < 0 || !table_.at(position).isUserFood())
        return;
    setPanelExpanded(true);
    name_->setFocus();
    name_->selectAll();
}

// Returns true when nothing is pending or the food was stored. On false, the edit stays pending
// after a bad value and is cancelled after a failed store. reselect false keeps the grid on the
// row the user moved to, as currentChanged needs.
bool FoodDatabaseEditor::post(bool reselect) {
    if (pending_ == Pending::None)
        return true;
    const Pending kind = pending_;
    const int position = editedPosition_;
    // An Edit with no position cannot be stored and is dropped.
    if (kind == Pending::Edit && position < 0) {
        cancelEdit();
        return false;
    }
    const std::optional<Food> food =
        readEdits(kind == Pending::Insert ? inserted_ : table_.at(position));
    if (!food)
        return false;  // the box with the bad value keeps the focus; the edit stays pending
    // Cleared before storing, so the currentChanged that follows from rebuilding the rows finds
    // nothing pending and posts nothing again.
    pending_ = Pending::None;
    if (kind == Pending::Insert) {
        const std::optional<int> at = editing_.add(*food);
        if (!at) {
            cancelEdit();
            return false;
        }
        // Without reselect, the rows are rebuilt around the row now current, which is where the
        // user moved.
        if (reselect)
            selectPosition(*at);
        else
            reapplyFilter(currentPosition());
        return true;
    }
    const bool ok = editing_.update(position, *food);
    if (!ok) {
        cancelEdit();
        return false;
    }
    // Without reselect, only the edited row is redrawn, leaving the rows and the current row as
    // they are.
    if (reselect)
        reapplyFilter(position);  // a changed category may take the food out of the selection
    else
        model_->refreshRow(model_->rowOf(position));
    return true;
}

// Reloads the boxes from the current food, or clears them, and sets the boxes' editability from
// that food.
void FoodDatabaseEditor::cancelEdit() {
    pending_ = Pending::None;
    editedPosition_ = -1;
    inserted_ = Food();
    const int position = currentPosition();
    loadEdits(position >= 0 ? table_.at(position) : Food());
    setEditable(position >= 0 && table_.at(position).isUserFood());
    setPendingButtons();
}

// k is nutrient 1 ... 28; the read-only boxes of standard foods ignore the menu.
void FoodDatabaseEditor::setFlag(int k, base::ValueFlag flag) {
    if (k < 1 || k > Food::kNutrientCount)
        return;
    QLineEdit* edit = nutrients_[static_cast<size_t>(k - 1)];
    if (edit->isReadOnly())
        return;
    // The flag goes into the box and is posted with whatever else is being edited.
    edit->setText(base::valueFlagText(flag));
    if (pending_ == Pending::None)
        startPending(Pending::Edit);
    if (pending_ == Pending::Insert) {
        // An insertion also gets the exact stored flag value in inserted_, so readEdits, finding
        // the box still showing it, keeps that value.
        inserted_.nutrients[static_cast<size_t>(k - 1)] = base::valueFlagStored(flag);
    }
    const int position = currentPosition();
    // An edit is stored at once: the flag goes into a copy of the food, the other boxes are read
    // over that copy, and the result updates the table.
    if (pending_ == Pending::Edit && position >= 0) {
        // The stored value exactly, not what the box's text would parse to.
        Food food = table_.at(position);
        food.nutrients[static_cast<size_t>(k - 1)] = base::valueFlagStored(flag);
        const std::optional<Food> edited = readEdits(food);
        // Cleared before the update, so the currentChanged run by reapplyFilter finds nothing
        // pending and posts nothing a second time.
        pending_ = Pending::None;
        if (!edited || !editing_.update(position, *edited)) {
            cancelEdit();
            return;
        }
        reapplyFilter(position);
        return;
    }
    // Reached for an insertion, where post stores the whole new food, and for an edit with no
    // current row.
    post();
}

// Returns whether anything was found. With no match, the earlier filter comes back; otherwise the
// grid shows the marked foods.
bool FoodDatabaseEditor::search() {
    if (pending() && !post())
        return false;
    progress_->setValue(0);
    progress_->show();
    // The grid lets go of the rows while the marks are written.
    model_->setRows({});
    const QList<int> found =
        editing_.search(searchBox_->text().trimmed(), [this](int done, int total) {
            // The maximum is set on every callback, so the total can come from the search as it
            // runs.
            progress_->setMaximum(total);
            progress_->setValue(done);
        });
    progress_->hide();
    if (found.isEmpty()) {
        reapplyFilter();
        return false;
    }
    filter_ = Filter::Marks;
    filterText_.clear();
    reapplyFilter();
    return true;
}

// Indexes 0 to 3 (the name and the three combos) sit above the pages; from index 4 (食部) on, the
// target is on page 1, which is made current first.
void FoodDatabaseEditor::focusNextEdit(QWidget* from) {
    const qsizetype at = enterOrder_.indexOf(from);
    if (at < 0)
        return;
    const qsizetype next = (at + 1) % enterOrder_.size();
    // The value boxes are on page 1.
    if (next >= 4)
        pages_->setCurrentIndex(0);
    enterOrder_.at(next)->setFocus();
}

// Enter in any box of enterOrder_ is consumed and moves the focus instead.
bool FoodDatabaseEditor::eventFilter(QObject* watched, QEvent* event) {
    if (base::isEnterPress(event) && enterOrder_.contains(static_cast<QWidget*>(watched))) {
        focusNextEdit(static_cast<QWidget*>(watched));
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        watched->objectName() == QStringLiteral("Label_PanelCaption")) {
        setPanelExpanded(!panelExpanded());
        return true;
    }
    // One notch of the wheel moves the cursor one row.
    if (event->type() == QEvent::Wheel &&
        (watched == grid_->viewport() || watched == fixedGrid_->viewport())) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // 120 units make one notch, and wheel-up moves the cursor up; a delta below one notch
        // moves nothing but is still consumed, so the view does not scroll on its own.
        const int notches = wheel->angleDelta().y() / 120;
        if (notches != 0)
            moveBy(-notches, false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// confirmClose is given post as the way to store the pending change when the answer is Yes.
bool FoodDatabaseEditor::mayClose() {
    // An addition or edit begun counts as a change: Yes stores it first, No drops it.
    if (pending())
        editing_.markChanged();
    return editing_.confirmClose([this] { return post(); });
}

// For a QDialog, close() also ends here through reject(); a refused close keeps the dialog open,
// and an accepted one drops anything still pending.
void FoodDatabaseEditor::done(int result) {
    if (!mayClose())
        return;
    if (pending())
        cancelEdit();
    QDialog::done(result);
}

}  // namespace foods
