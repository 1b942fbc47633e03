/*
 * Builds the food picker widget that the dialog and the docked forms share, and wires its
 * controls. A tree click or a search hands a list of table positions to showPositions, which
 * orders the names by the recent-foods list and fills the one-column grid. A pick looks up the
 * current row's name, moves it up in the recent foods, runs the mode's action and saves the recent
 * list. The edit button hides the picker, runs the editor opener or the nearest FoodEditorHost,
 * then asks for the picker to be closed. The recent list is reread at construction and on every
 * show.
 */
#include "foods/ui/FoodPicker.h"

#include "base/ui/Keys.h"
#include "foods/FoodSearch.h"
#include "foods/Messages.h"
#include "foods/ui/CategoryTree.h"
#include "foods/ui/FoodEditorHost.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace foods {

namespace {

// Buttons get an object name so forms and lookups can find them by name.
QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter belongs to the search box and the list, never to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

FoodPicker::FoodPicker(PickerForm form, const FoodTable& table, base::Prompter& prompter,
                       QWidget* parent)
    : QWidget(parent), form_(form), table_(table), prompter_(prompter), recent_(table.folders()) {
    // The dialog form and the docked forms differ only in some captions, the margin and the Enter
    // handling.
    const bool dialog = form == PickerForm::Dialog;

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setMinimumWidth(190);
    buildTree();

    expandButton_ =
        new QRadioButton(dialog ? QStringLiteral("全部打开") : QStringLiteral("类别展开"), this);
    expandButton_->setObjectName(QStringLiteral("RadioButton_Expand"));
    collapseButton_ =
        new QRadioButton(dialog ? QStringLiteral("全部折叠") : QStringLiteral("类别折叠"), this);
    collapseButton_->setObjectName(QStringLiteral("RadioButton_Collapse"));
    // The tree starts collapsed, so the collapse button starts checked.
    collapseButton_->setChecked(true);

    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("Edit_Search"));
    searchBox_->setPlaceholderText(QStringLiteral("食物名称或其中的字"));
    auto* searchButton = makeButton(QStringLiteral("查找"), QStringLiteral("Button_Search"), this);

    grid_ = new QTableWidget(0, 1, this);
    grid_->setObjectName(QStringLiteral("Grid_Foods"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("食物名称")});
    setUpNameList(grid_);
    // The filter lets Enter in the grid pick a food in the docked forms; see eventFilter.
    grid_->installEventFilter(this);

    pickButton_ = makeButton(dialog ? QStringLiteral("选定") : QStringLiteral("录入"),
                             QStringLiteral("Button_Pick"), this);
    editButton_ = makeButton(QStringLiteral("编辑"), QStringLiteral("Button_Edit"), this);
    closeButton_ = makeButton(QStringLiteral("关闭"), QStringLiteral("Button_Close"), this);

    // Tree and its radio buttons | search and list | buttons.
    auto* left = new QVBoxLayout;
    left->addWidget(tree_, 1);
    auto* radios = new QHBoxLayout;
    radios->addWidget(expandButton_);
    radios->addWidget(collapseButton_);
    radios->addStretch(1);
    left->addLayout(radios);

    auto* middle = new QVBoxLayout;
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找："), this));
    searchRow->addWidget(searchBox_, 1);
    searchRow->addWidget(searchButton);
    middle->addLayout(searchRow);
    middle->addWidget(grid_, 1);

    buttons_ = new QVBoxLayout;
    buttons_->addWidget(pickButton_);
    buttons_->addWidget(editButton_);
    buttons_->addStretch(1);
    buttons_->addWidget(closeButton_);

