#pragma once

#include <QString>
#include <QUndoCommand>

#include <functional>

class QUndoStack;

namespace base {

// An edit that was made already, put on a QUndoStack: pushing it does not make it again. It
// holds what takes it back and forth; either returns false when the data are no longer those
// the edit knows, or could not be written (its message was shown).
class MadeEdit : public QUndoCommand {
  public:
    MadeEdit(const QString& text, std::function<bool()> undo, std::function<bool()> redo);

    void undo() override;
    void redo() override;
    bool failed() const { return failed_; }

  private:
    std::function<bool()> undo_;
    std::function<bool()> redo_;
    bool made_ = true;
    bool failed_ = false;
};

// Undoes (redoes) the stack's next step. A step that could not be applied leaves the stack
// empty: the steps around it would take the data to rows that never were. False then, and
// when there was nothing to do.
bool undoStep(QUndoStack& stack);
bool redoStep(QUndoStack& stack);

}  // namespace base
