// The nutrition information panel in the main window: the print menu's item exists in label
// mode only, a product without amounts is refused with its message, and the panel window shows
// the panel, follows the basis and the ticked nutrients, prints and writes its files.

#include "FrameFixture.h"

#include "record/Meals.h"
#include "reports/Messages.h"
#include "reports/ui/NutritionPanelDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NutritionPanelWindow : public testing::Test {
  protected:
    // Options are set before f.start() so that the window starts in the mode under test; labelMode
    // changes only the reference method.
    void start(bool labelMode) {
        ASSERT_TRUE(f.session->options().setAsksSettingsForNewWorkspace(false));
        if (labelMode)
            f.session->options().setReferenceMethod(3);
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        f.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window()));
    }
    // Looked up by object name each time; it is null if the window has no such action, so one test
    // asserts it exists before using it.
    QAction* item() { return f.window().findChild<QAction*>(QStringLiteral("N_NutritionPanel")); }
    // 100 g of whole milk as the product.
    void enterProduct() {
        // One whole-day row: meal, dish, food name and an amount of 100, the product the panel is
        // drawn from.
        f.enterDay({{"全日", "酸奶", "纯牛奶（代表值，全脂）", "100"}}, record::kWholeDay);
    }
    template <class T>
    static T* control(QDialog& d, const char* name) {
        T* c = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Row names in the order of the panel; it dereferences d.panel(), so the panel must have been
    // built successfully first.
    static QStringList items(const reports::NutritionPanelDialog& d) {
        QStringList list;
        for (const reports::PanelRow& r : d.panel()->rows) list << r.item;
        return list;
    }

    test::FrameFixture f;
};

TEST_F(NutritionPanelWindow, TheMenuItemIsOfLabelModeOnly) {
    start(false);
    ASSERT_NE(item(), nullptr);
    EXPECT_FALSE(item()->isVisible());
}

TEST_F(NutritionPanelWindow, AProductWithoutAmountsIsRefused) {
    start(true);
    ASSERT_TRUE(item()->isVisible());
    ASSERT_TRUE(item()->isEnabled());
    f.prompter.expectTell(reports::messages::kPanelNoProduct);
    item()->trigger();  // and no window opens: the scripted dialogs expect none
    EXPECT_TRUE(f.dialogs.shown().isEmpty());
}

TEST_F(NutritionPanelWindow, ShowsPrintsAndWritesThePanel) {
    start(true);
    enterProduct();
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("酸奶.svg"));
    // The script runs while the dialog is open, so every check inside happens before
    // item()->trigger() returns.
    f.dialogs.expect(QStringLiteral("NutritionPanelDialog"), [&](QDialog& dialog) {
        auto& d = static_cast<reports::NutritionPanelDialog&>(dialog);
        ASSERT_TRUE(d.panel().ok()) << d.panel().message().toStdString();
        EXPECT_EQ(items(d), (QStringList{"能量", "蛋白质", "脂肪", "碳水化合物", "钠"}));
        EXPECT_FALSE(control<QLabel>(d, "Panel_Preview")->pixmap().isNull());
        EXPECT_TRUE(control<QLabel>(d, "Panel_Note")->text().contains(QStringLiteral("2025")));

        // Ticking calcium adds it after the core nutrients; a portion of 250 g.
        auto* calcium = control<QCheckBox>(d, "Panel_Add_17");
        // Clicked near its left edge, at x = 8, so the click lands on the tick box itself rather
        // than elsewhere on the widget.
        QTest::mouseClick(calcium, Qt::LeftButton, {}, QPoint(8, calcium->height() / 2));
        QTest::mouseClick(control<QRadioButton>(d, "Panel_Portion"), Qt::LeftButton);
        auto* grams = control<QDoubleSpinBox>(d, "Panel_PortionGrams");
        ASSERT_TRUE(grams->isEnabled());
        // A portion of 250 turns the basis header into "每份(250克)", and calcium follows the five
        // core rows.
        grams->setValue(250);
        EXPECT_EQ(d.panel()->basisHeader, QStringLiteral("每份(250克)"));
        EXPECT_EQ(items(d), (QStringList{"能量", "蛋白质", "脂肪", "碳水化合物", "钠", "钙"}));
        test::screenshot(&d, QStringLiteral("nutrition-panel-window"));

        // Printing goes to the fixture's printOutput, which records one report per print.
        QTest::mouseClick(control<QPushButton>(d, "Panel_Print"), Qt::LeftButton);
        ASSERT_EQ(f.printOutput.printed.size(), 1);
        EXPECT_EQ(f.printOutput.printed.first().documentTitle, reports::messages::kPanelTitle);
        EXPECT_TRUE(f.printOutput.printed.first().pageSizeMm.has_value());

        // The scripted prompter answers the save request with the svg path; the file is only
        // checked after the dialog is closed.
        f.prompter.expectFile(svg);
        QTest::mouseClick(control<QPushButton>(d, "Panel_Svg"), Qt::LeftButton);
        EXPECT_EQ(f.prompter.fileRequests().last().defaultSuffix, QStringLiteral("svg"));
        // Rejecting closes the dialog, which lets trigger() return so the checks after it can run.
        d.reject();
    });
    item()->trigger();
    EXPECT_EQ(f.dialogs.shown(), QStringList{"NutritionPanelDialog"});
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

}  // namespace
