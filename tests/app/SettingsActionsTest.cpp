// The calculation settings in the main window: the 设置 menu, a workspace without settings, the
// label mode entered and left, and the small dialogs of the status bar.

#include "FrameFixture.h"

#include "app/MainMenus.h"
#include "base/Numbers.h"
#include "nutrition/ReferenceData.h"
#include "nutrition/ResultPages.h"
#include "nutrition/ui/OptionDialog.h"
#include "nutrition/ui/OptionSlidingDialog.h"
#include "record/Meals.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"
#include "settings/Keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using nutrition::OptionDialog;

QStringList tabTexts(const QTabBar* bar) {
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
    return texts;
}

QStringList resultTabs(int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i) texts << nutrition::resultTabCaption(i);
    return texts;
}

void click(QDialog& d, const QString& name) {
    auto* b = d.findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// An answer that picks radios and boxes by name and presses 确定.
test::ScriptedDialogs::Answer confirmWith(QStringList clicks) {
    return [clicks](QDialog& d) {
        for (const QString& name : clicks) click(d, name);
        click(d, QStringLiteral("Button_OK"));
    };
}

class SettingsActionsTest : public testing::Test {
  protected:
    virtual void beforeStart() {}

    void SetUp() override {
        nutrition::OptionSlidingDialog::setAnimated(false);
        beforeStart();
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    }
    void TearDown() override { nutrition::OptionSlidingDialog::setAnimated(true); }

    app::MainWindow& w() { return f.window(); }
    record::Workspaces& ws() { return f.session->workspaces(); }
    QAction* item(const char* name) {
        for (QAction* a : w().menus().items()) {
            if (a->objectName() == QLatin1String(name))
                return a;
        }
        ADD_FAILURE() << name;
        return nullptr;
    }
    QTabBar* dayTabs() { return w().findChild<QTabBar*>(QStringLiteral("TabSet_Work")); }
    QWidget* leftPanel() { return w().findChild<QWidget*>(QStringLiteral("PageControl1")); }
    void clickPanel(int panel) {
        QTest::mouseClick(
            w().statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel)),
            Qt::LeftButton);
    }
    QString workingIni(const QString& file, const char* section, const char* key) {
        return settings::Ini(f.folder.path(QStringLiteral("Working/") + file))
            .readString(QString::fromUtf8(section), QString::fromUtf8(key),
                        QStringLiteral("<missing>"));
    }

    // A lunch dish with a food of 100 g, the workspace given its settings first.
    void enterLunch(const QString& food) {
        test::ScriptedPrompter quiet;
        ws().initialiseSettings();
        ASSERT_TRUE(ws().selectMeal(record::kLunch));
        ASSERT_TRUE(f.session->record().addDish(QStringLiteral("午饭"), 0, quiet).ok);
        const foods::Food* found = f.session->foods().find(food);
        ASSERT_NE(found, nullptr);
        const record::Edit filled =
            f.session->record().fillRow(0, record::FoodChoice::of(*found), quiet);
        ASSERT_TRUE(
            f.session->record().setAmount(filled.row, QStringLiteral("100"), quiet).edit.ok);
        w().refreshStatus();
        w().selectMeal(record::kLunch);
    }

    test::FrameFixture f;
};

TEST_F(SettingsActionsTest, MenuItemsOpenTheDialogOnTheirPage) {
    struct Case {
        const char* item;
        int page;
    } cases[] = {{"N_Settings", OptionDialog::CalculationPage},
                 {"N_Person", OptionDialog::PersonPage},
                 {"N_Reference", OptionDialog::ReferencePage},
                 {"N_System", OptionDialog::SystemPage}};
    for (const Case& c : cases) {
        int page = -1;
        f.dialogs.expect(QStringLiteral("TForm_Option"), [&page](QDialog& d) {
            page = static_cast<OptionDialog&>(d).currentPage();
            click(d, QStringLiteral("Button_Cancel"));
        });
        QAction* a = item(c.item);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(page, c.page) << c.item;
    }
    // Cancelled: nothing was written.
    EXPECT_TRUE(QDir(f.folder.path("Working")).entryList({"*.ini"}, QDir::Files).isEmpty());

    // Not on the summary, neither the dialog nor the small ones.
    ASSERT_TRUE(ws().openWorkspace(record::Workspaces::kSummary, f.prompter));
    f.prompter.expectAsk(QStringLiteral("在汇总时不能进行计算设置"), base::Prompter::Yes)
        .expectAsk(QStringLiteral("在汇总时不能进行计算设置"), base::Prompter::Yes);
    item("N_Reference")->trigger();
    clickPanel(1);
}

