/*
 * Shows the matched entries as a one-column name list; taking a row records its index, runs the
 * caller's action with it and accepts the dialog. The take button, a double-click and an Enter key
 * caught by the event filter on the grid all go through takeCurrent, so every route records the
 * choice the same way.
 */
#include "record/ui/SearchResultDialog.h"

#include "base/ui/Keys.h"
#include "foods/ui/FoodPicker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace record {

SearchResultDialog::SearchResultDialog(QList<SearchListEntry> entries, ChoiceKind kind,
                                       TakeAction take, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), kind_(kind), take_(std::move(take)) {
    setObjectName(QStringLiteral("Form_SwList"));
    setWindowTitle(QStringLiteral("查询结果"));

    grid_ = new QTableWidget(static_cast<int>(entries_.size()), 1, this);
    grid_->setObjectName(QStringLiteral("Grid_List"));
    auto* header = new QTableWidgetItem(QStringLiteral("食物名称"));
    header->setTextAlignment(Qt::AlignCenter);
    grid_->setHorizontalHeaderItem(0, header);
    foods::setUpNameList(grid_);
    for (int row = 0; row < entries_.size(); ++row)
        grid_->setItem(row, 0, new QTableWidgetItem(entries_.at(row).name));
    // The list opens at its first row.
    if (!entries_.isEmpty())
        grid_->setCurrentCell(0, 0);
    // The filter catches Enter in the list before the table handles it, so Enter takes the current
    // row.
    grid_->installEventFilter(this);

    auto* takeButton = new QPushButton(QStringLiteral("录入"), this);
    takeButton->setObjectName(QStringLiteral("Button_Take"));
    auto* cancelButton = new QPushButton(QStringLiteral("放弃"), this);
    cancelButton->setObjectName(QStringLiteral("Button_Cancel"));
    // Without auto-default neither button becomes the dialog's default, so Enter is left to the
    // list's filter.
    for (QPushButton* b : {takeButton, cancelButton}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(takeButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(takeButton, &QPushButton::clicked, this, &SearchResultDialog::takeCurrent);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &SearchResultDialog::takeCurrent);
    resize(320, 380);
}

void SearchResultDialog::takeCurrent() {
    const int row = grid_->currentRow();
    // With no current row (an empty list gives -1), the dialog stays open with nothing chosen.
    if (row < 0 || row >= entries_.size())
        return;
    // chosen_ is set before the action runs and before accept(), so chosen() already answers
    // inside the action and after exec() returns.
    chosen_ = row;
    if (take_)
        take_(row);
    accept();
}

const SearchListEntry* SearchResultDialog::chosen() const {
    return chosen_ >= 0 ? &entries_.at(chosen_) : nullptr;
}

bool SearchResultDialog::eventFilter(QObject* watched, QEvent* event) {
    // Every other event, and Enter anywhere but the list, goes on to QDialog's own handling.
    if (watched == grid_ && base::isEnterPress(event)) {
        takeCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace record
