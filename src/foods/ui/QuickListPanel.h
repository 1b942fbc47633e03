#pragma once

#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "foods/ui/QuickListGrid.h"

#include <QFrame>

class QMenu;
class QPushButton;

namespace foods {

// Where a docked quick-entry list sits.
enum class QuickListForm {
    Record,  // "Form_YYQSwlr": the main window's entry panel; names go into the diet record
    Dish,  // "Form_CYQSwlr": the dish editor's entry panel, heading "快速添加主料"; names go
           // into the dish being edited
};

// "快速录入窗口" docked without border in an entry panel: the eight lists, "录入"
// ("Button_Enter") and "关闭" ("Button_Close"). A double-click (and in the record's form Enter)
// enters the chosen name through the enter action (see QuickListGrid::setEnterAction); the grid's
// menu adds names through the food picker and deletes the chosen one. Shown, it reads the lists
// again.
//
// The record's form asks before "删除食物" deletes and not before "删除"; the dish form's
// "删除食物" does not ask.
class QuickListPanel : public QFrame {
    Q_OBJECT
  public:
    QuickListPanel(QuickListForm form, const FoodTable& table, base::Prompter& prompter,
                   QWidget* parent = nullptr);

    QuickListForm form() const { return form_; }
    QuickListGrid* lists() const { return lists_; }
    QPushButton* enterButton() const { return enterButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    // The grid's menu (made anew for each use).
    QMenu* gridMenu();

  Q_SIGNALS:
    // "关闭": the host closes the entry box.
    void closeRequested();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QuickListForm form_;
    QuickListGrid* lists_ = nullptr;
    QPushButton* enterButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace foods
