/*
 * Keeps one QUndoStack per workspace and turns each pushed change into a step whose undo and redo
 * call back into the record's own operations with the prompter. undo() and redo() pick the stack
 * of the workspace open at the moment of the call.
 */
#include "record/ui/RecordUndo.h"

#include "base/ui/UndoSteps.h"
#include "record/DietRecord.h"

#include <QUndoStack>

namespace record {

RecordUndo::RecordUndo(DietRecord& record, base::Prompter& prompter, QObject* parent)
    : QObject(parent), record_(record), prompter_(prompter) {
    for (QUndoStack*& s : stacks_) {
        s = new QUndoStack(this);
        // Both signals feed changed(), so listeners hear of a new step, an undo or redo, and the
        // stack reaching or leaving its clean state.
        connect(s, &QUndoStack::indexChanged, this, &RecordUndo::changed);
        connect(s, &QUndoStack::cleanChanged, this, &RecordUndo::changed);
    }
}

QUndoStack* RecordUndo::stack(int workspace) const {
    // Out-of-range numbers give nullptr, which push, clear, undo and redo all treat as "nothing to
    // do".
    if (workspace < 0 || workspace >= Workspaces::kCount)
        return nullptr;
    return stacks_[static_cast<size_t>(workspace)];
}

QUndoStack* RecordUndo::currentStack() const {
    const Workspaces& ws = record_.workspaces();
    return ws.isOpen() ? stack(ws.current()) : nullptr;
}

void RecordUndo::push(const Change& change, const QString& text) {
    QUndoStack* s = stack(change.workspace);
    if (!s || change.isEmpty())
        return;
    // The change is captured by value in both lambdas, so the step keeps its own copy. A step
    // fails when the record's operation returns not ok.
    s->push(new base::MadeEdit(
        text, [this, change] { return record_.undo(change, prompter_).ok; },
        [this, change] { return record_.redo(change, prompter_).ok; }));
}

void RecordUndo::clear(int workspace) {
    if (QUndoStack* s = stack(workspace))
        s->clear();
}

void RecordUndo::clearAll() {
    for (QUndoStack* s : stacks_) s->clear();
}

bool RecordUndo::undo() {
    QUndoStack* s = currentStack();
    return s && base::undoStep(*s);
}

bool RecordUndo::redo() {
    QUndoStack* s = currentStack();
    return s && base::redoStep(*s);
}

}  // namespace record