    auto* layout = new QHBoxLayout(this);
    // The dish editor's panel has no border of its own, so its layout has no margin.
    const int margin = form == PickerForm::DishDocked ? 0 : 6;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addLayout(left, 2);
    layout->addLayout(middle, 3);
    layout->addLayout(buttons_);

    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showNode(item); });
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showNode(item); });
    // Only the button that becomes checked acts; the unchecking of its partner emits
    // toggled(false) and is ignored.
    connect(expandButton_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setTreeExpanded(true);
    });
    connect(collapseButton_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setTreeExpanded(false);
    });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { pickCurrent(); });
    connect(pickButton_, &QPushButton::clicked, this, [this] { pickCurrent(); });
    connect(editButton_, &QPushButton::clicked, this, [this] { editFoods(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { Q_EMIT closeRequested(); });

    // Loaded last, once the grid exists, so the first listing already sees the recent order.
    reloadRecentFoods();
}

void FoodPicker::buildTree() {
    fillCategoryTree(tree_);
}

void FoodPicker::setMode(PickerMode mode, PickAction action) {
    mode_ = mode;
    action_ = std::move(action);
}

void FoodPicker::reloadRecentFoods() {
    // An unreadable list only costs the order; the picker works on.
    (void)recent_.load();
}

void FoodPicker::showMainCategory(const QString& category1) {
    showPositions(table_.ofMainCategory(category1));
}

void FoodPicker::showSubCategory(const QString& category2) {
    showPositions(table_.ofSubCategory(category2));
}

void FoodPicker::showNode(QTreeWidgetItem* item) {
    // A null item comes from refreshList when the tree has no current node.
    if (!item)
        return;
    const CategoryNode node = categoryNode(item);
    if (node.isMain)
        showMainCategory(node.category);
    else
        showSubCategory(node.category);
}

bool FoodPicker::search() {
    // Surrounding spaces are trimmed, so text made only of spaces counts as missing.
    const QString text = searchBox_->text().trimmed();
    if (text.isEmpty()) {
        prompter_.warn(form_ == PickerForm::Dialog ? messages::kSearchTextMissingDialog
                                                   : messages::kSearchTextMissingDocked);
        searchBox_->setFocus();
        return false;
    }
    const QList<int> found = findByFragment(table_, text);
    if (found.isEmpty()) {
        // The old list is cleared so it is not taken for the result of the failed search.
        grid_->setRowCount(0);
        prompter_.inform(messages::kNoSuchFood);
        searchBox_->setFocus();
        return false;
    }
    showPositions(found);
    return true;
}

void FoodPicker::showPositions(const QList<int>& positions) {
    QStringList names;
    names.reserve(positions.size());
    // The names are collected in table order; order() returns indices into this list, so row r
    // shows names[order[r]], for example order {2,0,1} puts the third name first.
    for (int p : positions) names << table_.at(p).name;
    const QList<int> order = recent_.order(names);

    grid_->setRowCount(static_cast<int>(order.size()));
    for (int row = 0; row < order.size(); ++row) {
        auto* item = new QTableWidgetItem(names.at(order.at(row)));
        grid_->setItem(row, 0, item);
    }
    // The first row becomes current so that Enter or "选定" picks it at once; an empty result leaves
    // no current row.
    if (!order.isEmpty()) {
        grid_->setCurrentCell(0, 0);
        grid_->scrollToTop();
    }
}

bool FoodPicker::pickCurrent() {
    const QTableWidgetItem* item = grid_->currentItem();
    if (!item)
        return false;
    // The list shows names; the first food of that name is the one entered.
    const Food* food = table_.find(item->text());
    if (!food)
        return false;
    // The food is copied before the action runs, so the recent list, the action and the signal all
    // work from one value rather than a pointer into the table.
    const Food picked = *food;

    // The food is moved up in the recent list even when the action then refuses it.
    recent_.touch(picked.name);
    // With no action set the pick counts as entered.
    const bool entered = action_ ? action_(picked) : true;
    // A failed save only warns; the pick keeps its result and the signal is still emitted.
    if (const store::Status s = recent_.save(); !s)
        prompter_.warn(s.message());
    Q_EMIT this->picked(picked, entered);
    return entered;
}

void FoodPicker::setTreeExpanded(bool expanded) {
    if (expanded)
        tree_->expandAll();
    else
        tree_->collapseAll();
    (expanded ? expandButton_ : collapseButton_)->setChecked(true);
}

void FoodPicker::editFoods() {
    QString question;
    // The dish-docked form asks no question and goes straight on.
    if (form_ == PickerForm::Dialog)
        question = messages::kEditorQuestionDialog;
    else if (form_ == PickerForm::Docked)
        question = messages::kEditorQuestionDocked;
    if (!question.isEmpty() && prompter_.ask(base::Prompter::Icon::Question, kPickerCaption,
                                             question, base::Prompter::Yes | base::Prompter::No,
                                             base::Prompter::Yes) != base::Prompter::Yes) {
        return;
    }
    // An opener set through setFoodEditorOpener replaces the search for a host.
    FoodEditorHost* host = openEditor_ ? nullptr : findFoodEditorHost(this);
    if (!openEditor_ && !host) {
        prompter_.inform(messages::kEditorNotAvailable);
        return;
    }
    // The picker steps aside while the editor runs and goes afterwards, so that the next picker
    // reads the changed food table.
    if (form_ == PickerForm::Dialog)
        window()->hide();
    else
        hide();
    if (openEditor_)
        openEditor_();
    else
        host->openFoodEditor();
    // Emitted after the opener returns, so the form drops this picker, which still lists the old
    // table.
    Q_EMIT closeRequested();
}

FoodEditorHost* findFoodEditorHost(QWidget* widget) {
    // Walks from the widget itself up its parent chain and returns the nearest widget that is also
    // a FoodEditorHost.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<FoodEditorHost*>(w))
            return host;
    }
    return nullptr;
}

void FoodPicker::refreshList() {
    // An empty list means nothing was shown yet or the search failed; that is not relisted.
    if (grid_->rowCount() == 0)
        return;
    // The list shown before may name foods that are gone now: list the tree's node again.
    showNode(tree_->currentItem());
}

void setUpNameList(QTableWidget* grid) {
    // Row height follows the font, with 6 pixels of room.
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
}

QStringList FoodPicker::listedNames() const {
    QStringList names;
    // Every row has an item, because showPositions fills each row it creates.
    for (int row = 0; row < grid_->rowCount(); ++row) names << grid_->item(row, 0)->text();
    return names;
}

void FoodPicker::showEvent(QShowEvent* event) {
    // Reloaded before the base show event, so forms that list on show see picks made in other
    // forms.
    reloadRecentFoods();
    QWidget::showEvent(event);
}

bool FoodPicker::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list enters the food, as in the record's own grids; the window of its own
    // takes Enter from its buttons only.
    if (watched == grid_ && form_ != PickerForm::Dialog && base::isEnterPress(event)) {
        pickCurrent();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace foods
