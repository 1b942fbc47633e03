#pragma once

#include "nutrition/ui/OptionSlidingDialog.h"

class QSpinBox;

namespace nutrition {

// "设置就餐人数" (TForm_Option_JcRs): the number of diners of the current workspace.
class OptionDinersDialog : public OptionSlidingDialog {
    Q_OBJECT
  public:
    explicit OptionDinersDialog(int diners, QWidget* parent = nullptr);

    int diners() const;
    bool changed() const { return diners() != initial_; }

  private:
    QSpinBox* spin_ = nullptr;
    int initial_ = 1;
};

}  // namespace nutrition
