#include "RunFixture.h"
#include "ScriptedPrompter.h"
#include "store/Table.h"
#include "update/HandOver.h"
#include "updater/Messages.h"
#include "updater/UpdaterWindow.h"

#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace messages = updater::messages;

const QString kStaged = QStringLiteral(NUCA_PROGRAM_DIR);

// A stand-in for the program: it notes that it was started, and which one it is.
QByteArray programScript(const QByteArray& which) {
    return "#!/bin/sh\necho " + which + " \"$@\" > \"$(dirname \"$0\")/started.txt\"\n";
}

// Saves a picture of a window when NUCA_SCREENSHOTS names a folder.
void screenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("NUCA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// A copy of the staged program folder (without the program itself, which a script stands in
// for, and without nuca-cli unless asked), set up to be updated from a real FTP server.
class UpNucaqTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(ftp.port(), 0); }

    void copyStaged(bool withCli) {
        const QDir staged(kStaged);
        QDirIterator it(kStaged, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString relative = staged.relativeFilePath(from);
            if (relative == QLatin1String("nuca") ||
                relative.startsWith(QLatin1String("UpDate/")) ||
                (!withCli && relative == QLatin1String("nuca-cli")))
                continue;
            const QString to = path(relative);
            QDir().mkpath(QFileInfo(to).absolutePath());
            ASSERT_TRUE(QFile::copy(from, to)) << relative.toStdString();
        }
        writeFile(QStringLiteral("nuca"), programScript("old"));
        ASSERT_TRUE(QFile::setPermissions(
            path(QStringLiteral("nuca")),
            QFile::permissions(path(QStringLiteral("nuca"))) | QFileDevice::ExeOwner));
        // The shipped Options.ini has no update server: this folder gets one.
        QFile options(path(QStringLiteral("Options.ini")));
        ASSERT_TRUE(options.open(QIODevice::Append));
        options.write(test::serverSection(ftp.port(), keys.publicKeyHex()));
    }
    void writeFile(const QString& relative, const QByteArray& bytes) {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString root() const { return dir.filePath(QStringLiteral("program")); }
    QString path(const QString& relative) const { return root() + u'/' + relative; }

    struct Finished {
        int exitCode = -1;
        QString errors;
    };
    // Runs the updater as the hand-over starts it: the copy in UpDate/, with "UpData".
    Finished runHandedOver(const QStringList& more = {QStringLiteral("--quiet")}) {
        const std::optional<QString> updater = update::prepareHandOver(root());
        EXPECT_TRUE(updater);
        return runProgram(updater.value_or(QString()),
                          QStringList{update::kUpdaterArgument} + more);
    }
    static Finished runProgram(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    }
    // What the started program noted (it runs detached: waited for a while); empty when
    // nothing was started.
    QByteArray started(bool expected = true) {
        const QString noted = path(QStringLiteral("started.txt"));
        if (expected)
            (void)QTest::qWaitFor([&noted] { return QFileInfo::exists(noted); }, 10000);
        if (!QFileInfo::exists(noted))
            return QByteArray();
        (void)QTest::qWaitFor([&noted] { return test::readFile(noted).endsWith('\n'); }, 2000);
        return test::readFile(noted).trimmed();
    }
    // nuca-cli of the copy reading one of its tables.
    QByteArray dumpedByTheProgram(const QString& table) {
        QProcess p;
        p.start(path(QStringLiteral("nuca-cli")), {QStringLiteral("table"), QStringLiteral("dump"),
                                                   table, QStringLiteral("--program"), root()});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    QTemporaryDir dir;
    test::FtpTestServer ftp{QStringList()};
    test::Keys keys;
};

// The whole hand-over: the updater copied into UpDate/ and started from there installs a build
// into the program folder above it, and the program of that folder runs on the new files.
TEST_F(UpNucaqTest, InstallsIntoACopyOfTheStagedProgramFolder) {
    copyStaged(true);
    // The new build brings another reference table: energy 2250 for the first person.
    const QString table = QStringLiteral("SdbFile/RyRNI.dat");
    const QByteArray oldTable = test::readFile(path(table));
    ASSERT_TRUE(dumpedByTheProgram(table).contains("\t2140\t"));
    const QString changed = dir.filePath(QStringLiteral("RyRNI.dat"));
    ASSERT_TRUE(QFile::copy(path(table), changed));
    {
        store::Table t;
        ASSERT_TRUE(t.open(changed).ok());
        const auto first = t.findFirst(QStringLiteral("Name"), QStringLiteral("Names"));
        ASSERT_TRUE(first.ok() && first.value());
        ASSERT_TRUE(t.update((*first.value()).rowid(), {{QStringLiteral("能量"), 2250}}).ok());
    }
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27010,
                                                    {{QStringLiteral("nuca"), programScript("new")},
                                                     {QStringLiteral("NucaBuild.txt"), "27010\n"},
                                                     {QStringLiteral("SdbFile\\RyRNI.dat"),
                                                      test::readFile(changed)}})));

    const Finished f = runHandedOver();
    EXPECT_EQ(f.exitCode, 0);
    EXPECT_EQ(f.errors, QString());
    // The new program was started.
    EXPECT_EQ(started(), "new");
    EXPECT_EQ(test::readFile(path(QStringLiteral("NucaBuild.txt"))), "27010\n");
    const QByteArray dumped = dumpedByTheProgram(table);
    EXPECT_TRUE(dumped.contains("\t2250\t")) << dumped.left(400).constData();
    EXPECT_FALSE(dumped.contains("\t2140\t"));
    EXPECT_EQ(test::readFile(path(QStringLiteral("UpDate/Backup/SdbFile/RyRNI.dat"))), oldTable);
    EXPECT_EQ(test::readFile(path(QStringLiteral("UpDate/Backup/nuca"))), programScript("old"));
}

