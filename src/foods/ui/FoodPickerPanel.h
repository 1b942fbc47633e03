#pragma once

#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "foods/ui/FoodPicker.h"

#include <QFrame>

namespace foods {

// "食物选定录入" docked in the main window's entry panel ("Form_YYSWIn"): foods for the diet
// record (mode 0). Shown, it reads the recent foods again and lists the foods of the tree's
// selected main category at once. Enter in the list enters the food too.
//
// The main window shows it with MainWindow::showEntryBox(), sets the action (see
// record/ui/PickActions.h), puts the focus into the new row's amount cell on FoodPicker::picked
// and closes the entry box on FoodPicker::closeRequested.
class FoodPickerPanel : public QFrame {
    Q_OBJECT
  public:
    FoodPickerPanel(const FoodTable& table, base::Prompter& prompter, QWidget* parent = nullptr);

    FoodPicker* picker() const { return picker_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    FoodPicker* picker_ = nullptr;
};

}  // namespace foods
