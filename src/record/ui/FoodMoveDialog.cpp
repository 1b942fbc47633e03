/*
 * Builds the food-move dialog: a tree of meals with their dishes, a label naming the chosen dish,
 * and OK and Cancel buttons. Each dish node stores its position in dishes_, so selectedDish maps
 * the tree's current item back to a MasterRow, while meal nodes yield none. selectionChanged keeps
 * the label and the OK button in step with the current item. confirm runs move_ on the chosen dish
 * and accepts only when the returned edit is ok. The record-bound constructor wraps
 * DietRecord::moveFoodToDish, capturing the record and the prompter by reference, so both must
 * outlive the dialog.
 */
#include "record/ui/FoodMoveDialog.h"

#include "record/Meals.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace record {

namespace {

constexpr int kDishRole = Qt::UserRole;  // index into dishes_, -1 on meal nodes

// A meal's node picture: a square of the meal's colour, as its rows and button show it.
QIcon mealIcon(const QString& meal) {
    // A transparent picture with a grey-edged square inside a small margin, filled with the shade
    // currentMealColour gives, the one the meal's current row takes.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const Rgb c = currentMealColour(meal);
    painter.setBrush(QColor(c.red, c.green, c.blue));
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(1, 1, 11, 11);
    return QIcon(pixmap);
}

}  // namespace

FoodMoveDialog::FoodMoveDialog(const QString& foodName, const QList<MoveTarget>& targets,
                               MoveAction move, QWidget* parent)
    : QDialog(parent), move_(std::move(move)) {
    build(foodName, targets);
}

FoodMoveDialog::FoodMoveDialog(DietRecord& record, qint64 foodRow, base::Prompter& prompter,
                               QWidget* parent)
    : QDialog(parent) {
    // The food's name is read once, before build; a row the workspace does not have leaves the
    // food label empty.
    const std::optional<DetailRow> row = record.workspaces().foodRow(foodRow);
    // The lambda holds the record and the prompter by reference, so both must outlive the dialog
    // and every confirm call.
    move_ = [&record, &prompter, foodRow](const MasterRow& dish) {
        return record.moveFoodToDish(foodRow, dish.rowid, prompter);
    };
    build(row ? row->name : QString(), record.moveTargets());
}

void FoodMoveDialog::build(const QString& foodName, const QList<MoveTarget>& targets) {
    setObjectName(QStringLiteral("Form_SwMove"));
    setWindowTitle(QStringLiteral("食物移动"));

    auto* food = new QLabel(foodName, this);
    food->setObjectName(QStringLiteral("Label_Food"));
    QFont bold = food->font();
    bold.setBold(true);
    food->setFont(bold);
    target_ = new QLabel(this);
    target_->setObjectName(QStringLiteral("Label_Target"));
    target_->setFont(bold);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    for (const MoveTarget& t : targets) {
        auto* meal = new QTreeWidgetItem(tree_, {t.meal});
        meal->setIcon(0, mealIcon(t.meal));
        meal->setData(0, kDishRole, -1);
        for (const MasterRow& dish : t.dishes) {
            auto* item = new QTreeWidgetItem(meal, {dish.dishName});
            // The index is taken before the append, so it equals the dish's position in dishes_
            // once the dish is added.
            item->setData(0, kDishRole, static_cast<int>(dishes_.size()));
            dishes_ << dish;
        }
    }
    tree_->expandAll();

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("Button_OK"));
    auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
    cancel->setObjectName(QStringLiteral("Button_Cancel"));
    // Neither button becomes the default when it has the focus, so Enter in the tree presses
    // neither OK nor Cancel.
    for (QPushButton* b : {okButton_, cancel}) b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("当前食物："), food);
    form->addRow(QStringLiteral("移动到："), target_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);

    connect(tree_, &QTreeWidget::currentItemChanged, this, &FoodMoveDialog::selectionChanged);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double-click on a meal node does nothing; only dish nodes, whose stored index is 0 or
        // more, move the food.
        if (item && item->data(0, kDishRole).toInt() >= 0)
            confirm();
    });
    connect(okButton_, &QPushButton::clicked, this, &FoodMoveDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The tree starts with no current item. Because clearing an item that is already null emits no
    // signal, selectionChanged is called directly so the hint shows and OK is disabled before the
    // first choice.
    tree_->setCurrentItem(nullptr);
    selectionChanged();
    resize(300, 380);
}

const MasterRow* FoodMoveDialog::selectedDish() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(0, kDishRole).toInt();
    // An index outside dishes_ yields nullptr, just as a meal node's -1 does.
    return index >= 0 && index < dishes_.size() ? &dishes_.at(index) : nullptr;
}

void FoodMoveDialog::selectionChanged() {
    const QTreeWidgetItem* item = tree_->currentItem();
    const MasterRow* dish = selectedDish();
    // Three cases: with no current item the label shows the grey hint; a meal node empties the
    // label; a dish node names the dish.
    if (!item) {
        target_->setText(kMoveHint);
        target_->setStyleSheet(QStringLiteral("color: gray;"));
    } else {
        target_->setText(dish ? dish->dishName : QString());
        target_->setStyleSheet(QString());
    }
    // OK is enabled only while a dish node is current.
    okButton_->setEnabled(dish != nullptr);
}

void FoodMoveDialog::confirm() {
    const MasterRow* dish = selectedDish();
    // With no dish or no action nothing runs and edit_ keeps its value. A move the record refuses
    // still sets edit_ but leaves the dialog open for another choice.
    if (!dish || !move_)
        return;
    edit_ = move_(*dish);
    if (edit_.ok)
        accept();
}

}  // namespace record
