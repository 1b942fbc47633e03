/*
 * Checks the pure sizing rules of the main window. ruleForScreen maps a screen size to a window
 * size, a height for the result area, an optional too-small message and a flag for being laid out
 * as 800x600. placeWindow then takes that rule, the desktop rectangle, the restore choice, a saved
 * geometry and a saved result height, and either centres the rule's window or restores the saved
 * one.
 */
#include "app/WindowSizing.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSizing, EachScreenGetsItsWindow) {
    const QString tooSmall =
        QStringLiteral("软件不能在当前显示器的分辨率下正常显示，请设置更换其它分辨率试试。");
    struct Case {
        QSize screen;
        QSize window;
        int resultHeight;
        bool message;
    };
    // A portrait 768x1024 screen gets the same window and height as 1920x1080. 640x480 gets the
    // 800x600 window plus the message.
    const Case cases[] = {
        {{1920, 1080}, {1150, 850}, 290, false}, {{1280, 1024}, {1150, 850}, 290, false},
        {{1280, 960}, {1100, 800}, 260, false},  {{1280, 800}, {1100, 750}, 0, false},
        {{1366, 768}, {1150, 780}, 0, false},    {{1360, 768}, {1150, 780}, 0, false},
        {{1280, 768}, {1100, 720}, 0, false},    {{1280, 720}, {1100, 650}, 0, false},
        {{1280, 600}, {1100, 500}, 0, true},     {{1152, 864}, {1050, 800}, 0, false},
        {{1024, 768}, {1000, 730}, 0, false},    {{800, 600}, {682, 566}, 0, false},
        {{640, 480}, {682, 566}, 0, true},       {{768, 1024}, {1150, 850}, 290, false},
    };
    for (const Case& c : cases) {
        const app::ScreenRule rule = app::ruleForScreen(c.screen);
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        EXPECT_EQ(rule.window, c.window);
        EXPECT_EQ(rule.resultHeight, c.resultHeight);
        EXPECT_EQ(!rule.message.isEmpty(), c.message);
        // Among all the cases, only 640x480 sets this flag.
        EXPECT_EQ(rule.asIf800x600, c.screen == QSize(640, 480));
    }
    EXPECT_EQ(app::ruleForScreen({1280, 600}).message, tooSmall);
}

TEST(WindowSizing, PlacementCentresOrRestores) {
    const QRect desktop(0, 0, 1280, 1024);
    const app::ScreenRule rule = app::ruleForScreen(desktop.size());
    const settings::WindowGeometry saved{40, 30, 1000, 700};
    struct Case {
        const char* what;
        bool restore;
        settings::WindowGeometry saved;
        QRect geometry;
        int resultHeight;
    };
    // Centring on 1280x1024 gives x = (1280 - 1150) / 2 = 65 and y = (1024 - 850) / 2 = 87.
    // Restoring puts the saved 40 into y and 30 into x, and keeps the passed height of 300. A
    // saved top at 3000 or an all-zero saved size falls back to centring and the rule's 290.
    const Case cases[] = {
        {"centred", false, saved, {65, 87, 1150, 850}, 290},
        {"restored", true, saved, {30, 40, 1000, 700}, 300},
        {"saved window off the desktop", true, {40, 3000, 1000, 700}, {65, 87, 1150, 850}, 290},
        {"nothing saved", true, {0, 0, 0, 0}, {65, 87, 1150, 850}, 290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const app::WindowPlacement p = app::placeWindow(rule, desktop, c.restore, c.saved, 300);
        EXPECT_EQ(p.geometry, c.geometry);
        EXPECT_EQ(p.resultHeight, c.resultHeight);
    }
    // A screen without its own rule and smaller than the window: the window fits the desktop.
    const QRect small(0, 0, 1024, 600);
    // With 1024x600 and a zero saved height, the result is the whole desktop, not the rule's
    // window.
    const app::WindowPlacement p =
        app::placeWindow(app::ruleForScreen(small.size()), small, false, saved, 0);
    EXPECT_EQ(p.geometry, QRect(0, 0, 1024, 600));
}

}  // namespace