// A failing run through the real program: nothing changes, the old program restarts and the
// problem is on standard error.
TEST_F(UpNucaqTest, ATamperedAnnouncementChangesNothing) {
    copyStaged(false);
    const test::Keys stranger;
    test::Build b = test::publishedBuild(stranger, 27010,
                                         {{QStringLiteral("nuca"), programScript("new")},
                                          {QStringLiteral("NucaBuild.txt"), "27010\n"}});
    ASSERT_TRUE(test::put(ftp, b));
    const QMap<QString, QByteArray> before = test::snapshot(root());

    const Finished f = runHandedOver();
    EXPECT_EQ(f.exitCode, 1);
    EXPECT_TRUE(f.errors.contains(messages::kSignatureInvalid)) << f.errors.toStdString();
    EXPECT_EQ(started(), "old");
    QMap<QString, QByteArray> after = test::snapshot(root());
    after.remove(QStringLiteral("started.txt"));
    EXPECT_EQ(after, before);
}

// Calls the updater does not take touch nothing; --program names the folder explicitly, and
// the window shows when the run is not quiet.
TEST_F(UpNucaqTest, HowItIsCalled) {
    copyStaged(false);
    const QString beside = path(QStringLiteral("UpNucaq"));
    struct Case {
        const char* what;
        QString program;
        QStringList arguments;
        int exitCode;
        QByteArray started;
    };
    const Case cases[] = {
        {"without UpData", beside, {QStringLiteral("--quiet")}, 2, QByteArray()},
        {"outside UpDate without a folder",
         beside,
         {QStringLiteral("UpData"), QStringLiteral("--quiet")},
         2,
         QByteArray()},
        {"a folder that is none",
         beside,
         {QStringLiteral("UpData"), QStringLiteral("--quiet"), QStringLiteral("--program"),
          path(QStringLiteral("none"))},
         2,
         QByteArray()},
        {"an unknown option",
         beside,
         {QStringLiteral("UpData"), QStringLiteral("--fast")},
         2,
         QByteArray()},
        // No build on the server: nothing to do, the program restarts, in the window too.
        {"the folder named",
         beside,
         {QStringLiteral("UpData"), QStringLiteral("--quiet"), QStringLiteral("--program"), root()},
         0,
         "old"},
        {"with its window",
         beside,
         {QStringLiteral("UpData"), QStringLiteral("--program"), root()},
         0,
         "old"},
    };
    const QMap<QString, QByteArray> before = test::snapshot(root());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path(QStringLiteral("started.txt")));
        const Finished f = runProgram(c.program, c.arguments);
        EXPECT_EQ(f.exitCode, c.exitCode) << f.errors.toStdString();
        if (c.exitCode == 2)
            EXPECT_TRUE(f.errors.contains(messages::kUsage)) << f.errors.toStdString();
        else
            EXPECT_EQ(f.errors, QString());
        EXPECT_EQ(started(!c.started.isEmpty()), c.started);
        QMap<QString, QByteArray> after = test::snapshot(root());
        after.remove(QStringLiteral("started.txt"));
        EXPECT_EQ(after, before);
    }
}

