#pragma once

#include "record/SearchList.h"

#include <QDialog>
#include <QList>

#include <functional>

class QPushButton;
class QTableWidget;

namespace record {

// "查询结果" ("Form_SwList"): the foods a typed name matched, one column "食物名称", to choose one
// from. "录入" ("Button_Take"), a double-click or Enter in the list ("Grid_List") takes the
// current row and closes; "放弃" ("Button_Cancel") and Esc close without taking anything.
//
// The caller reads the search list (readSearchList), gives the action of the choice
// kind and runs the dialog (exec() or open()):
//   kind 0 (Food): DietRecord::fillRowFromSearchList(row, index, prompter);
//   kind 1 (Ingredient): dishes::takeIngredient (dishes/ui/SearchChoices.h), the dish editor;
//   kind 2 (Dish): dishes::takeDish, the dish grid's search entry.
class SearchResultDialog : public QDialog {
    Q_OBJECT
  public:
    // Takes row `index` of the search list.
    using TakeAction = std::function<void(int index)>;

    SearchResultDialog(QList<SearchListEntry> entries, ChoiceKind kind, TakeAction take,
                       QWidget* parent = nullptr);

    ChoiceKind kind() const { return kind_; }
    const QList<SearchListEntry>& entries() const { return entries_; }
    QTableWidget* grid() const { return grid_; }

    // Takes the list's current row and closes (accepted). Nothing when the list is empty.
    void takeCurrent();
    // The row taken; -1 while none was.
    int chosenIndex() const { return chosen_; }
    // The entry taken; nullptr while none was.
    const SearchListEntry* chosen() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<SearchListEntry> entries_;
    ChoiceKind kind_;
    TakeAction take_;
    QTableWidget* grid_ = nullptr;
    int chosen_ = -1;
};

}  // namespace record
