#pragma once

#include "base/Prompter.h"
#include "record/DietRecord.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace record {

// "食物移动" ("Form_SwMove"): moves the current food row into another dish of the workspace.
// "当前食物：" names the food ("Label_Food"), "移动到：" the chosen dish ("Label_Target"); the
// tree ("TreeView1") holds the four meals with their dishes, fully expanded. "确定"
// ("Button_OK", enabled on a dish) and a double-click on a dish call the move; a move the record
// refuses ("不能将食物转移到当前餐别中。") leaves the dialog open. "放弃" ("Button_Cancel") closes.
//
// The caller runs it modally (exec() or open()), which keeps the main window disabled meanwhile.
class FoodMoveDialog : public QDialog {
    Q_OBJECT
  public:
    // Moves the food into a dish; returns the record's edit (ok when the food moved).
    using MoveAction = std::function<Edit(const MasterRow& dish)>;

    FoodMoveDialog(const QString& foodName, const QList<MoveTarget>& targets, MoveAction move,
                   QWidget* parent = nullptr);

    // For the current food row of the record: its targets, and DietRecord::moveFoodToDish.
    FoodMoveDialog(DietRecord& record, qint64 foodRow, base::Prompter& prompter,
                   QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }
    QPushButton* okButton() const { return okButton_; }
    QLabel* targetLabel() const { return target_; }

    // The dish of the selected node; nullptr for a meal node or no selection.
    const MasterRow* selectedDish() const;
    // "确定": moves the food into the selected dish and closes when the record made the move.
    void confirm();
    // The edit of the last move asked for (ok after a move).
    const Edit& edit() const { return edit_; }

  private:
    void build(const QString& foodName, const QList<MoveTarget>& targets);
    void selectionChanged();

    MoveAction move_;
    QList<MasterRow> dishes_;  // the dish nodes carry their index here
    QTreeWidget* tree_ = nullptr;
    QLabel* target_ = nullptr;
    QPushButton* okButton_ = nullptr;
    Edit edit_;
};

inline const QString kMoveHint = QStringLiteral("将当前食物移到其它菜肴中");

}  // namespace record
