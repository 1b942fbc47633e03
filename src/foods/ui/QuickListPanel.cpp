/*
 * Hosts a QuickListGrid in a frame beside an enter button and a close button; the form chooses the
 * object name, an optional heading and the context menu's items. The enter button and the grid's
 * activated signal both run enterCurrent on the grid, and the close button only emits
 * closeRequested for the host to act on. A right-click makes the clicked cell current and pops up
 * a newly built menu, and each non-spontaneous show reloads the lists.
 */
#include "foods/ui/QuickListPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace foods {

QuickListPanel::QuickListPanel(QuickListForm form, const FoodTable& table, base::Prompter& prompter,
                               QWidget* parent)
    : QFrame(parent), form_(form) {
    const bool dish = form == QuickListForm::Dish;
    setObjectName(dish ? QStringLiteral("Form_CYQSwlr") : QStringLiteral("Form_YYQSwlr"));
    setWindowTitle(QStringLiteral("快速录入窗口"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    lists_ = new QuickListGrid(table, prompter, this);
    enterButton_ = new QPushButton(QStringLiteral("录入"), this);
    enterButton_->setObjectName(QStringLiteral("Button_Enter"));
    enterButton_->setToolTip(QStringLiteral("录入所选定的食物"));
    closeButton_ = new QPushButton(QStringLiteral("关闭"), this);
    closeButton_->setObjectName(QStringLiteral("Button_Close"));
    // Neither button becomes a default button or takes focus on a click, so keyboard focus stays
    // in the grid.
    for (QPushButton* b : {enterButton_, closeButton_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }

    auto* buttons = new QVBoxLayout;
    if (dish) {
        auto* heading = new QLabel(QStringLiteral("快速添加主料"), this);
        heading->setObjectName(QStringLiteral("Label_Heading"));
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        buttons->addWidget(heading);
    }
    buttons->addWidget(enterButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(lists_, 1);
    layout->addLayout(buttons);

    connect(enterButton_, &QPushButton::clicked, lists_, &QuickListGrid::enterCurrent);
    connect(closeButton_, &QPushButton::clicked, this, &QuickListPanel::closeRequested);
    connect(lists_, &QuickListGrid::activated, lists_, &QuickListGrid::enterCurrent);
    connect(lists_->grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTableWidget* grid = lists_->grid();
        // A right-click on an empty area leaves the current cell as it is, so the menu acts on the
        // earlier choice.
        if (const QModelIndex clicked = grid->indexAt(at); clicked.isValid())
            grid->setCurrentIndex(clicked);
        gridMenu()->popup(grid->viewport()->mapToGlobal(at));
    });
}

QMenu* QuickListPanel::gridMenu() {
    // Deleting the previous menu also ends its actions' connections; on the first call menu_ is
    // null and the delete does nothing.
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu_QuickList"));
    QuickListGrid* l = lists_;
    if (form_ == QuickListForm::Record) {
        // The lambdas capture the grid pointer, not the panel, so each item calls straight into
        // the grid.
        addQuickListItem(menu_, "N_Enter", QStringLiteral("选定食物"), [l] { l->enterCurrent(); });
        menu_->addSeparator();
        addQuickListItem(menu_, "N_Add", QStringLiteral("添加"), [l] { l->addThroughPicker(); });
        addQuickListItem(menu_, "N_AddFromFoods", QStringLiteral("从食物库添加食物"),
                         [l] { l->addThroughPicker(); });
        addQuickListItem(menu_, "N_DeleteFood", QStringLiteral("删除食物"),
                         [l] { l->deleteCurrent(true); });
        addQuickListItem(menu_, "N_Delete", QStringLiteral("删除"),
                         [l] { l->deleteCurrent(false); });
    } else {
        addQuickListItem(menu_, "N_Enter", QStringLiteral("录入当前所选食物"),
                         [l] { l->enterCurrent(); });
        menu_->addSeparator();
        addQuickListItem(menu_, "N_AddFromFoods", QStringLiteral("从食物库添加食物"),
                         [l] { l->addThroughPicker(); });
        addQuickListItem(menu_, "N_DeleteFood", QStringLiteral("删除食物"),
                         [l] { l->deleteCurrent(false); });
    }
    return menu_;
}

void QuickListPanel::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as restoring a minimized window; only
    // shows the program asks for read the files again.
    if (!event->spontaneous())
        lists_->load();
    QFrame::showEvent(event);
}

}  // namespace foods
