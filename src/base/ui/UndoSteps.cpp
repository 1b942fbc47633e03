/*
 * An edit that is already made is wrapped as an undo command. Its first redo, the one push()
 * makes, is skipped, and each later undo or redo records whether its callback succeeded. undoStep
 * and redoStep apply one step and empty the whole stack when that step failed.
 */
#include "base/ui/UndoSteps.h"

#include <QUndoStack>

namespace base {

MadeEdit::MadeEdit(const QString& text, std::function<bool()> undo, std::function<bool()> redo)
    : QUndoCommand(text), undo_(std::move(undo)), redo_(std::move(redo)) {}

void MadeEdit::undo() {
    failed_ = !undo_();
}

void MadeEdit::redo() {
    // QUndoStack::push() calls redo(): the edit is made already.
    if (made_) {
        made_ = false;
        return;
    }
    failed_ = !redo_();
}

namespace {

bool step(QUndoStack& stack, bool back) {
    // Undo applies the command just below the index, and redo the one at it. With index 3 and
    // count 3, a redo looks at 3 ≥ count and returns false.
    const int at = back ? stack.index() - 1 : stack.index();
    if (at < 0 || at >= stack.count())
        return false;
    if (back)
        stack.undo();
    else
        stack.redo();
    const auto* made = dynamic_cast<const MadeEdit*>(stack.command(at));
    if (made && made->failed()) {
        stack.clear();
        return false;
    }
    return true;
}

}  // namespace

bool undoStep(QUndoStack& stack) {
    return step(stack, true);
}

bool redoStep(QUndoStack& stack) {
    return step(stack, false);
}

}  // namespace base
