/*
 * Wraps one FoodPicker, set to the dish-ingredient mode, in a layout with no margins, so the
 * picker fills the panel it is docked into.
 */
#include "foods/ui/DishFoodPickerPanel.h"

#include <QVBoxLayout>

namespace foods {

DishFoodPickerPanel::DishFoodPickerPanel(const FoodTable& table, base::Prompter& prompter,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Form_CYswIn"));
    setWindowTitle(kPickerCaption);
    picker_ = new FoodPicker(PickerForm::DishDocked, table, prompter, this);
    picker_->setMode(PickerMode::DishIngredient, {});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker_);
}

}  // namespace foods
