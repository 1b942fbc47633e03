#pragma once

#include "base/Prompter.h"
#include "foods/FoodTable.h"
#include "foods/QuickLists.h"
#include "foods/ui/FoodPicker.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;
class QMenu;
class QTableWidget;

namespace foods {

// Runs a modal dialog and returns its result; the program uses exec(), tests answer the dialog.
using DialogRun = std::function<int(QDialog& dialog)>;

// The eight quick-entry lists side by side ("StringGrid1"), with their headings in a row of
// panels above the columns, and the commands every quick-entry window shares: enter the chosen
// name, add names through the food picker, delete the chosen name. The lists are read from their
// files when the grid is loaded and after every change; the grid keeps nothing else of them.
class QuickListGrid : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumnWidth = 107;
    static constexpr int kRowHeight = 21;
    static constexpr int kMinimumRows = 20;

    QuickListGrid(const FoodTable& table, base::Prompter& prompter, QWidget* parent = nullptr);

    // What entering a name does with its food (the diet record, the dish being edited).
    void setEnterAction(PickAction action) { enter_ = std::move(action); }
    // How the food picker that adds names is run; unset, with exec().
    void setDialogRun(DialogRun run) { run_ = std::move(run); }

    // Reads the eight lists into the columns: a missing file says its message (once each load)
    // and leaves its column empty. The grid has as many rows as the longest list, at least 20;
    // the current cell stays where it was when it still exists.
    void load();

    // The text of the current cell; empty when none is chosen.
    QString currentName() const;
    // The list of the current column (1 ... 8); 0 when there is no current cell.
    int currentList() const;
    // Chooses a cell (row and list from 1).
    void choose(int row, int list);
    // The names a column shows, from the top.
    QStringList column(int list) const;

    // Enters the chosen name: nothing for an empty cell; a name that is no longer in the food
    // table says "食物查找失败！..." Otherwise the enter action gets the food. False when nothing
    // was entered.
    bool enterCurrent();
    // Deletes the chosen name from its list (asking first when `ask`); the names below move up.
    // An empty cell says "没有选定所要删除的食物名称！".
    bool deleteCurrent(bool ask);
    // The food picker ("Form_SWIn") in the mode that adds each pick to its list, with the
    // warning for a name already there; the lists are read again when it closes.
    void addThroughPicker();

    QTableWidget* grid() const { return grid_; }
    QuickLists& lists() { return lists_; }

  Q_SIGNALS:
    // A double-click, or Enter in the grid: the window enters the chosen name.
    void activated();
    // enterCurrent() ran; `food` empty when there was nothing to enter.
    void entered(const QString& food, bool ok);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const FoodTable& table_;
    base::Prompter& prompter_;
    QuickLists lists_;
    PickAction enter_;
    DialogRun run_;
    QTableWidget* grid_ = nullptr;
};

// Picker mode 1: the food into the quick-entry list of its group, with the warnings of the lists
// ("已经存在", a missing list file). A food of no list, or a list that cannot be written, is said
// too.
PickAction addToQuickList(const QuickLists& lists, base::Prompter& prompter);

// A grid menu item with an object name, connected to `slot`.
QAction* addQuickListItem(QMenu* menu, const char* objectName, const QString& text,
                          std::function<void()> slot);

}  // namespace foods