// The label source leaves one tab "产品名称" and two result tabs; the DRIs again bring back the
// seven days and the six result tabs.
TEST_F(SettingsActionsTest, LabelModeIsEnteredAndLeftFromTheDialog) {
    EXPECT_EQ(dayTabs()->count(), 7);
    f.dialogs.expect(QStringLiteral("TForm_Option"),
                     confirmWith({QStringLiteral("Radio_Source3")}));
    item("N_Settings")->trigger();
    EXPECT_TRUE(w().labelMode());
    EXPECT_EQ(tabTexts(dayTabs()), QStringList{"产品名称"});
    EXPECT_EQ(tabTexts(w().resultTabs()), resultTabs(2));
    EXPECT_EQ(w().resultTabs()->currentIndex(), 0);
    EXPECT_TRUE(leftPanel()->isHidden());
    EXPECT_EQ(w().currentMeal(), QStringLiteral("全日"));
    EXPECT_TRUE(w().dishMode());
    EXPECT_FALSE(w().menus().workModeMenu->menuAction()->isVisible());
    EXPECT_EQ(f.session->options().referenceMethod(), 3);
    EXPECT_EQ(workingIni("Yybq0.ini", "参考摄入量方式", "Int"), QStringLiteral("3"));
    EXPECT_EQ(w().statusText(0), QStringLiteral(" 重量属性: 净重"));
    // The label's reference set is the profile's now, and the intake page shows it.
    EXPECT_EQ(f.session->profile()->value(1), 2008);

    // The label has no person page: 人员状况 opens the first page.
    int page = -1;
    f.dialogs.expect(QStringLiteral("TForm_Option"), [&page](QDialog& d) {
        page = static_cast<OptionDialog&>(d).currentPage();
        EXPECT_FALSE(d.findChild<QTabWidget*>(QStringLiteral("PageControl_Option"))
                         ->isTabVisible(OptionDialog::PersonPage));
        click(d, QStringLiteral("Button_Cancel"));
    });
    item("N_Person")->trigger();
    EXPECT_EQ(page, OptionDialog::CalculationPage);

    f.dialogs.expect(QStringLiteral("TForm_Option"),
                     confirmWith({QStringLiteral("Radio_Source2")}));
    item("N_Settings")->trigger();
    EXPECT_FALSE(w().labelMode());
    EXPECT_EQ(tabTexts(dayTabs()),
              (QStringList{" 周日", " 周一", " 周二", " 周三", " 周四", " 周五", " 周六"}));
    EXPECT_EQ(tabTexts(w().resultTabs()), resultTabs(6));
    EXPECT_EQ(w().resultTabs()->currentIndex(), 0);
    EXPECT_FALSE(leftPanel()->isHidden());
    EXPECT_TRUE(w().menus().workModeMenu->menuAction()->isVisible());
    EXPECT_TRUE(w().menus().saveMeal->isVisible());
    EXPECT_EQ(f.session->options().referenceMethod(), 2);
    EXPECT_EQ(w().currentWorkspace(), 0);
}

// New units: every row computed again with a progress bar, 全日, new titles and status texts.
TEST_F(SettingsActionsTest, ConfirmComputesEveryRowAgainInTheNewUnits) {
    enterLunch(QStringLiteral("米饭（蒸，代表值）"));
    const QList<record::DetailRow> before = ws().allFoodRows();
    ASSERT_EQ(before.size(), 1);
    const double kcal = before.first().value(2).value_or(0);
    ASSERT_GT(kcal, 0);

    f.dialogs.expect(QStringLiteral("TForm_Option"), [](QDialog& d) {
        click(d, QStringLiteral("Radio_Energy1"));
        click(d, QStringLiteral("Radio_Gross"));
        click(d, QStringLiteral("Button_OK"));
    });
    item("N_Settings")->trigger();

    EXPECT_EQ(ws().allFoodRows().first().value(2), base::roundHalfEven(kcal * 4.184, 0));
    EXPECT_EQ(w().currentMeal(), QStringLiteral("全日"));
    EXPECT_TRUE(w().progressBar()->isHidden());
    EXPECT_EQ(w().foodGrid()->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("能量(kJ)"));
    EXPECT_EQ(w().statusText(0), QStringLiteral(" 重量属性: 毛重"));
    EXPECT_EQ(w().statusText(3), QStringLiteral(" 自动升级: 关闭"));
    EXPECT_EQ(workingIni("Nuca0.ini", "能量单位", "Name"), QStringLiteral("kJ"));
}