// The window: its steps and progress while the run goes on its worker thread, the problem told
// in a message box, the program started again.
class UpdaterWindowTest : public UpNucaqTest {
  protected:
    void SetUp() override {
        UpNucaqTest::SetUp();
        QDir().mkpath(root());
        writeFile(QStringLiteral("nuca"), "old program");
        writeFile(QStringLiteral("NucaBuild.txt"), "27008\n");
        writeFile(QStringLiteral("Options.ini"),
                  test::serverSection(ftp.port(), keys.publicKeyHex()));
    }
    // Runs the window to its end; the exit code, or -1 when it did not end.
    int runWindow(updater::UpdaterWindow& window) {
        int code = -1;
        QObject::connect(&window, &updater::UpdaterWindow::finished,
                         [&code](int exitCode) { code = exitCode; });
        window.show();
        window.start();
        EXPECT_TRUE(QTest::qWaitFor([&code] { return code != -1; }, 60000));
        return code;
    }
    QString headingText(const updater::UpdaterWindow& window) const {
        return window.findChild<QLabel*>(QStringLiteral("Label_Heading"))->text();
    }
    QString stepText(const updater::UpdaterWindow& window) const {
        return window.findChild<QLabel*>(QStringLiteral("Label_Step"))->text();
    }
    int barValue(const updater::UpdaterWindow& window) const {
        return window.findChild<QProgressBar*>(QStringLiteral("ProgressBar_Up"))->value();
    }

    test::ScriptedPrompter prompter;
    test::StartRecorder shell;
};

TEST_F(UpdaterWindowTest, ShowsTheStepsAndRestarts) {
    // A package large enough to be fetched in several pieces.
    QByteArray big;
    for (int i = 0; i < 3000000; ++i) big.append(static_cast<char>((i * 131) >> 3));
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27010,
                                                    {{QStringLiteral("nuca"), "new program"},
                                                     {QStringLiteral("NucaBuild.txt"), "27010"},
                                                     {QStringLiteral("SdbFile\\big.dat"), big}})));
    updater::UpdaterWindow window({root(), &prompter, &shell, {}});
    EXPECT_EQ(window.windowTitle(), messages::kWindowCaption);
    QStringList steps;
    QObject::connect(&window, &updater::UpdaterWindow::stepShown, [&](updater::Step s) {
        steps << stepText(window);
        if (s == updater::Step::Package)
            screenshot(&window, QStringLiteral("updater-downloading"));
    });
    EXPECT_EQ(runWindow(window), 0);
    EXPECT_EQ(steps, (QStringList{messages::kStepListing, messages::kStepAnnouncement,
                                  messages::kStepPackage, messages::kStepVerifying,
                                  messages::kStepInstalling}));
    EXPECT_EQ(headingText(window), messages::kHeadingUpdated);
    EXPECT_EQ(stepText(window), messages::updated(27010));
    EXPECT_EQ(barValue(window), 100);
    screenshot(&window, QStringLiteral("updater-done"));
    EXPECT_EQ(test::readFile(path(QStringLiteral("nuca"))), "new program");
    EXPECT_EQ(shell.started, QStringList{path(QStringLiteral("nuca"))});
}

TEST_F(UpdaterWindowTest, TellsWhatWentWrong) {
    test::Build b = test::publishedBuild(
        keys, 27010,
        {{QStringLiteral("nuca"), "new program"}, {QStringLiteral("NucaBuild.txt"), "27010"}});
    b.package.chop(1);
    ASSERT_TRUE(test::put(ftp, b));
    prompter.expectTell(messages::kPackageSizeWrong);
    updater::UpdaterWindow window({root(), &prompter, &shell, {}});
    EXPECT_EQ(runWindow(window), 1);
    EXPECT_EQ(headingText(window), messages::kHeadingFailed);
    EXPECT_EQ(stepText(window), messages::kFailedRestarting);
    screenshot(&window, QStringLiteral("updater-failed"));
    EXPECT_EQ(test::readFile(path(QStringLiteral("nuca"))), "old program");
    EXPECT_EQ(shell.started, QStringList{path(QStringLiteral("nuca"))});
}

// The interface never waits on the network: a server that does not answer leaves the window
// working, and closing it ends the run at once.
TEST_F(UpdaterWindowTest, ClosingTheWindowCancelsAHangingRun) {
    test::FtpTestServer silent({}, {}, test::FtpTestServer::Behaviour::Silent);
    ASSERT_NE(silent.port(), 0);
    writeFile(QStringLiteral("Options.ini"),
              test::serverSection(silent.port(), keys.publicKeyHex()));
    prompter.expectTell(messages::kCancelled);
    update::FtpTimeouts patient;
    patient.connectSeconds = 60;
    patient.stallSeconds = 60;
    patient.totalSeconds = 60;
    updater::UpdaterWindow window({root(), &prompter, &shell, patient});
    int code = -1;
    QObject::connect(&window, &updater::UpdaterWindow::finished,
                     [&code](int exitCode) { code = exitCode; });
    window.show();
    window.start();
    QTest::qWait(500);
    EXPECT_TRUE(window.running());
    EXPECT_EQ(stepText(window), messages::kStepListing);
    EXPECT_FALSE(window.close());  // stays until the run has ended
    EXPECT_TRUE(QTest::qWaitFor([&code] { return code != -1; }, 10000));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(test::readFile(path(QStringLiteral("nuca"))), "old program");
    EXPECT_EQ(shell.started, QStringList{path(QStringLiteral("nuca"))});
}

}  // namespace
