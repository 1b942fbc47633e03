/*
 * Builds the quick-entry window, which stays on top: a QuickListGrid with buttons to enter, add
 * and delete foods and a "连续录入" box. Entering goes through the grid's enterCurrent, whose entered
 * signal reaches afterEntry. That closes the window unless the box is checked, and otherwise shows
 * the badge and emits keptOpen. The grid's lists are reloaded whenever the program shows the
 * window, and its context menu is rebuilt on each right click.
 */
#include "foods/ui/QuickListDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace foods {

QuickListDialog::QuickListDialog(const FoodTable& table, base::Prompter& prompter, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Form_QSwlr"));
    setWindowTitle(QStringLiteral("快速录入窗口"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    lists_ = new QuickListGrid(table, prompter, this);
    pickButton_ = new QPushButton(QStringLiteral("选定"), this);
    pickButton_->setObjectName(QStringLiteral("Button_Pick"));
    pickButton_->setToolTip(QStringLiteral("录入所选定的食物"));
    addButton_ = new QPushButton(QStringLiteral("添加"), this);
    addButton_->setObjectName(QStringLiteral("Button_Add"));
    deleteButton_ = new QPushButton(QStringLiteral("删除"), this);
    deleteButton_->setObjectName(QStringLiteral("Button_Delete"));
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("Button_Close"));
    continuous_ = new QCheckBox(QStringLiteral("连续录入"), this);
    continuous_->setObjectName(QStringLiteral("CheckBox_Continuous"));
    continuous_->setToolTip(QStringLiteral("录入一个食物后不关闭本窗口，接着录入下一个"));
    // No button becomes the default, so Enter is not taken over by a button.
    for (QPushButton* b : {pickButton_, addButton_, deleteButton_, closeButton})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(continuous_);
    buttons->addStretch(1);
    for (QPushButton* b : {pickButton_, addButton_, deleteButton_, closeButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lists_, 1);
    layout->addLayout(buttons);
    badge_ = new EntryBadge(this);

    connect(pickButton_, &QPushButton::clicked, lists_, &QuickListGrid::enterCurrent);
    // Activating a cell enters it, just as "选定" does.
    connect(lists_, &QuickListGrid::activated, lists_, &QuickListGrid::enterCurrent);
    connect(lists_, &QuickListGrid::entered, this, &QuickListDialog::afterEntry);
    connect(addButton_, &QPushButton::clicked, lists_, &QuickListGrid::addThroughPicker);
    // The button and the menu call deleteCurrent with different arguments: true here, false from
    // the menu.
    connect(deleteButton_, &QPushButton::clicked, lists_, [this] { lists_->deleteCurrent(true); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(lists_->grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTableWidget* grid = lists_->grid();
        // A right click on a cell first makes it current, so the menu's actions work on that cell;
        // a click on empty space keeps the current cell.
        if (const QModelIndex clicked = grid->indexAt(at); clicked.isValid())
            grid->setCurrentIndex(clicked);
        gridMenu()->popup(grid->viewport()->mapToGlobal(at));
    });
    // One column width per quick-entry list, plus 60 pixels for the frame and margins.
    resize(QuickListGrid::kColumnWidth * QuickLists::kCount + 60, 560);
}

QMenu* QuickListDialog::gridMenu() {
    // The previous menu is deleted and a new one built, so only one menu exists at a time.
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu_QuickList"));
    QuickListGrid* l = lists_;
    addQuickListItem(menu_, "N_Enter", QStringLiteral("选定食物"), [l] { l->enterCurrent(); });
    menu_->addSeparator();
    addQuickListItem(menu_, "N_Add", QStringLiteral("添加"), [l] { l->addThroughPicker(); });
    addQuickListItem(menu_, "N_Delete", QStringLiteral("删除"), [l] { l->deleteCurrent(false); });
    return menu_;
}

void QuickListDialog::afterEntry(const QString& food, bool ok) {
    // Without continuous entry the window closes as accepted, whether or not the entry succeeded.
    if (!continuous_->isChecked()) {
        accept();
        return;
    }
    if (!ok)
        return;
    badge_->showEntered(food, lists_->grid());
    Q_EMIT keptOpen(food);
}

void QuickListDialog::showEvent(QShowEvent* event) {
    // Reloaded only when the program shows the window; spontaneous shows from the window system do
    // not reload.
    if (!event->spontaneous())
        lists_->load();
    QDialog::showEvent(event);
}

void QuickListDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    badge_->follow();
}

}  // namespace foods
