#pragma once

#include <QEvent>
#include <QKeyEvent>

namespace base {

// Enter as the user means it: the main key or the one of the number pad.
inline bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A key press of Enter, as an event filter sees it.
inline bool isEnterPress(const QEvent* event) {
    return event->type() == QEvent::KeyPress && isEnter(static_cast<const QKeyEvent*>(event));
}

}  // namespace base
