/*
 * Checks the main window end to end through FrameFixture: each test builds its own fixture, starts
 * the window, and then inspects captions, tabs, menus, status panels, window geometry, files under
 * Working/ and the stored options. Expected messages are queued on the fixture's scripted prompter
 * before the action that shows them. FrameHooks replace document opening and day saving so their
 * calls can be counted. Settings that change how the window starts are written to the session's
 * options before start(), because start reads them.
 */
#include "FrameFixture.h"

#include "app/HelpWindow.h"
#include "app/MainMenus.h"
#include "base/Gbk.h"
#include "base/Version.h"
#include "platform/IniFileRegistry.h"
#include "settings/Keys.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using test::FrameFixture;

QStringList tabTexts(const QTabBar* bar) {
    QStringList texts;
    // Collects captions in tab order, so the result compares directly with a literal list.
    for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
    return texts;
}

QStringList statusTexts(const app::MainWindow& w) {
    QStringList texts;
    // The status bar has five panels, indexed 0 to 4; panel 4 holds the document path.
    for (int i = 0; i < 5; ++i) texts << w.statusText(i);
    return texts;
}

QStringList filesIn(const QString& folder) {
    // Only files, sorted by name, so comparisons against literal lists don't depend on directory
    // order.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(MainWindow, StartOnAFreshInstallation) {
    FrameFixture f;
    // ASSERT stops the test here, since nothing below means anything unless start returned Run.
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();

    EXPECT_EQ(w.objectName(), QStringLiteral("Nuca30"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Nuvora V2.70（标准版）"));
    const auto* days = w.findChild<QTabBar*>(QStringLiteral("TabSet_Work"));
    ASSERT_TRUE(days);
    // Each day caption starts with a space.
    EXPECT_EQ(tabTexts(days),
              (QStringList{" 周日", " 周一", " 周二", " 周三", " 周四", " 周五", " 周六"}));
    EXPECT_EQ(days->tabToolTip(3), QStringLiteral("周三工作区"));
    EXPECT_EQ(tabTexts(w.resultTabs()),
              (QStringList{"营养素摄入量", "摄入量占参考值%", "三餐能量比", "三大营养素供能比",
                           "营养素食物来源", "宝塔/食物摄入量"}));
    EXPECT_EQ(w.resultBook()->count(), 6);
    EXPECT_EQ(w.resultBook()->currentIndex(), 0);
    EXPECT_EQ(statusTexts(w),
              (QStringList{" 重量属性:", " 就餐人数:", " 保存模式:", " 自动升级: ", " 文件路径:"}));

    // Workspace 0's tables exist, its settings do not yet.
    EXPECT_EQ(filesIn(f.folder.path("Working")), (QStringList{"Nuca0_M.dat", "Nuca0_s.dat"}));
    settings::Options& options = f.session->options();
    // Flag 1 means the day asks for a file name when first saved.
    EXPECT_EQ(options.askFlag(0), 1);
    EXPECT_FALSE(options.autoUpdate());
    // A second registry object over the same file reads the install path that start stored.
    EXPECT_EQ(
        platform::IniFileRegistry(f.registry->filePath())
            .value(QStringLiteral("Software\\NUCAQ\\Shell\\PathName"), QStringLiteral("Path")),
        f.folder.root());

    // The installed Options.ini: dish mode, breakfast, the window centred and sized for the
    // screen with the result area of that size.
    EXPECT_TRUE(w.dishMode());
    EXPECT_TRUE(w.dishGrid()->isVisibleTo(&w));
    EXPECT_EQ(w.currentMeal(), QStringLiteral("早餐"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Panel_CB"))->text(), QStringLiteral("早餐"));
    EXPECT_EQ(w.size(), QSize(1150, 850));
    // Centred on the 1280 × 1024 screen: x = (1280 - 1150) / 2 = 65, y = (1024 - 850) / 2 = 87.
    EXPECT_EQ(w.pos(), QPoint((1280 - 1150) / 2, (1024 - 850) / 2));
    EXPECT_EQ(w.entryButton()->text(), QStringLiteral("录入配料"));
    EXPECT_EQ(w.quickEntryButton()->text(), QStringLiteral("速录配料"));
}

// Every caption of the toolbar menus; items of functions still to come are disabled.
TEST(MainWindow, MenusCarryEveryCaption) {
    FrameFixture f;
    // The library's dish categories (GBK, one a line) caption the store-dish items.
    f.folder.writeFile("CYLib/CyLBID.lbs",
                       *base::encodeGbk(QStringLiteral("主食类\r\n荤菜类\r\n汤煲类\r\n")));
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();

    struct Button {
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Button buttons[] = {
        {"ToolButton_File", "文件", "文件"},
        {"ToolButton_Operation", "操作", "常用操作"},
        {"ToolButton_Library", "食品库", "用户成品菜肴/食品库"},
        {"ToolButton_Query", "查询", "食物查询、营养查询、摄入量查询等"},
        {"ToolButton_Settings", "设置", "计算设置"},
        {"ToolButton_Print", "打印", "打印"},
        {"ToolButton_Help", "帮助", "帮助"},
        {"ToolButton_UpData", "升级", "在线升级"},
        {"ToolButton_Exit", "退出", "退出"},
    };
    // ASSERT guards the at() calls in the loop below against a shorter list.
    ASSERT_EQ(w.menus().buttons().size(), static_cast<qsizetype>(std::size(buttons)));
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const QToolButton* b = w.menus().buttons().at(static_cast<qsizetype>(i));
        EXPECT_EQ(b->objectName(), QString::fromUtf8(buttons[i].name));
        EXPECT_EQ(b->text(), QString::fromUtf8(buttons[i].caption));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(buttons[i].hint));
    }

    struct Item {
        const char* caption;
        bool enabled;
    };
    // In menu order, submenus right after their item.
    const Item items[] = {
        // The save items name the day shown and wait for its first dish.
        {"新建（清空）", true},
        {"打开", true},
        {"打开（数据追加）", true},
        {"重新打开", false},
        {"保存(当日)", false},
        {"保存其他...", false},
        {"保存一周数据", false},
        {"保存早餐数据", false},
        {"当日数据另存为...", false},
        {"还原初始默认路径", true},
        {"数据导入[Taloma]数据库", true},
        {"数据导出至 Excel ", true},
        {"从 Excel 中返回数据", true},
        {"退出", true},

        // Nothing to undo or redo yet.
        {"撤销", false},
        {"重做", false},

        {"添加整套菜肴（从菜肴库添加菜肴）", true},
        {"添加菜肴名称", true},
        {"录入食物（从食物成分库录入食物）", true},
        {"速录食物（从快速录入窗口录入食物）", true},
        {"删除当日全部食物", true},
        {"当前菜肴存入菜肴库", true},
        {"主食类", true},
        {"荤菜类", true},
        {"汤煲类", true},
        // Dish mode with 早餐 shown: a dish moves to one of the other meals.
        {"当前菜肴移动到其它餐别...", true},
        {"早餐", false},
        {"午餐", true},
        {"晚餐", true},
        {"加餐", true},
        {"一周汇总", true},
        {"按餐别重新排序", true},

        {"成品菜肴库", true},
        {"食物成分库", true},

        {"食物查询", true},
        {"营养素查询", true},
        {"营养素参考摄入量", true},
        {"相似食物查询", true},
        {"膳食指南", true},
        {"中国居民膳食指南", true},
        {"膳食平衡宝塔", true},
        {"宝塔说明", true},
        {"特定人群膳食指南", true},
        {"营养知识", false},

        {"计算设置", true},
        {"人员状况", true},
        {"参考摄入量", true},
        {"系统设置", true},
        {"工作模式", true},
        {"带量食谱", true},
        {"食材列表", true},
        {"菜肴录入方式", true},
        {"搜索录入（在菜肴库中若有同名菜肴则优先录入）", true},
        {"即刻录入（不从菜肴库录入菜肴）", true},
        {"软件签名", true},

        {"打印", true},
        {"打印预览", true},
        {"营养成分表...", false},  // hidden, so disabled, outside label mode
        {"打印设置", true},

        {"操作指南", true},
        {"快速入门", true},
        {"数值计算器", true},
        {"数据版本", true},
        {"关于...", true},
    };
    const QList<QAction*> actual = w.menus().items();
    // The flat list from items() must match in length before items are compared by index.
    ASSERT_EQ(actual.size(), static_cast<qsizetype>(std::size(items)));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const QAction* a = actual.at(static_cast<qsizetype>(i));
        // Compared as std::string so a mismatch prints readable text along with the item index.
        EXPECT_EQ(a->text().toStdString(), items[i].caption) << "item " << i;
        EXPECT_EQ(a->isEnabled(), items[i].enabled) << a->text().toStdString();
    }
    // The update action is reached by object name rather than through items().
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("N_Update"))->isEnabled());
    // The dish mode of Options.ini and its immediate dish entry (Default1 = 0: search entry).
    EXPECT_TRUE(w.menus().dishMode->isChecked());
    EXPECT_TRUE(w.menus().searchEntry->isChecked());
}

