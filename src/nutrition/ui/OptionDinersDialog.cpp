/*
 * Builds a sliding dialog with one spin box for the number of diners; diners() reads the box live,
 * and changed() compares it with the count the dialog was opened with.
 */
#include "nutrition/ui/OptionDinersDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nutrition {

OptionDinersDialog::OptionDinersDialog(int diners, QWidget* parent)
    : OptionSlidingDialog(QStringLiteral("设置就餐人数"), Motion{8, 10, 130, false}, parent),
      initial_(diners) {
    setObjectName(QStringLiteral("TForm_Option_JcRs"));
    spin_ = new QSpinBox;
    spin_->setObjectName(QStringLiteral("Spin_Diners"));
    // setValue clamps a count outside 1..10000, so changed() can be true before any edit: opened
    // with 0, the box shows 1 and 1 != 0.
    spin_->setRange(1, 10000);
    spin_->setValue(diners);
    spin_->setFixedWidth(90);
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(new QLabel(QStringLiteral("就餐人数")));
    line->addWidget(spin_);
    line->addStretch(1);
    content()->addSpacing(10);
    content()->addLayout(line);
    spin_->setFocus();
}

int OptionDinersDialog::diners() const {
    return spin_->value();
}

}  // namespace nutrition