// The working mode radios try the mode out at once; 放弃 puts it back.
TEST_F(SettingsActionsTest, CancelPutsTheWorkingModeBack) {
    ASSERT_TRUE(w().dishMode());
    bool triedList = false;
    f.dialogs.expect(QStringLiteral("TForm_Option"), [&](QDialog& d) {
        click(d, QStringLiteral("Radio_ListMode"));
        triedList = !w().dishMode();
        click(d, QStringLiteral("Button_Cancel"));
    });
    item("N_Settings")->trigger();
    EXPECT_TRUE(triedList);
    EXPECT_TRUE(w().dishMode());
    EXPECT_TRUE(f.session->options().dishMode());
}

TEST_F(SettingsActionsTest, WorkspaceWithoutSettingsOpensTheDialog) {
    // Confirmed: the day has its settings.
    f.dialogs.expect(QStringLiteral("TForm_Option"), [](QDialog& d) {
        EXPECT_EQ(static_cast<OptionDialog&>(d).currentPage(), OptionDialog::CalculationPage);
        click(d, QStringLiteral("Radio_Weight1"));
        click(d, QStringLiteral("Button_OK"));
    });
    dayTabs()->setCurrentIndex(3);
    EXPECT_EQ(workingIni("Nuca3.ini", "重量单位", "Name"), QStringLiteral("kg"));
    EXPECT_EQ(w().statusText(1), QStringLiteral(" 就餐人数: 1"));
    EXPECT_EQ(w().foodGrid()->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("用量(kg)"));

    // Cancelled: the day stays without settings and shows the bare captions.
    f.dialogs.expect(QStringLiteral("TForm_Option"),
                     [](QDialog& d) { click(d, QStringLiteral("Button_Cancel")); });
    dayTabs()->setCurrentIndex(4);
    EXPECT_EQ(workingIni("Nuca4.ini", "重量单位", "Name"), QStringLiteral("<missing>"));
    EXPECT_EQ(w().statusText(0), QStringLiteral(" 重量属性:"));
}

class NoDialogForNewWorkspaces : public SettingsActionsTest {
    void beforeStart() override { f.session->options().setAsksSettingsForNewWorkspace(false); }
};

TEST_F(NoDialogForNewWorkspaces, WorkspaceGetsTheDefaultsSilently) {
    f.session->options().ini().writeString(u"重量单位", u"Name", u"两");
    f.session->options().ini().writeInt(u"重量单位", u"Int", 2);
    dayTabs()->setCurrentIndex(2);
    EXPECT_EQ(workingIni("Nuca2.ini", "重量单位", "Name"), QStringLiteral("两"));
    EXPECT_TRUE(f.dialogs.shown().isEmpty());
}

TEST_F(SettingsActionsTest, StatusPanelsOpenTheSmallDialogs) {
    enterLunch(QStringLiteral("米饭（蒸，代表值）"));
    const double energy = ws().allFoodRows().first().value(2).value_or(0);

    // Panel 1: diners. Every row is per diner again.
    f.dialogs.expect(QStringLiteral("TForm_Option_JcRs"), [](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("Spin_Diners"))->setValue(4);
        click(d, QStringLiteral("Button_OK"));
    });
    clickPanel(1);
    EXPECT_EQ(w().statusText(1), QStringLiteral(" 就餐人数: 4"));
    EXPECT_EQ(workingIni("Nuca0.ini", "就餐人数", "Int"), QStringLiteral("4"));
    EXPECT_EQ(f.session->profile()->diners, 4);
    EXPECT_EQ(ws().allFoodRows().first().value(2), base::roundHalfEven(energy / 4, 0));

    // Panel 0: the weight attribute.
    f.dialogs.expect(QStringLiteral("TForm_Option_Zlsx"), [](QDialog& d) {
        click(d, QStringLiteral("Radio_Gross"));
        click(d, QStringLiteral("Button_OK"));
    });
    clickPanel(0);
    EXPECT_EQ(w().statusText(0), QStringLiteral(" 重量属性: 毛重"));
    EXPECT_EQ(workingIni("Nuca0.ini", "重量属性", "Name"), QStringLiteral("毛重"));

    // Panel 2: the save mode; 放弃 changes nothing.
    f.dialogs.expect(QStringLiteral("TForm_Option_SaveMode"), [](QDialog& d) {
        click(d, QStringLiteral("Radio_SaveWeek"));
        click(d, QStringLiteral("Button_Cancel"));
    });
    clickPanel(2);
    EXPECT_EQ(f.session->options().saveMode(), settings::SaveMode::Day);
    f.dialogs.expect(QStringLiteral("TForm_Option_SaveMode"),
                     confirmWith({QStringLiteral("Radio_SaveWeek")}));
    clickPanel(2);
    EXPECT_EQ(f.session->options().saveMode(), settings::SaveMode::Week);
    EXPECT_EQ(w().statusText(2), QStringLiteral("保存模式: 一周数据"));
    EXPECT_EQ(w().menus().saveOther->text(), QStringLiteral("保存当日数据"));
}