TEST(MainWindow, StatusPanelsShowTheSettingsAWorkspaceGets) {
    struct Case {
        settings::SaveMode mode;
        const char* saveText;
        QStringList settingsFiles;  // in Working/ after switching to 周二
    };
    // Day mode creates settings only for the day switched to; week mode creates them for all seven
    // days at once.
    const Case cases[] = {
        {settings::SaveMode::Day, "保存模式: 当日数据", {"Nuca2.ini"}},
        {settings::SaveMode::Week,
         "保存模式: 一周数据",
         {"Nuca0.ini", "Nuca1.ini", "Nuca2.ini", "Nuca3.ini", "Nuca4.ini", "Nuca5.ini",
          "Nuca6.ini"}},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps each case's settings files apart.
        FrameFixture f;
        f.session->options().setSaveMode(c.mode);
        // Without the settings dialog: the defaults of Options.ini.
        f.session->options().setAsksSettingsForNewWorkspace(false);
        f.session->options().ini().writeInt(u"就餐人数", u"Int", 3);
        f.session->options().ini().writeString(u"重量属性", u"Name", u"毛重");
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        app::MainWindow& w = f.window();
        // Switching the tab bar switches the workspace, as the next check confirms.
        w.findChild<QTabBar*>(QStringLiteral("TabSet_Work"))->setCurrentIndex(2);

        EXPECT_EQ(w.currentWorkspace(), 2);
        EXPECT_EQ(statusTexts(w),
                  (QStringList{" 重量属性: 毛重", " 就餐人数: 3", QString::fromUtf8(c.saveText),
                               " 自动升级: ", " 文件路径:"}));
        EXPECT_EQ(QDir(f.folder.path("Working")).entryList({"*.ini"}, QDir::Files, QDir::Name),
                  c.settingsFiles);
        // An empty day asks for a file name when first saved.
        EXPECT_EQ(f.session->options().askFlag(2), 1);

        // A document name shows in panel 4; a click opens its folder, or says the path is wrong.
        w.setDocumentName(2, f.folder.path("UserFile/一周食谱"));
        // The panel shows the path with ".uca" appended.
        EXPECT_EQ(w.statusText(4), QStringLiteral(" 文件路径: ") +
                                       f.folder.path("UserFile/一周食谱") + QStringLiteral(".uca"));
        auto* panel = w.statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel4"));
        QTest::mouseClick(panel, Qt::LeftButton);
        // The click opens the folder that holds the document, not the document itself.
        EXPECT_EQ(f.shell.opened, QStringList{f.folder.path("UserFile")});
        f.shell.folderOpens = false;
        // Once opening the folder fails, the same click must show this message; it is queued
        // before the click.
        f.prompter.expectTell(QStringLiteral("路径错误！"));
        QTest::mouseClick(panel, Qt::LeftButton);
    }
}

