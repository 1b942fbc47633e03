#pragma once

#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "foods/ui/FoodPicker.h"

#include <QWidget>

namespace foods {

// "食物选定录入" docked without border in the dish editor's entry panel ("Form_CYswIn"):
// ingredients of the dish being edited (mode 2). "编辑" asks nothing here. The dish editor sets
// the action that adds or replaces the ingredient row.
class DishFoodPickerPanel : public QWidget {
    Q_OBJECT
  public:
    DishFoodPickerPanel(const FoodTable& table, base::Prompter& prompter,
                        QWidget* parent = nullptr);

    FoodPicker* picker() const { return picker_; }

  private:
    FoodPicker* picker_ = nullptr;
};

}  // namespace foods
