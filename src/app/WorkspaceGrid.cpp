#include "app/WorkspaceGrid.h"

#include <QFocusEvent>
#include <QItemSelectionModel>

namespace app {

void WorkspaceGrid::focusInEvent(QFocusEvent* event) {
    // What QAbstractItemView does on the focus, less drawing all of it: a grid without a
    // current cell makes its first one current (not on a click, which chooses its own), and
    // input methods are on while the current cell can be edited.
    QModelIndex current = currentIndex();
    if (!current.isValid() && selectionModel() && event->reason() != Qt::MouseFocusReason) {
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        const QModelIndex first = moveCursor(MoveNext, Qt::NoModifier);
        if (first.isValid() && (first.flags() & Qt::ItemIsEnabled)) {
            selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
            current = first;
        }
        setAutoScroll(scrolls);
    }
    setAttribute(Qt::WA_InputMethodEnabled,
                 current.isValid() && (current.flags() & Qt::ItemIsEditable));
    showFocusChange();
}

void WorkspaceGrid::focusOutEvent(QFocusEvent*) {
    showFocusChange();
}

void WorkspaceGrid::showFocusChange() {
    // The frame may show the focus in some styles.
    const int frame = frameWidth();
    update(QRegion(rect()).subtracted(rect().adjusted(frame, frame, -frame, -frame)));
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        viewport()->update(QRect(0, rowViewportPosition(current.row()), viewport()->width(),
                                 rowHeight(current.row())));
    }
}

}  // namespace app
