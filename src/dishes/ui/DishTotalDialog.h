#pragma once

#include <QDialog>

class QDoubleSpinBox;

namespace base {
class Prompter;
}
namespace settings {
class Options;
}

namespace dishes {

// "设置菜肴总量" ("TForm_OptionCYZL"): "设定菜肴总量", a number box ("Edit_Total") with the unit
// "(g)", "确定" ("Button_OK") and "放弃" ("Button_Cancel"). "确定" stores the value, rounded to
// whole grams, as the set dish total; below 1 it says so and stays open.
class DishTotalDialog : public QDialog {
    Q_OBJECT
  public:
    DishTotalDialog(settings::Options& options, base::Prompter& prompter,
                    QWidget* parent = nullptr);

    QDoubleSpinBox* box() const { return box_; }
    void confirm();

  private:
    settings::Options& options_;
    base::Prompter& prompter_;
    QDoubleSpinBox* box_ = nullptr;
};

}  // namespace dishes
