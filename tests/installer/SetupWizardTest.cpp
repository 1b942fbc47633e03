/*
 * Drives the installer's folder helpers, the background window and the setup wizard, finding
 * widgets by object name and checking pages, texts, and the files and registry values each step
 * leaves. A WizardFixture packs a payload, opens an InstallEngine on it and builds a SetupWizard
 * over that engine with a scripted prompter and a recording shell. Every question the wizard asks
 * must therefore be scripted beforehand, and every program it starts can be inspected. The wizard
 * tests walk the pages by clicking BtnNext in turn: Welcome, Licence, Folder, a page announcing
 * the installation, then the installation itself and Finish.
 */
#include "InstallFixture.h"
#include "ScriptedPrompter.h"

#include "installer/FolderChoice.h"
#include "installer/Messages.h"
#include "installer/ui/BackgroundWindow.h"
#include "installer/ui/SetupWizard.h"

#include "platform/Shell.h"
#include "settings/Ini.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace msg = installer::messages;
using installer::SetupWizard;

// Shell that reports success for every request and does nothing else, except that startProgram
// records the program path so the finish test can compare it.
class RecordingShell : public platform::Shell {
  public:
    bool openFolder(const QString&) override { return true; }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        started << program;
        Q_UNUSED(arguments);
        return true;
    }
    bool openFile(const QString&) override { return true; }
    // Program paths in call order; the arguments are not kept.
    QStringList started;
};

// A wizard on a small payload, with the test's prompter and shell.
struct WizardFixture {
    // Members are built in declaration order before this body runs, so f, prompter and shell
    // already exist here. The wizard holds the engine, which must outlive it; declaring wizard
    // last makes it the first to be destroyed.
    WizardFixture() {
        payload = f.pack();
        engine = std::make_unique<installer::InstallEngine>(prompter, f.registry, f.places);
        // A failed open is reported, but construction goes on, so later checks fail on their own.
        EXPECT_TRUE(engine->open(payload));
        wizard = std::make_unique<SetupWizard>(*engine, prompter, shell);
    }
    // Looks a widget up by object name anywhere below the wizard; a missing one is reported with
    // its name and null is returned.
    template <typename T>
    T* find(const char* name) {
        T* w = wizard->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Sends a real press and release through QTest, so the button's clicked signal fires as it
    // would for a user, and a disabled button does not react.
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }

    test::InstallFixture f;
    QString payload;
    test::ScriptedPrompter prompter;
    RecordingShell shell;
    std::unique_ptr<installer::InstallEngine> engine;
    std::unique_ptr<SetupWizard> wizard;
};

// folderForChoice appends the program name and a trailing slash; a picked folder that already ends
// in a slash, the root included, gets no second one.
TEST(FolderChoice, PickedFolderGetsTheProgramFolderBelowIt) {
    EXPECT_EQ(installer::folderForChoice(QStringLiteral("/"), QStringLiteral("Nucaq27")),
              QStringLiteral("/Nucaq27/"));
    EXPECT_EQ(installer::folderForChoice(QStringLiteral("/opt/apps"), QStringLiteral("Nucaq27")),
              QStringLiteral("/opt/apps/Nucaq27/"));
    EXPECT_EQ(installer::folderForChoice(QStringLiteral("/opt/apps/"), QStringLiteral("Nucaq27")),
              QStringLiteral("/opt/apps/Nucaq27/"));
}

TEST(FolderChoice, DiskRowsMarkTheVolumeOfTheProgramFolder) {
    const qint64 gb = 1024LL * 1024 * 1024;
    const QList<installer::Volume> volumes = {
        {QStringLiteral("/"), 50 * gb, 9 * gb},
        {QStringLiteral("/home"), 200 * gb, gb / 2},
        {QStringLiteral("/srv"), 0, 0},
    };
    // Starts at -2 so the test can tell that diskRows wrote it, since -1 is itself a possible
    // result.
    int selected = -2;
    // The folder lies below both / and /home, and /home is row 1; the "15" is the program size
    // that appears in the use column as " 15 MB".
    const auto rows = installer::diskRows(volumes, QStringLiteral("/home/a/Nucaq27/"),
                                          QStringLiteral("15"), &selected);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(selected, 1);  // the longest mount point above the folder, not "/"
    // Sizes of 10 GB and above show one decimal, while the 9 GB free value shows two.
    EXPECT_EQ(rows.at(0).size, QStringLiteral("50.0 GB"));
    EXPECT_EQ(rows.at(0).free, QStringLiteral("9.00 GB"));
    // Only the selected row gets a use value; other rows leave it empty.
    EXPECT_EQ(rows.at(0).use, QString());
    EXPECT_EQ(rows.at(1).use, QStringLiteral(" 15 MB"));
    EXPECT_EQ(rows.at(1).left, QStringLiteral(" 0.48 GB"));  // 0.5 - 0.019
    EXPECT_EQ(rows.at(2).size, QString());                   // a zero size shows nothing
    // /usr/Nucaq27 lies only under /, so row 0 is picked; the folder need not end in a slash.
    installer::diskRows(volumes, QStringLiteral("/usr/Nucaq27"), QStringLiteral("15"), &selected);
    EXPECT_EQ(selected, 0);
    // With /home as the only volume, no mount point contains the folder, so selected becomes -1.
    installer::diskRows({volumes.at(1)}, QStringLiteral("/usr/Nucaq27"), QStringLiteral("15"),
                        &selected);
    EXPECT_EQ(selected, -1);
}

