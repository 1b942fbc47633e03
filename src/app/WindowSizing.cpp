/*
 * Picks the main window size and result-area height for an exact screen resolution, then places
 * the window. ruleForScreen looks the size up in kRows, with a fallback size for unknown screens
 * and 640 × 480 treated as 800 × 600. placeWindow prefers the saved geometry when it is asked to
 * and the saved rectangle touches the desktop. Otherwise it fits the rule's size between the
 * desktop and the minimum size, then centres it.
 */
#include "app/WindowSizing.h"

#include "app/Messages.h"

#include <algorithm>

namespace app {

namespace {

// One exact resolution; a resultHeight of 0 means the designed height.
struct Row {
    int screenWidth;
    int screenHeight;
    int windowWidth;
    int windowHeight;
    int resultHeight;
};

// Resolutions with a window size of their own; every other screen gets 1150 × 850.
constexpr Row kRows[] = {
    {1280, 960, 1100, 800, 260}, {1280, 800, 1100, 750, 0}, {1366, 768, 1150, 780, 0},
    {1360, 768, 1150, 780, 0},   {1280, 768, 1100, 720, 0}, {1280, 720, 1100, 650, 0},
    {1280, 600, 1100, 500, 0},   {1152, 864, 1050, 800, 0}, {1024, 768, 1000, 730, 0},
    {800, 600, 682, 566, 0},
};

}  // namespace

ScreenRule ruleForScreen(QSize screen) {
    ScreenRule rule;
    if (screen == QSize(640, 480)) {
        // The display itself is left as it is; only the window is sized for 800 × 600.
        rule = ruleForScreen(QSize(800, 600));
        rule.message = messages::kScreenVga;
        rule.asIf800x600 = true;
        return rule;
    }
    for (const Row& r : kRows) {
        if (screen == QSize(r.screenWidth, r.screenHeight)) {
            rule.window = QSize(r.windowWidth, r.windowHeight);
            rule.resultHeight = r.resultHeight;
            // This resolution still gets its 1100 × 500 window, but the user is warned first.
            if (screen == QSize(1280, 600))
                rule.message = messages::kScreenTooSmall;
            return rule;
        }
    }
    // An unknown resolution, such as 1920 × 1080, gets 1150 × 850 with a 290-pixel result area.
    rule.window = QSize(1150, 850);
    rule.resultHeight = 290;
    return rule;
}

WindowPlacement placeWindow(const ScreenRule& rule, const QRect& desktop, bool restoreSaved,
                            const settings::WindowGeometry& saved, int savedSplitter) {
    WindowPlacement p;
    // For example, 1366 × 768 has 0 and gets 236, while 1280 × 960 gets 260.
    p.resultHeight = rule.resultHeight > 0 ? rule.resultHeight : kDesignedResultHeight;
    if (restoreSaved) {
        const QRect savedRect(saved.left, saved.top, saved.width, saved.height);
        // A saved rectangle counts only with a positive size and some overlap with the desktop. A
        // saved splitter height counts only when positive.
        if (saved.width > 0 && saved.height > 0 && savedRect.intersects(desktop)) {
            p.geometry = savedRect;
            if (savedSplitter > 0)
                p.resultHeight = savedSplitter;
            return p;
        }
    }
    QSize size = rule.window;
    if (!desktop.isEmpty()) {
        // Shrunk to the desktop, then grown to 680 × 500. For example, 1150 × 850 on a 1024 × 728
        // desktop gives 1024 × 728, and on a 600 × 400 desktop it gives 680 × 500.
        size = size.boundedTo(desktop.size()).expandedTo(kMinimumWindowSize);
    }
    p.geometry = QRect(QPoint(0, 0), size);
    p.geometry.moveCenter(desktop.center());
    // A window taller or wider than the desktop keeps its title bar on screen.
    p.geometry.moveTop(std::max(p.geometry.top(), desktop.top()));
    p.geometry.moveLeft(std::max(p.geometry.left(), desktop.left()));
    return p;
}

}  // namespace app
