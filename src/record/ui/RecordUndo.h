#pragma once

#include "base/Prompter.h"
#include "record/Change.h"
#include "record/Workspaces.h"

#include <QObject>
#include <QString>

#include <array>

class QUndoStack;

namespace record {

class DietRecord;

// Undo and redo of the diet record: one QUndoStack per workspace, whose steps are the changes of
// the record's operations (DietRecord::undo, DietRecord::redo). The grids push each edit they
// made with its name ("录入 馒头"); undo() and redo() work on the stack of the workspace shown,
// so switching workspaces switches stacks. What writes a workspace without a change to undo
// (opening a document, the summary, computing every row again) clears its stack.
class RecordUndo : public QObject {
    Q_OBJECT
  public:
    RecordUndo(DietRecord& record, base::Prompter& prompter, QObject* parent = nullptr);

    // An edit made in the workspace of `change`; nothing for an empty change.
    void push(const Change& change, const QString& text);
    void clear(int workspace);
    void clearAll();

    // The stack of workspace n (0 ... Workspaces::kCount - 1).
    QUndoStack* stack(int workspace) const;
    // The stack of the workspace shown; nullptr when none is open.
    QUndoStack* currentStack() const;

    // The next step of the workspace shown; false when there was none or it could not be
    // applied (the stack is empty then).
    bool undo();
    bool redo();

  Q_SIGNALS:
    // A stack's steps or position changed, or another workspace is shown: the menu items again.
    void changed();

  private:
    DietRecord& record_;
    base::Prompter& prompter_;
    std::array<QUndoStack*, Workspaces::kCount> stacks_{};
};

}  // namespace record
