// The online update in the main window: the switch of the settings dialog, the check timer, the
// picture of the 升级 button after a check against a real FTP server, the update window and the
// hand-over to the updater.

#include "FrameFixture.h"
#include "FtpTestServer.h"

#include "app/MainMenus.h"
#include "app/Messages.h"
#include "nutrition/ui/OptionSlidingDialog.h"
#include "settings/Ini.h"
#include "settings/Keys.h"
#include "settings/ShellRegistry.h"
#include "update/Messages.h"
#include "update/ui/UpdateControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class UpdateTest : public testing::Test {
  protected:
    void SetUp() override {
        nutrition::OptionSlidingDialog::setAnimated(false);
        ASSERT_EQ(f.start(), app::MainWindow::StartResult::Run);
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    }
    void TearDown() override { nutrition::OptionSlidingDialog::setAnimated(true); }

    app::MainWindow& w() { return f.window(); }
    update::UpdateControl& control() { return w().updateControl(); }
    QToolButton* button() {
        return w().findChild<QToolButton*>(QStringLiteral("ToolButton_UpData"));
    }
    bool showsNewer() {
        const QImage shown = button()->icon().pixmap(24, 24).toImage();
        const bool newer = shown == update::UpdateControl::picture(true).pixmap(24, 24).toImage();
        const bool older = shown == update::UpdateControl::picture(false).pixmap(24, 24).toImage();
        EXPECT_NE(newer, older) << "the button shows neither picture";
        return newer;
    }
    void setServer(int port, const QString& user = QString()) {
        settings::Ini& ini = f.session->options().ini();
        ASSERT_TRUE(ini.write(settings::keys::kUpdateHost, u"127.0.0.1"));
        ASSERT_TRUE(ini.write(settings::keys::kUpdatePort, port));
        ASSERT_TRUE(ini.write(settings::keys::kUpdateFolder, u"nuca"));
        ASSERT_TRUE(ini.write(settings::keys::kUpdateUser, user));
    }
    // Saves the settings dialog with 自动升级 as given.
    void saveSwitch(bool on) {
        f.dialogs.expect(QStringLiteral("TForm_Option"), [on](QDialog& d) {
            auto* box = d.findChild<QCheckBox*>(QStringLiteral("CheckBox_UPData"));
            ASSERT_NE(box, nullptr);
            if (box->isChecked() != on)
                box->click();
            d.findChild<QAbstractButton*>(QStringLiteral("Button_OK"))->click();
        });
        for (QAction* a : w().menus().items()) {
            if (a->objectName() == QLatin1String("N_System"))
                a->trigger();
        }
    }
    // Switches the update on, lets the timer tick and waits for the check's end.
    void checkOnce() {
        saveSwitch(true);
        EXPECT_EQ(w().statusText(3), QStringLiteral(" 自动升级: 打开"));
        QTimer* timer = control().timer();
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(timer->isSingleShot());
        EXPECT_EQ(timer->interval(), 2000);
        QSignalSpy finished(&control(), &update::UpdateControl::checkFinished);
        control().tick();
        EXPECT_FALSE(timer->isActive());
        EXPECT_TRUE(control().running());
        ASSERT_TRUE(finished.wait(60000));
        EXPECT_FALSE(control().running());
    }

    test::FrameFixture f;
};

TEST_F(UpdateTest, ThePictureFollowsTheChecks) {
    EXPECT_EQ(w().statusText(3), QStringLiteral(" 自动升级: "));
    EXPECT_EQ(button()->text(), QStringLiteral("升级"));
    EXPECT_FALSE(showsNewer());

    struct Step {
        const char* name;
        QStringList files;
        bool refusesLogin;
        bool diesOnList;
        bool newer;                 // the picture after the check
        std::optional<int> stored;  // Serial_New after the check
    };
    const Step steps[] = {
        {"same build", {"nuca_27008_a.txt"}, false, false, false, 27008},
        {"newer build", {"nuca_27010_a.txt", "nuca_27008_b.txt"}, false, false, true, 27010},
        // Failures leave the picture and the record as they were.
        {"no announcement", {"readme"}, false, false, true, 27010},
        {"login refused", {"nuca_27008_a.txt"}, true, false, true, 27010},
        {"gone mid-listing", {"nuca_27008_a.txt"}, false, true, true, 27010},
        {"garbage and an older build",
         {"x_y_.txt", "nuca_27007_a.txt"},
         false,
         false,
         false,
         27007},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        test::FtpTestServer::Login login;
        if (s.refusesLogin)
            login = {QStringLiteral("nuca"), QStringLiteral("s3cret")};
        test::FtpTestServer ftp(s.files, login,
                                s.diesOnList ? test::FtpTestServer::Behaviour::DiesOnList
                                             : test::FtpTestServer::Behaviour::Serves);
        ASSERT_NE(ftp.port(), 0);
        setServer(ftp.port());
        checkOnce();
        EXPECT_EQ(showsNewer(), s.newer);
        EXPECT_EQ(settings::newestBuild(*f.registry), s.stored);
        // The check ends by itself: the timer does not start again.
        EXPECT_FALSE(control().timer()->isActive());
    }
}

