/*
 * A plain-text, sunken QLabel of a given minimum width that emits clicked on a left-button release
 * inside its own rectangle.
 */
#include "app/StatusPanel.h"

#include <QMouseEvent>

namespace app {

StatusPanel::StatusPanel(const QString& objectName, int width, QWidget* parent) : QLabel(parent) {
    setObjectName(objectName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumWidth(width);
    setTextFormat(Qt::PlainText);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press on the panel that is released outside it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

}  // namespace app