TEST(MainWindow, WorkingModeButtonSwitchesGridsCaptionsAndTheStoredMode) {
    FrameFixture f;
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    auto* mode = w.findChild<QToolButton*>(QStringLiteral("Button_Mode"));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->toolTip(), QStringLiteral("带量食谱模式"));
    EXPECT_FALSE(mode->icon().isNull()) << "SdbFile/Image/Move1.BMP missing";

    // Clicking the button leaves dish mode for list mode: the dish grid hides, captions change,
    // and the mode is stored in the options.
    QTest::mouseClick(mode, Qt::LeftButton);
    EXPECT_FALSE(w.dishMode());
    EXPECT_FALSE(w.dishGrid()->isVisibleTo(&w));
    EXPECT_EQ(w.foodGrid()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("食物名称"));
    EXPECT_EQ(w.entryButton()->text(), QStringLiteral("录入食物"));
    EXPECT_EQ(w.quickEntryButton()->text(), QStringLiteral("速录食物"));
    EXPECT_EQ(mode->toolTip(), QStringLiteral("食材列表模式"));
    EXPECT_TRUE(w.menus().listMode->isChecked());
    EXPECT_FALSE(f.session->options().dishMode());

    // The menu action switches back and stores the mode the same way.
    w.menus().dishMode->trigger();
    EXPECT_TRUE(w.dishMode());
    EXPECT_TRUE(w.dishGrid()->isVisibleTo(&w));
    EXPECT_TRUE(f.session->options().dishMode());

    // The dish-entry method is written at once.
    w.menus().immediateEntry->trigger();
    EXPECT_TRUE(f.session->options().immediateDishEntry());
}

