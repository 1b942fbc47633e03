#pragma once

#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "foods/ui/EntryBadge.h"
#include "foods/ui/QuickListGrid.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace foods {

// "快速录入窗口" as a window of its own ("Form_QSwlr"), created for one use: the eight lists,
// "选定" ("Button_Pick"), "添加" ("Button_Add"), "删除" ("Button_Delete", asks first), "关闭"
// ("Button_Close") and "连续录入" ("CheckBox_Continuous"). Entering a name (the button, a
// double-click, the menu's "选定食物") hands its food to the enter action and closes the window,
// also when nothing could be entered; with "连续录入" checked the window stays open and the badge
// says for a second that the food was entered.
//
// The caller sets the enter action on lists() and runs the dialog.
class QuickListDialog : public QDialog {
    Q_OBJECT
  public:
    QuickListDialog(const FoodTable& table, base::Prompter& prompter, QWidget* parent = nullptr);

    QuickListGrid* lists() const { return lists_; }
    QCheckBox* continuous() const { return continuous_; }
    EntryBadge* badge() const { return badge_; }
    QPushButton* pickButton() const { return pickButton_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    // The grid's menu (made anew for each use).
    QMenu* gridMenu();

  Q_SIGNALS:
    // A food was entered and "连续录入" keeps the window open: the diet record narrows its food
    // grid to the current dish, so that the foods entered one after the other are seen together.
    void keptOpen(const QString& food);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void afterEntry(const QString& food, bool ok);

    QuickListGrid* lists_ = nullptr;
    QCheckBox* continuous_ = nullptr;
    EntryBadge* badge_ = nullptr;
    QPushButton* pickButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace foods
