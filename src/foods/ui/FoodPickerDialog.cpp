/*
 * Wraps a dialog-form FoodPicker in a window and adds a "连续录入" check box. Every pick reaches
 * afterPick, which records entered foods and closes the dialog unless the box is checked. When it
 * stays open, a badge over the grid confirms the entry and keptOpen is emitted.
 */
#include "foods/ui/FoodPickerDialog.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace foods {

FoodPickerDialog::FoodPickerDialog(const FoodTable& table, base::Prompter& prompter,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Form_SWIn"));
    setWindowTitle(kPickerCaption);
    picker_ = new FoodPicker(PickerForm::Dialog, table, prompter, this);

    continuous_ = new QCheckBox(QStringLiteral("连续录入"), this);
    continuous_->setObjectName(QStringLiteral("CheckBox_Continuous"));
    continuous_->setToolTip(QStringLiteral("选定一个食物后不关闭本窗口，接着选定下一个"));
    // Index 2 places the box after the pick and edit buttons, above the stretch and the close
    // button.
    picker_->buttonColumn()->insertWidget(2, continuous_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker_);

    badge_ = new EntryBadge(this);

    connect(picker_, &FoodPicker::picked, this, &FoodPickerDialog::afterPick);
    // The picker's close request, which also follows opening the editor, cancels the dialog.
    connect(picker_, &FoodPicker::closeRequested, this, &QDialog::reject);
    resize(680, 460);
}

void FoodPickerDialog::afterPick(const Food& food, bool entered) {
    if (entered)
        entered_ << food.name;
    // Without continuous entry any pick closes the dialog as accepted, even one the action
    // refused.
    if (!continuous_->isChecked()) {
        accept();
        return;
    }
    if (!entered)
        return;
    badge_->showEntered(food.name, picker_->grid());
    Q_EMIT keptOpen(food);
}

void FoodPickerDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The badge is moved after the base class has laid out the new size.
    badge_->follow();
}

}  // namespace foods