// The background fades from bright blue at the top to black at the bottom in 256 bands.
TEST(BackgroundWindow, FadesFromBlueToBlack) {
    installer::BackgroundWindow window(QStringLiteral("安装程序"));
    window.resize(400, 512);
    // grab renders the widget into a pixmap, so exact pixel colours are read from what paintEvent
    // drew.
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.pixelColor(200, 0), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(200, 511), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(200, 256), QColor(0, 0, 127));  // band 128: two pixels a band
}

TEST(SetupWizard, LicenceChoiceEnablesNextAndBackReturnsToTheWelcome) {
    WizardFixture w;
    // A child's isVisible stays false until its top-level window is shown, so every visibility
    // check needs show first.
    w.wizard->show();
    EXPECT_EQ(w.wizard->page(), SetupWizard::Welcome);
    EXPECT_EQ(w.find<QLabel>("Label6")->text(), QStringLiteral("欢迎使用 Nuvorav2.70（标准版）"));
    EXPECT_FALSE(w.find<QWidget>("Panel_Top")->isVisible());
    w.click("BtnNext");
    EXPECT_EQ(w.wizard->page(), SetupWizard::Licence);
    EXPECT_TRUE(w.find<QWidget>("Panel_Top")->isVisible());
    EXPECT_FALSE(w.find<QWidget>("ImagLeft")->isVisible());
    EXPECT_EQ(w.find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("授权协议"));
    EXPECT_EQ(w.find<QLabel>("Label4")->text(), QStringLiteral("用户授权协议"));
    // RadioButton2 disables Next and RadioButton1 enables it again, so leaving the licence page
    // depends on which one is chosen.
    w.find<QRadioButton>("RadioButton2")->click();
    EXPECT_FALSE(w.find<QPushButton>("BtnNext")->isEnabled());
    w.find<QRadioButton>("RadioButton1")->click();
    EXPECT_TRUE(w.find<QPushButton>("BtnNext")->isEnabled());
    w.click("btnpri");
    EXPECT_EQ(w.wizard->page(), SetupWizard::Welcome);
    // Back is disabled on the first page because there is no page before it.
    EXPECT_FALSE(w.find<QPushButton>("btnpri")->isEnabled());
    EXPECT_TRUE(w.find<QWidget>("ImagLeft")->isVisible());
}

TEST(SetupWizard, BrowsingProposesTheProgramFolderBelowThePickedOne) {
    WizardFixture w;
    w.wizard->show();
    w.click("BtnNext");
    w.click("BtnNext");
    EXPECT_EQ(w.wizard->page(), SetupWizard::Folder);
    // Before any browsing, the proposed folder is the program folder under .local/share in a home
    // folder.
    EXPECT_TRUE(
        w.find<QLineEdit>("Edit_Path")->text().endsWith(QStringLiteral("/.local/share/Nucaq27/")));
    // The scripted prompter answers the next file request with the fixture root, as if the user
    // had picked it in the dialog.
    w.prompter.expectFile(w.f.root());
    w.click("Button1");
    EXPECT_EQ(w.prompter.fileRequests().at(0).caption, QStringLiteral("选择安装路径"));
    EXPECT_EQ(w.find<QLineEdit>("Edit_Path")->text(), w.f.root() + QStringLiteral("/Nucaq27/"));
    // programFolder follows the edit, including the program folder added below the picked one.
    EXPECT_EQ(w.wizard->programFolder(), w.f.root() + QStringLiteral("/Nucaq27/"));
    // The grid marks the file system of the folder with the program's size.
    const QTableWidget* grid = w.find<QTableWidget>("DiskGrid");
    // The rows depend on the volumes mounted on the test machine, so only the selection is
    // checked.
    ASSERT_GT(grid->rowCount(), 0);
    const auto selected = grid->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    // Column 3 of the selected row carries the program's size in megabytes.
    EXPECT_TRUE(grid->item(selected.at(0).row(), 3)->text().endsWith(QStringLiteral(" MB")));
}

