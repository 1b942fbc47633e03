/*
 * Reports the primary screen's pixel size, falling back to 1024×768 when there is none.
 */
#include "platform/ui/PrimaryScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QSize PrimaryScreen::size() const {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return QSize(1024, 768);
}

}  // namespace platform
