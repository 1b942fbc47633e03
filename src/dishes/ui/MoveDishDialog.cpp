/*
 * Lets the user pick one category for a dish from a group of radio buttons, one per entry of
 * categories, whose button ids are the list indexes. chosen() and choose() read and set the
 * checked id, and confirm() accepts only once one is checked.
 */
#include "dishes/ui/MoveDishDialog.h"

#include "dishes/ui/DialogButtons.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dishes {

MoveDishDialog::MoveDishDialog(const QString& dish, const QStringList& categories, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TForm_RenCYLB"));
    setWindowTitle(QStringLiteral("菜肴移动至..."));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* name = new QLabel(dish, this);
    name->setObjectName(QStringLiteral("Label_Dish"));
    head->addWidget(name);
    head->addWidget(new QLabel(QStringLiteral("移动至下面类别中："), this));
    head->addStretch();
    layout->addLayout(head);
    auto* box = new QGroupBox(QStringLiteral("菜肴类别"), this);
    auto* grid = new QGridLayout(box);
    group_ = new QButtonGroup(this);
    for (int i = 0; i < categories.size(); ++i) {
        auto* radio = new QRadioButton(categories.at(i), box);
        radio->setObjectName(QStringLiteral("Radio_Category%1").arg(i));
        group_->addButton(radio, i);
        // The buttons go two to a row: index 3 goes to row 1, column 1, and index 4 to row 2,
        // column 0.
        grid->addWidget(radio, i / 2, i % 2);
    }
    layout->addWidget(box);
    layout->addLayout(okCancelRow(this, &MoveDishDialog::confirm));
}

int MoveDishDialog::chosen() const {
    return group_->checkedId();
}

void MoveDishDialog::choose(int category) {
    if (QAbstractButton* b = group_->button(category))
        b->setChecked(true);
}

void MoveDishDialog::confirm() {
    // With nothing checked, the click does nothing and the dialog stays open.
    if (chosen() >= 0)
        accept();
}

}  // namespace dishes
