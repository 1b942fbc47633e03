/*
 * Edits the default dish total kept in settings::Options. The spin box starts at the stored value,
 * and confirm(), wired to the OK row, rounds the box's value to whole grams and stores it. A
 * result below 1 gives a message and leaves the dialog open.
 */
#include "dishes/ui/DishTotalDialog.h"

#include "dishes/ui/DialogButtons.h"

#include "base/Numbers.h"
#include "base/Prompter.h"
#include "dishes/ui/EditorMessages.h"
#include "settings/Options.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dishes {

DishTotalDialog::DishTotalDialog(settings::Options& options, base::Prompter& prompter,
                                 QWidget* parent)
    : QDialog(parent), options_(options), prompter_(prompter) {
    setObjectName(QStringLiteral("TForm_OptionCYZL"));
    setWindowTitle(QStringLiteral("设置菜肴总量"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("设定菜肴总量"), this));
    box_ = new QDoubleSpinBox(this);
    box_->setObjectName(QStringLiteral("Edit_Total"));
    box_->setDecimals(1);
    // The box accepts negative and fractional input; values below 1 are refused in confirm(), not
    // here.
    box_->setRange(-99999, 99999);
    box_->setValue(options_.defaultDishTotal());
    row->addWidget(box_);
    row->addWidget(new QLabel(QStringLiteral("(g)"), this));
    layout->addLayout(row);
    layout->addLayout(okCancelRow(this, &DishTotalDialog::confirm));
}

void DishTotalDialog::confirm() {
    // The setting holds whole grams: a fraction is rounded, and what rounds below 1 is refused.
    const int grams = static_cast<int>(base::roundHalfEven(box_->value(), 0));
    if (grams < 1) {
        prompter_.inform(editor::kTotalTooSmall);
        return;
    }
    options_.setDefaultDishTotal(grams);
    accept();
}

}  // namespace dishes
