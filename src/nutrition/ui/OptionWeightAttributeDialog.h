#pragma once

#include "nutrition/ui/OptionSlidingDialog.h"

#include <QString>

class QRadioButton;

namespace nutrition {

// "设置重量属性" (TForm_Option_Zlsx): whether the amounts are net (edible part) or gross weights.
class OptionWeightAttributeDialog : public OptionSlidingDialog {
    Q_OBJECT
  public:
    explicit OptionWeightAttributeDialog(const QString& attribute, QWidget* parent = nullptr);

    // "净重" or "毛重".
    QString attribute() const;

  private:
    QRadioButton* net_ = nullptr;
    QRadioButton* gross_ = nullptr;
};

}  // namespace nutrition