TEST_F(UpdateTest, NoCheckWithoutServerOrDuringAnUpgrade) {
    test::FtpTestServer ftp({QStringLiteral("nuca_27010_a.txt")});
    ASSERT_NE(ftp.port(), 0);
    // No server in Options.ini.
    saveSwitch(true);
    control().tick();
    EXPECT_FALSE(control().running());

    // A data upgrade is pending ("88"): the tick does not connect.
    setServer(ftp.port());
    saveSwitch(true);
    ASSERT_TRUE(f.session->options().setReset(u"88"));
    control().tick();
    EXPECT_FALSE(control().running());
    EXPECT_EQ(settings::newestBuild(*f.registry), std::nullopt);
    ASSERT_TRUE(f.session->options().setReset(u""));

    // Switched off: the timer stops, the panel says so.
    saveSwitch(false);
    EXPECT_EQ(w().statusText(3), QStringLiteral(" 自动升级: 关闭"));
    EXPECT_FALSE(control().timer()->isActive());
    EXPECT_FALSE(showsNewer());
}

TEST_F(UpdateTest, ClosingDuringACheckAsksFirst) {
    test::FtpTestServer ftp({QStringLiteral("nuca_27010_a.txt")});
    ASSERT_NE(ftp.port(), 0);
    setServer(ftp.port());
    saveSwitch(true);
    QSignalSpy finished(&control(), &update::UpdateControl::checkFinished);
    control().tick();
    ASSERT_TRUE(control().running());
    // "取消" keeps the program open.
    f.prompter.expectChoose(app::messages::kUpdateRunningQuestion, 2);
    w().close();
    EXPECT_TRUE(w().isVisible());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(showsNewer());
}

TEST_F(UpdateTest, TheButtonOpensTheUpdateWindow) {
    auto open = [this](const char* press) {
        f.dialogs.expect(QStringLiteral("TForm_Upshow"), [press](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), update::messages::kWindowCaption);
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Panel_Message"))->text(),
                      QStringLiteral("发现新版本，可以升级软件"));
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Panel_Hint"))->text(),
                      QStringLiteral("提示：确认当前计算数据已保存、菜肴库已做好备份"));
            auto* b = d.findChild<QAbstractButton*>(QString::fromUtf8(press));
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        });
        QTest::mouseClick(button(), Qt::LeftButton);
    };
    // 放弃 closes the window only.
    open("Button_GiveUp");
    EXPECT_TRUE(f.shell.started.isEmpty());
    EXPECT_TRUE(w().isVisible());

    // 升级 without an updater beside the program: the message, and the program stays.
    f.prompter.expectTell(update::messages::kResourceFailed);
    open("Button_UpData");
    EXPECT_TRUE(f.shell.started.isEmpty());
    EXPECT_TRUE(w().isVisible());

    // 升级: the updater is started from UpDate/ and the program closes.
    QFile updater(f.folder.path("UpNucaq"));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("updater");
    updater.close();
    open("Button_UpData");
    EXPECT_EQ(f.shell.started, QStringList{f.folder.path("UpDate/UpNucaq")});
    EXPECT_EQ(f.shell.startArguments, QList<QStringList>{{QStringLiteral("UpData")}});
    EXPECT_FALSE(w().isVisible());
}

// A program folder a system package installed: the package manager updates it, so the switch is
// locked off, the timer never checks and the button stays disabled; the document type is the
// package's.
class PackagedUpdateTest : public UpdateTest {
  protected:
    void SetUp() override {
        f.folder.writeFile(QStringLiteral("Packaged"), "nuvora 2.7.0.8\n");
        // The user had the update on before.
        ASSERT_TRUE(
            settings::Ini(f.folder.path("Options.ini")).write(settings::keys::kUpData, true));
        UpdateTest::SetUp();
    }
};

TEST_F(PackagedUpdateTest, NoCheckAndNoUpdateWindow) {
    EXPECT_TRUE(control().packaged());
    // The package registered the document type, to open documents through its launcher.
    EXPECT_FALSE(f.association->isRegistered(QStringLiteral(".Uca")));
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(button()->toolTip(), update::messages::kPackaged);

    test::FtpTestServer ftp({QStringLiteral("nuca_27010_a.txt")});
    ASSERT_NE(ftp.port(), 0);
    setServer(ftp.port());
    f.dialogs.expect(QStringLiteral("TForm_Option"), [](QDialog& d) {
        auto* box = d.findChild<QCheckBox*>(QStringLiteral("CheckBox_UPData"));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->toolTip(), update::messages::kPackaged);
        d.findChild<QAbstractButton*>(QStringLiteral("Button_OK"))->click();
    });
    for (QAction* a : w().menus().items()) {
        if (a->objectName() == QLatin1String("N_System"))
            a->trigger();
    }
    EXPECT_EQ(w().statusText(3), QStringLiteral(" 自动升级: 关闭"));
    EXPECT_FALSE(control().timer()->isActive());

    // Even when asked directly, nothing goes to the server and no window opens.
    control().switchChanged(true);
    EXPECT_FALSE(control().timer()->isActive());
    control().tick();
    EXPECT_FALSE(control().running());
    EXPECT_EQ(settings::newestBuild(*f.registry), std::nullopt);
    control().openWindow();
    EXPECT_EQ(f.dialogs.shown(), QStringList{QStringLiteral("TForm_Option")});
    EXPECT_TRUE(f.shell.started.isEmpty());
}

}  // namespace
