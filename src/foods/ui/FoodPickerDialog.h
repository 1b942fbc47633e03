#pragma once

#include "base/Prompter.h"
#include "foods/Food.h"
#include "foods/FoodTable.h"
#include "foods/ui/EntryBadge.h"
#include "foods/ui/FoodPicker.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;

namespace foods {

// "食物选定录入" as a window of its own ("Form_SWIn"), created for one use: the quick-entry lists
// add foods through it (mode 1); it can serve the diet record too (mode 0). A pick closes it
// unless "连续录入" ("CheckBox_Continuous") is checked; then it stays open and the round badge
// ("Label_Badge") says for a second that the food was entered. Esc closes it.
//
// The caller sets the mode on picker() and runs the dialog (exec() or open()).
class FoodPickerDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kBadgeMilliseconds = EntryBadge::kMilliseconds;

    FoodPickerDialog(const FoodTable& table, base::Prompter& prompter, QWidget* parent = nullptr);

    FoodPicker* picker() const { return picker_; }
    EntryBadge* badge() const { return badge_; }
    // The foods entered while the dialog was open, in order.
    const QStringList& enteredNames() const { return entered_; }

  Q_SIGNALS:
    // A food was entered and "连续录入" keeps the window open: the diet record narrows its food
    // grid to the current dish, so that the foods entered one after the other are seen together.
    void keptOpen(const foods::Food& food);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void afterPick(const Food& food, bool entered);

    FoodPicker* picker_ = nullptr;
    QCheckBox* continuous_ = nullptr;
    EntryBadge* badge_ = nullptr;
    QStringList entered_;
};

}  // namespace foods