// The week save mode gives every day with food the new settings: each of them is computed again
// at once, not just the day on screen, so a later summary or save sees one unit and one count.
class WeekSaveModeTest : public SettingsActionsTest {
  protected:
    void beforeStart() override { f.session->options().setSaveMode(settings::SaveMode::Week); }

    // The energy of each day's single row, switching to the day.
    QList<double> dayEnergies(int days) {
        QList<double> energies;
        for (int n = 0; n < days; ++n) {
            dayTabs()->setCurrentIndex(n);
            const QList<record::DetailRow> rows = ws().allFoodRows();
            energies << (rows.size() == 1 ? rows.first().value(2).value_or(-1) : -1);
        }
        return energies;
    }
};

TEST_F(WeekSaveModeTest, SettingsAndDinersReachEveryDayWithFood) {
    for (int n = 0; n < 3; ++n) {
        dayTabs()->setCurrentIndex(n);
        enterLunch(QStringLiteral("米饭（蒸，代表值）"));
    }
    const double kcal = ws().allFoodRows().first().value(2).value_or(0);
    ASSERT_GT(kcal, 0);

    // 周二 is on screen; the unit goes to 周日 and 周一 as well.
    f.dialogs.expect(QStringLiteral("TForm_Option"),
                     confirmWith({QStringLiteral("Radio_Energy1")}));
    item("N_Settings")->trigger();
    const double kj = base::roundHalfEven(kcal * 4.184, 0);
    EXPECT_EQ(dayEnergies(3), (QList<double>{kj, kj, kj}));

    // Two diners set on 周二 halve every day's row.
    f.dialogs.expect(QStringLiteral("TForm_Option_JcRs"), [](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("Spin_Diners"))->setValue(2);
        click(d, QStringLiteral("Button_OK"));
    });
    clickPanel(1);
    const double half = base::roundHalfEven(kcal * 4.184 / 2, 0);
    EXPECT_EQ(dayEnergies(3), (QList<double>{half, half, half}));
    EXPECT_EQ(workingIni("Nuca0.ini", "就餐人数", "Int"), QStringLiteral("2"));
}

// A day with food opens the dialog with the person it was computed for, not whoever was set up
// last: confirming a change of unit alone keeps that person in the day.
TEST_F(SettingsActionsTest, DialogShowsThePersonOfTheDayOnScreen) {
    enterLunch(QStringLiteral("米饭（蒸，代表值）"));
    settings::WorkspaceSettingsFile day = ws().settings(0);
    day.ini().edit([](settings::IniDocument& d) {
        d.write(settings::keys::kReferenceMethod, 2);
        d.write(settings::keys::kDiners, 3);
        d.write(settings::keys::kSex, u"女");
        d.write(settings::keys::kAgeGroup, 65.0);
        d.write(settings::keys::kAgeLabel, u"65～");
        d.write(settings::keys::kLabourLevel, u"中体力");
        return true;
    });
    ASSERT_EQ(f.session->profile()->sex, QStringLiteral("男"));  // the stored person differs

    nutrition::SettingsDialogModel shown;
    f.dialogs.expect(QStringLiteral("TForm_Option"), [&shown](QDialog& d) {
        shown = static_cast<OptionDialog&>(d).settings();
        click(d, QStringLiteral("Radio_Energy1"));
        click(d, QStringLiteral("Button_OK"));
    });
    item("N_Settings")->trigger();
    EXPECT_EQ(shown.table.band, QStringLiteral("65～"));
    EXPECT_FALSE(shown.table.male);
    EXPECT_EQ(shown.table.labour, QStringLiteral("中体力"));
    EXPECT_EQ(shown.table.diners, 3);
    // The female 65～ reference, not the stored man's 2140 kcal.
    EXPECT_EQ(shown.box(1), QStringLiteral("1950"));

    EXPECT_EQ(workingIni("Nuca0.ini", "性别", "Name"), QStringLiteral("女"));
    EXPECT_EQ(workingIni("Nuca0.ini", "就餐人数", "Int"), QStringLiteral("3"));
    EXPECT_EQ(workingIni("Nuca0.ini", "年龄段", "Int"), QStringLiteral("65"));
    EXPECT_EQ(workingIni("Nuca0.ini", "劳动强度", "Name"), QStringLiteral("中体力"));
    EXPECT_EQ(workingIni("Nuca0.ini", "能量单位", "Name"), QStringLiteral("kJ"));
    // The intake page says whose reference it judges by.
    const auto* person = w().findChild<QLabel*>(QStringLiteral("Label_ReferencePerson"));
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->text(), QStringLiteral("参考：女 65～ 中体力"));
}

}  // namespace
