/*
 * Wraps a modal DishPicker in a dialog with a "连续录入" check box and a badge below it. The picker's
 * entered signal goes to afterEntry, which accepts the dialog when continuous entry is off and
 * otherwise keeps it open with the badge shown for kBadgeMs. The picker's closeRequested and
 * editRequested both end the dialog as rejected.
 */
#include "dishes/ui/DishPickerDialog.h"

#include "dishes/Messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace dishes {

namespace {
constexpr int kBadgeMs = 1000;
}

DishPickerDialog::DishPickerDialog(DishLibrary& library, record::DietRecord& record,
                                   base::Prompter& prompter, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TForm_CYName"));
    setWindowTitle(messages::kPickerCaption);
    auto* layout = new QVBoxLayout(this);
    picker_ = new DishPicker(DishPicker::Form::Modal, library, record, prompter, this);
    layout->addWidget(picker_, 1);
    auto* row = new QHBoxLayout;
    continuous_ = new QCheckBox(QStringLiteral("连续录入"), this);
    continuous_->setObjectName(QStringLiteral("CheckBox_Continuous"));
    badge_ = new QLabel(messages::kEntered, this);
    badge_->setObjectName(QStringLiteral("Label_Entered"));
    badge_->setStyleSheet(QStringLiteral("color: white; background: #2e7d32; padding: 2px 8px;"));
    badge_->hide();
    row->addWidget(continuous_);
    row->addWidget(badge_);
    row->addStretch(1);
    layout->addLayout(row);
    resize(720, 460);

    connect(picker_, &DishPicker::entered, this, &DishPickerDialog::afterEntry);
    connect(picker_, &DishPicker::closeRequested, this, &QDialog::reject);
    connect(picker_, &DishPicker::editRequested, this, &QDialog::reject);
}

bool DishPickerDialog::continuous() const {
    return continuous_->isChecked();
}

void DishPickerDialog::setContinuous(bool on) {
    continuous_->setChecked(on);
}

bool DishPickerDialog::badgeShown() const {
    // isVisibleTo(this) reports the badge's own show or hide state, so it is true right after
    // afterEntry even while the dialog itself is not on screen.
    return badge_->isVisibleTo(this);
}

void DishPickerDialog::afterEntry() {
    if (!continuous()) {
        accept();
        return;
    }
    badge_->show();
    // With badge_ as the context, the hide is dropped if the label is destroyed first. Each entry
    // starts its own timer, so a second entry half a second after the first still has the badge
    // hidden one second after the first.
    QTimer::singleShot(kBadgeMs, badge_, &QWidget::hide);
}

}  // namespace dishes