TEST(MainWindow, MealButtonsAndTheCategoryPage) {
    FrameFixture f;
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    auto* pages = w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* lunch = w.findChild<QPushButton*>(QStringLiteral("Button_Meal1"));
    // Button_Meal1 selects 午餐 and updates the meal label.
    QTest::mouseClick(lunch, Qt::LeftButton);
    EXPECT_EQ(w.currentMeal(), QStringLiteral("午餐"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Panel_CB"))->text(), QStringLiteral("午餐"));

    // The category page shows the whole day; back on 选项 breakfast is selected.
    pages->setCurrentIndex(1);
    EXPECT_TRUE(w.categoryPageActive());
    EXPECT_EQ(w.currentMeal(), QStringLiteral("全日"));
    pages->setCurrentIndex(0);
    // Leaving the category page selects 早餐, not the 午餐 chosen before.
    EXPECT_EQ(w.currentMeal(), QStringLiteral("早餐"));
}

TEST(MainWindow, EntryBoxHidesTheFrameUntilEscape) {
    FrameFixture f;
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    w.show();
    // Heights are checked below, so the window must be shown and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* box = new QLabel(QStringLiteral("食物选定录入"));
    w.showEntryBox(box);
    EXPECT_TRUE(w.entryBoxOpen());
    EXPECT_EQ(w.entryBox(), box);
    EXPECT_TRUE(w.menus().toolBar()->isHidden());
    EXPECT_TRUE(w.resultTabs()->isHidden());
    EXPECT_TRUE(w.statusBar()->isHidden());
    // Panel_Top is 210 high while the box is open and 290 once Escape closes it.
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Panel_Top"))->height(), 210);

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.entryBoxOpen());
    EXPECT_FALSE(w.menus().toolBar()->isHidden());
    EXPECT_FALSE(w.resultTabs()->isHidden());
    EXPECT_FALSE(w.statusBar()->isHidden());
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Panel_Top"))->height(), 290);
}

// The command-line document opens when the window first shows, into workspace 0; a document
// handed over by a second start opens the same way.
TEST(MainWindow, DocumentsFromTheCommandLineAndFromASecondStart) {
    FrameFixture f;
    QStringList opened;
    app::FrameHooks hooks;
    hooks.openDocument = [&](const QString& path) {
        opened << path;
        return true;
    };
    // Hooks are set before start so the deferred open is recorded.
    f.window().setHooks(hooks);
    const QString document = f.folder.path("UserFile/周一.Uca");
    ASSERT_EQ(f.window().start(document), app::MainWindow::StartResult::Run);
    // start only remembers the document; it opens on the first show.
    EXPECT_TRUE(opened.isEmpty());
    f.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window()));
    EXPECT_EQ(opened, QStringList{document});
    f.window().showMinimized();
    // bringToFront restores the minimized window and opens the handed-over path through the same
    // hook.
    f.window().bringToFront(QStringLiteral("/data/周二.Uca"));
    EXPECT_FALSE(f.window().isMinimized());
    EXPECT_EQ(opened, (QStringList{document, "/data/周二.Uca"}));
}

