/*
 * Offers net or gross weight as two radio buttons in a sliding dialog; attribute() returns
 * kGrossWeight while the gross button is checked, and kNetWeight otherwise.
 */
#include "nutrition/ui/OptionWeightAttributeDialog.h"

#include "nutrition/Catalogue.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace nutrition {

OptionWeightAttributeDialog::OptionWeightAttributeDialog(const QString& attribute, QWidget* parent)
    : OptionSlidingDialog(QStringLiteral("设置重量属性"), Motion{8, 10, 130, false}, parent) {
    setObjectName(QStringLiteral("TForm_Option_Zlsx"));
    net_ = new QRadioButton(QStringLiteral("净重 (可食部的重量)"));
    net_->setObjectName(QStringLiteral("Radio_Net"));
    gross_ = new QRadioButton(QStringLiteral("毛重 (市品重量)"));
    gross_->setObjectName(QStringLiteral("Radio_Gross"));
    (attribute == kGrossWeight ? gross_ : net_)->setChecked(true);
    content()->addWidget(net_);
    content()->addWidget(gross_);
}

QString OptionWeightAttributeDialog::attribute() const {
    return gross_->isChecked() ? kGrossWeight : kNetWeight;
}

}  // namespace nutrition
