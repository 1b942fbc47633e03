/*
 * Offers day or week saving as two radio buttons in a sliding dialog; saveMode() reports Week only
 * while the week button is checked, and Day otherwise.
 */
#include "nutrition/ui/OptionSaveModeDialog.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace nutrition {

OptionSaveModeDialog::OptionSaveModeDialog(settings::SaveMode mode, bool weekOffered,
                                           QWidget* parent)
    : OptionSlidingDialog(QStringLiteral("文件保存模式"), Motion{11, 5, 144, true}, parent) {
    setObjectName(QStringLiteral("TForm_Option_SaveMode"));
    day_ = new QRadioButton(QStringLiteral("保存当日数据"));
    day_->setObjectName(QStringLiteral("Radio_SaveDay"));
    week_ = new QRadioButton(QStringLiteral("保存一周数据"));
    week_->setObjectName(QStringLiteral("Radio_SaveWeek"));
    week_->setEnabled(weekOffered);
    (mode == settings::SaveMode::Week && weekOffered ? week_ : day_)->setChecked(true);
    content()->addWidget(day_);
    content()->addWidget(week_);
}

settings::SaveMode OptionSaveModeDialog::saveMode() const {
    return week_->isChecked() ? settings::SaveMode::Week : settings::SaveMode::Day;
}

}  // namespace nutrition
