#pragma once

#include "dishes/ui/DishPicker.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace dishes {

// "成品菜肴库录入窗口" as a modal window (TForm_CYName), opened from the dish grid: it closes
// after a dish was entered unless "连续录入" is checked, in which case "录入完成" shows for a
// second and it stays open. Escape closes it.
class DishPickerDialog : public QDialog {
    Q_OBJECT
  public:
    DishPickerDialog(DishLibrary& library, record::DietRecord& record, base::Prompter& prompter,
                     QWidget* parent = nullptr);

    DishPicker* picker() const { return picker_; }
    bool continuous() const;
    void setContinuous(bool on);
    // The badge "录入完成" is showing.
    bool badgeShown() const;

  private:
    void afterEntry();

    DishPicker* picker_ = nullptr;
    QCheckBox* continuous_ = nullptr;
    QLabel* badge_ = nullptr;
};

}  // namespace dishes
