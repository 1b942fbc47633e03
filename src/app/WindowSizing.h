#pragma once

#include "settings/Options.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace app {

// How the main window opens on a screen of a given resolution.
struct ScreenRule {
    QSize window;              // width × height
    int resultHeight = 0;      // height of the result area; 0 keeps kDesignedResultHeight
    QString message;           // shown before the window opens; empty for none
    bool asIf800x600 = false;  // a 640 × 480 screen: the window is sized as for 800 × 600
};

// The result area's height where no rule sets one.
constexpr int kDesignedResultHeight = 236;
// The smallest the main window may become (the 1280 × 600 rule needs 500 pixels of height).
constexpr QSize kMinimumWindowSize{680, 500};

ScreenRule ruleForScreen(QSize screen);

// Where the window goes and how high its result area is.
struct WindowPlacement {
    QRect geometry;
    int resultHeight = kDesignedResultHeight;
};

// Sizes the window by the screen rule and centres it on `desktop` (the screen less its panels);
// with `restoreSaved` the saved position, size and splitter are used instead, unless the saved
// window would lie entirely off the desktop. A window larger than the desktop is made to fit.
WindowPlacement placeWindow(const ScreenRule& rule, const QRect& desktop, bool restoreSaved,
                            const settings::WindowGeometry& saved, int savedSplitter);

}  // namespace app
