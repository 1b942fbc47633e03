#pragma once

class QWidget;

namespace foods {

// The window that opens the food database editor for the pickers below it (the main window):
// it runs the editor modally on the working food table and, when it closes, brings every
// window that lists foods up to date.
class FoodEditorHost {
  public:
    virtual ~FoodEditorHost() = default;
    virtual void openFoodEditor() = 0;
};

// The host among `widget` and its parents; nullptr when there is none.
FoodEditorHost* findFoodEditorHost(QWidget* widget);

}  // namespace foods
