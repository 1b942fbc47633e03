#include "foods/ui/FoodPickerDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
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
    picker_->buttonColumn()->insertWidget(2, continuous_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker_);

    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("Label_Badge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setWordWrap(true);
    badge_->setFixedSize(150, 150);
    badge_->setStyleSheet(QStringLiteral(
        "QLabel#Label_Badge { background: #fff3b0; color: #b03000; border: 3px solid #e0a000;"
        " border-radius: 75px; padding: 12px; font-weight: bold; }"));
    badge_->hide();
    badgeTimer_ = new QTimer(this);
    badgeTimer_->setSingleShot(true);
    badgeTimer_->setInterval(kBadgeMilliseconds);
    connect(badgeTimer_, &QTimer::timeout, badge_, &QLabel::hide);

    connect(picker_, &FoodPicker::picked, this, &FoodPickerDialog::afterPick);
    connect(picker_, &FoodPicker::closeRequested, this, &QDialog::reject);
    resize(680, 460);
}

void FoodPickerDialog::afterPick(const Food& food, bool entered) {
    if (entered)
        entered_ << food.name;
    if (!continuous_->isChecked()) {
        accept();
        return;
    }
    if (!entered)
        return;
    badge_->setText(QStringLiteral("“") + food.name + QStringLiteral("”录入完成"));
    placeBadge();
    badge_->show();
    badge_->raise();
    badgeTimer_->start();
    Q_EMIT keptOpen(food);
}

void FoodPickerDialog::placeBadge() {
    // Over the middle of the food list, where the eye is after a pick.
    const QWidget* grid = picker_->grid();
    const QPoint centre = grid->mapTo(this, grid->rect().center());
    badge_->move(centre - QPoint(badge_->width() / 2, badge_->height() / 2));
}

void FoodPickerDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (badge_->isVisible())
        placeBadge();
}

}  // namespace foods