TEST(MainWindow, F1OpensTheHelpPageOrSaysItIsDamaged) {
    // Each case builds a fresh fixture, so the help file removed in the second case is missing
    // only there.
    for (const bool present : {true, false}) {
        FrameFixture f;
        if (!present)
            QFile::remove(f.folder.path("YyHelp.html"));
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        app::MainWindow& w = f.window();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Queued before F1, since the key press is what shows it.
        if (!present)
            f.prompter.expectTell(QStringLiteral("帮助文件损坏！"));
        QTest::keyClick(&w, Qt::Key_F1);
        if (present) {
            ASSERT_TRUE(w.helpWindow());
            EXPECT_TRUE(w.helpWindow()->isVisible());
            EXPECT_TRUE(w.helpWindow()->source().endsWith(QStringLiteral("/YyHelp.html")));
        } else {
            // Either no help window was made or it stays hidden.
            EXPECT_TRUE(!w.helpWindow() || !w.helpWindow()->isVisible());
        }
    }
}

TEST(MainWindow, SmallScreensAreToldAndGetTheirWindowSize) {
    FrameFixture f(QSize(640, 480));
    // The screen is below the minimum, so start must show this message before it returns.
    f.prompter.expectTell(QStringLiteral(
        "本软件不宜在640×480的分辨率下使用，最低分辨率为800×600。\n"
        "按下[确定]按钮后会将分辨率暂时改为800×600，软件结束后会自动恢复以前的设置。"));
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    EXPECT_EQ(f.window().size(), QSize(682, 566));
}

TEST(MainWindow, SavedPositionIsRestoredWhenAsked) {
    FrameFixture f;
    settings::Options& o = f.session->options();
    o.setRestoresWindow(true);
    // Fields {40, 30, 1000, 700} come back as position (30, 40) and size 1000 × 700.
    o.setWindowGeometry({40, 30, 1000, 700});
    o.setSplitter(300);
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    EXPECT_EQ(w.pos(), QPoint(30, 40));
    EXPECT_EQ(w.size(), QSize(1000, 700));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The stored splitter value 300 becomes Panel_Top's height once the window is shown.
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Panel_Top"))->height(), 300);
}

TEST(MainWindow, LabelModeHasOneProductTab) {
    FrameFixture f;
    // Reference method 3 puts the window in the label mode checked below: one product tab, two
    // result tabs, no meal pages.
    f.session->options().setReferenceMethod(3);
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    EXPECT_EQ(tabTexts(w.findChild<QTabBar*>(QStringLiteral("TabSet_Work"))),
              QStringList{"产品名称"});
    EXPECT_EQ(tabTexts(w.resultTabs()), (QStringList{"营养素摄入量", "摄入量占参考值%"}));
    EXPECT_TRUE(w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->isHidden());
    EXPECT_EQ(w.currentMeal(), QStringLiteral("全日"));
    EXPECT_TRUE(w.dishMode());
    EXPECT_FALSE(w.menus().saveMeal->isVisible());
    EXPECT_FALSE(w.menus().workModeMenu->menuAction()->isVisible());
    EXPECT_FALSE(w.menus().entryMethodMenu->menuAction()->isVisible());
    // Label mode keeps its workspace tables under the Yybq prefix instead of Nuca.
    EXPECT_EQ(filesIn(f.folder.path("Working")), (QStringList{"Yybq0_M.dat", "Yybq0_s.dat"}));
}