TEST(SetupWizard, InstallsAndStartsTheProgramOnFinish) {
    WizardFixture w;
    w.wizard->show();
    w.click("BtnNext");
    w.click("BtnNext");
    // The wizard takes the install folder from the edit text, so setting it replaces the proposed
    // one.
    w.find<QLineEdit>("Edit_Path")->setText(w.f.target());
    // With the desktop entry unchecked, the desktop folder is never created, as checked after the
    // install.
    w.find<QCheckBox>("chbdesktop")->setChecked(false);
    w.click("BtnNext");
    EXPECT_EQ(w.find<QLabel>("Label2")->text(),
              QStringLiteral("安装程序已经准备好在您的计算机上安装Nuvorav2.70（标准版）"));
    // The installation runs within this click, so installed() is already set when it returns.
    w.click("BtnNext");  // the installation runs
    ASSERT_TRUE(w.wizard->installed());
    EXPECT_EQ(w.wizard->page(), SetupWizard::Finish);
    EXPECT_TRUE(w.wizard->isVisible());
    EXPECT_EQ(w.find<QLabel>("Label8")->text(), QStringLiteral("Nuvorav2.70（标准版） 安装完毕."));
    EXPECT_EQ(w.find<QLabel>("Label5")->text(),
              QStringLiteral("Nuvorav2.70（标准版） 已经成功安装在您的电脑中"));
    EXPECT_EQ(w.find<QPushButton>("BtnNext")->text(), QStringLiteral("完毕"));
    // After a finished installation, back and exit are disabled, leaving only the finish button.
    EXPECT_FALSE(w.find<QPushButton>("btnpri")->isEnabled());
    EXPECT_FALSE(w.find<QPushButton>("btnexit")->isEnabled());
    EXPECT_EQ(w.f.read(w.f.installed(QStringLiteral("nuca"))), "program 1");
    EXPECT_FALSE(QFileInfo::exists(w.f.places.desktopFolder));

    w.click("BtnNext");  // 完毕, with 运行软件 checked
    EXPECT_EQ(w.shell.started, QStringList{w.f.installed(QStringLiteral("nuca"))});
    // Finishing writes Reset into the Option section of the installed Options.ini; the test reads
    // it back through settings::Ini.
    EXPECT_EQ(settings::Ini(w.f.installed(QStringLiteral("Options.ini")))
                  .readString(u"Option", u"Reset", QString()),
              QStringLiteral("88"));
    EXPECT_EQ(w.wizard->result(), QDialog::Accepted);
}

TEST(SetupWizard, CancelInTheProgressWindowUndoesTheInstallation) {
    WizardFixture w;
    w.wizard->show();
    w.click("BtnNext");
    w.click("BtnNext");
    w.find<QLineEdit>("Edit_Path")->setText(w.f.target());
    w.click("BtnNext");
    // The cancel question and the closing notice are scripted in the order they are shown; Ok
    // confirms the cancel.
    w.prompter.expectAsk(msg::kCancelQuestion.toString(), base::Prompter::Ok);
    w.prompter.expectTell(msg::kCancelled.toString());
    bool clicked = false;
    // The engine's label changes are the only hook into the running install, so the cancel is
    // clicked from inside one, once a label names SdbFile; the flag keeps it to a single click.
    QObject::connect(w.engine.get(), &installer::InstallEngine::labelChanged,
                     [&](const QString& l) {
                         if (clicked || !l.contains(QStringLiteral("SdbFile")))
                             return;
                         clicked = true;
                         // The progress window is its own top-level widget, so btncel is searched
                         // over all top-level widgets rather than below the wizard.
                         for (QWidget* top : QApplication::topLevelWidgets())
                             if (auto* b = top->findChild<QPushButton*>(QStringLiteral("btncel")))
                                 QTest::mouseClick(b, Qt::LeftButton);
                     });
    w.click("BtnNext");
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(w.wizard->installed());
    EXPECT_EQ(w.wizard->result(), QDialog::Rejected);
    // The undo removes the target folder as well, not just the files copied into it.
    EXPECT_FALSE(QFileInfo::exists(w.f.target()));
}

// Each case fakes an existing installation by writing the program file and recording its path and
// serial in the registry, then shows the wizard. Serial 27008 leads to the reinstall question,
// 27100 to the older-version question, and 26000 to none. A No answer closes the wizard, so it is
// not visible after show.
TEST(SetupWizard, InstalledBuildQuestions) {
    struct Case {
        const char* serial;
        QString question;
        base::Prompter::Button answer;
        // Whether the wizard stays visible after show, that is, whether setup goes on.
        bool goesOn;
    };
    const QList<Case> cases = {
        {"27008", msg::kReinstallQuestion.toString().arg(QStringLiteral("Nuvorav2.70（标准版）")),
         base::Prompter::No, false},
        {"27008", msg::kReinstallQuestion.toString().arg(QStringLiteral("Nuvorav2.70（标准版）")),
         base::Prompter::Yes, true},
        {"27100", msg::kOlderVersionQuestion.toString(), base::Prompter::No, false},
        {"26000", QString(), base::Prompter::NoButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        // A fresh fixture for each case, so one case's files and registry values cannot reach the
        // next.
        WizardFixture w;
        w.f.write(w.f.installed(QStringLiteral("nuca")), "program");
        w.f.registry.setValue(QStringLiteral("Software\\NUCAQ\\Shell\\PathName"),
                              QStringLiteral("Path"), w.f.target() + QLatin1Char('/'));
        w.f.registry.setValue(QStringLiteral("Software\\NUCAQ\\Shell\\Serial"),
                              QStringLiteral("Serial"), QString::fromLatin1(c.serial));
        // An empty question scripts no prompt for that case.
        if (!c.question.isEmpty())
            w.prompter.expectAsk(c.question, c.answer);
        w.wizard->show();
        EXPECT_EQ(w.wizard->isVisible(), c.goesOn);
    }
}

}  // namespace
