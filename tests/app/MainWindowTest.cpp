#include "app/MainWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindow, CarriesTheFormNameAndBaseTitle) {
    app::MainWindow window(QStringLiteral("."));
    EXPECT_EQ(window.objectName(), QStringLiteral("Nuca30"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Nuvora V2.70（标准版）"));
}

}  // namespace