// Day save mode with 周二 and 周五 changed: 周二 is saved, "取消" on 周五 keeps the program open.
TEST(MainWindow, CloseAsksForEachChangedDayAndCancelKeepsItOpen) {
    FrameFixture f;
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    settings::Options& o = f.session->options();
    o.setChangeFlag(2, 1);
    o.setChangeFlag(5, 1);
    // 周二 already has a file name, so saving it goes straight to the saveDay hook without asking
    // for a name.
    o.setAskFlag(2, 0);
    QList<int> saved;
    app::FrameHooks hooks;
    hooks.save.saveDay = [&](int day) {
        saved << day;
        return true;
    };
    w.setHooks(hooks);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // Choice 0 saves 周二 through the hook; choice 3 on 周五 cancels the close.
    f.prompter.expectChoose(QStringLiteral("  周二数据已更改，要保存吗？"), 0)
        .expectChoose(QStringLiteral("  周五数据已更改，要保存吗？"), 3);
    // A cancelled close returns false and leaves the window shown.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(saved, QList<int>{2});
    EXPECT_EQ(o.changeFlag(2), 0);
    // Saving clears 周二's change flag and sets its ask flag back to 1, while 周五 stays changed.
    EXPECT_EQ(o.askFlag(2), 1);
    EXPECT_EQ(o.changeFlag(5), 1);
    // The cancelled close leaves Working/ as it was.
    EXPECT_TRUE(QFileInfo::exists(f.folder.path("Working/Nuca0_s.dat")));
    EXPECT_EQ(f.prompter.shown().at(0).title, QStringLiteral("退出提示"));

    // The second attempt asks only for 周五; "不保存" lets the program close.
    f.prompter.expectChoose(QStringLiteral("  周五数据已更改，要保存吗？"), 2);
    // Choice 2 closes without saving, so the hook still holds only day 2.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(saved, QList<int>{2});
}

// A normal exit stores the window and the working mode and leaves Working/ and Temp_/ empty.
TEST(MainWindow, NormalExitEmptiesWorkingAndTemp) {
    FrameFixture f;
    // No settings dialog, so switching to 周五 needs no scripted answers.
    f.session->options().setAsksSettingsForNewWorkspace(false);
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    app::MainWindow& w = f.window();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.findChild<QTabBar*>(QStringLiteral("TabSet_Work"))->setCurrentIndex(4);
    w.setWorkingMode(false);
    // These ASSERTs make sure both folders hold files, so their emptiness after close shows that
    // close cleared them.
    ASSERT_FALSE(filesIn(f.folder.path("Working")).isEmpty());
    ASSERT_FALSE(filesIn(f.folder.path("Temp_")).isEmpty());

    EXPECT_TRUE(w.close());
    EXPECT_TRUE(filesIn(f.folder.path("Working")).isEmpty());
    EXPECT_TRUE(filesIn(f.folder.path("Temp_")).isEmpty());
    settings::Options& o = f.session->options();
    EXPECT_EQ(o.windowGeometry().width, w.width());
    EXPECT_EQ(o.windowGeometry().height, w.height());
    // 290 is Panel_Top's default height, as the entry-box test shows after Escape.
    EXPECT_EQ(o.splitter(), 290);
    // The list mode set by setWorkingMode(false) is what close stores.
    EXPECT_FALSE(o.dishMode());
}

}  // namespace

namespace {

// 关于... names the program's version and build number as the update check reads them.
TEST(MainWindow, AboutBoxNamesVersionAndBuild) {
    test::FrameFixture f;
    ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
    // Queued before the action fires, since triggering 关于... shows this text at once.
    f.prompter.expectTell(
        QStringLiteral("Nuvora V2.70（标准版）\n版本 V2.70.08（27008）\n"
                       "膳食记录、营养计算与食谱分析"));
    QAction* about = f.window().findChild<QAction*>(QStringLiteral("N_About"));
    ASSERT_NE(about, nullptr);
    about->trigger();
}

}  // namespace
