/*
 * Drives whole updater runs end to end against a local FTP test server. Each test publishes
 * builds, spoiled announcements or packages on a server and points the program folder's
 * Options.ini at it. It then calls run(), which chains updater::runUpdate with updater::endRun,
 * and checks the outcome, the reported problems, the exit code, the steps seen and the folder's
 * contents. SetUp fills a program folder at build 27008 and snapshots it into before; tests that
 * rewrite Options.ini take a fresh snapshot, and every refused or failed run must leave the folder
 * equal to it. shell records each program start, and its lists are cleared between cases so
 * expectRestarted sees one run's start.
 */
#include "RunFixture.h"
#include "base/FileNames.h"
#include "update/BuildNumber.h"
#include "updater/Messages.h"
#include "updater/Update.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace messages = updater::messages;
using Outcome = updater::RunResult::Outcome;

// A program folder of build 27008 whose Options.ini points at a real FTP server, and the
// publisher of the builds on it.
class UpdateRunTest : public testing::Test {
  protected:
    void SetUp() override {
        // A zero port would leave Options.ini without a usable server, so the test stops before
        // anything is written.
        ASSERT_NE(ftp.port(), 0);
        write(QStringLiteral("nuca"), "old program");
        // The build file gives the folder build 27008, so 27010 on the server is newer and 27007
        // is older.
        write(QStringLiteral("NucaBuild.txt"), "27008\n");
        write(QStringLiteral("SdbFile/RyRNI.dat"), "old data");
        write(QStringLiteral("Options.ini"),
              "[Option]\r\nUpData=0\r\n" + test::serverSection(ftp.port(), keys.publicKeyHex()));
        // Taken after every file, Options.ini included, is written, so tests that keep Options.ini
        // can compare a failed run's folder against it directly.
        before = test::snapshot(root());
    }
    // Parent folders are made first so nested names such as SdbFile/RyRNI.dat work; a failing
    // ASSERT here returns only from write, not from the test.
    void write(const QString& relative, const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("program/") + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString root() const { return dir.filePath(QStringLiteral("program")); }
    QString path(const QString& relative) const { return root() + u'/' + relative; }

    // The members of a good build 27010.
    static QList<std::pair<QString, QByteArray>> newBuild() {
        // Stored names use backslashes as the package holds them. The third member is read back as
        // xszntext/sszn04.html, so it lands in a folder and not under its name as written here.
        // The package carries its own NucaBuild.txt with 27010.
        return {{QStringLiteral("nuca"), "new program"},
                {QStringLiteral("SdbFile\\RyRNI.dat"), "new data"},
                {QStringLiteral("XsznText\\Sszn04.html"), "new text"},
                {QStringLiteral("NucaBuild.txt"), "27010\n"}};
    }

    // Everything one run leaves behind; exitCode stays -1 until endRun sets it, and received keeps
    // only the last progress value.
    struct Run {
        updater::RunResult result;
        int exitCode = -1;
        QStringList reported;
        QList<updater::Step> steps;
        qint64 received = 0;
    };
    // A whole run as the updater does it, ending with the program started again.
    Run run(const std::atomic_bool* cancel = nullptr,
            const std::function<void(updater::Step)>& onStep = {}) {
        Run r;
        updater::RunHooks hooks;
        // The hooks capture r and onStep by reference, which holds because runUpdate returns
        // before run does; onStep lets a test act at a given step, as the cancelling test does.
        hooks.step = [&r, &onStep](updater::Step s) {
            r.steps << s;
            if (onStep)
                onStep(s);
        };
        // Only the received count is kept; after a complete download it equals the package size.
        hooks.progress = [&r](qint64 received, qint64) { r.received = received; };
        // Short limits keep a run against a port where nobody listens from holding the test for
        // long: 2 s to connect, 2 s without data, 10 s in all.
        update::FtpTimeouts quick;
        quick.connectSeconds = 2;
        quick.stallSeconds = 2;
        quick.totalSeconds = 10;
        r.result = updater::runUpdate(root(), hooks, cancel, quick);
        // endRun follows every run whatever the outcome, so the restart and the exit code are
        // checked on failures too; each problem it reports is appended to reported.
        r.exitCode = updater::endRun(r.result, shell, root(),
                                     [&r](const QString& problem) { r.reported << problem; });
        return r;
    }
    // The program was started again, once, without arguments.
    void expectRestarted() {
        // Exactly one start, of the program file in the folder; a second entry would mean a
        // leftover from an earlier case or a double start.
        EXPECT_EQ(shell.started, QStringList{path(QStringLiteral("nuca"))});
        EXPECT_EQ(shell.startArguments, QList<QStringList>{QStringList()});
    }

    QTemporaryDir dir;
    test::FtpTestServer ftp{QStringList()};
    test::Keys keys;
    test::StartRecorder shell;
    // The program folder as SetUp left it.
    QMap<QString, QByteArray> before;
};

TEST_F(UpdateRunTest, InstallsANewerBuildWithABackupAndRestarts) {
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27010, newBuild())));
    // An older build and garbage beside it.
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27009, {{"nuca", "older"}})));
    ASSERT_TRUE(ftp.put(QStringLiteral("nuca_x_y.txt"), "garbage"));

    const Run r = run();
    // ASSERT because the checks below read installed files that only exist after a successful
    // update; the problem text is printed if it fails.
    ASSERT_EQ(r.result.outcome, Outcome::Updated) << r.result.problem.toStdString();
    // installed is the build found before the run, announced the one chosen from the server.
    EXPECT_EQ(r.result.installed, 27008);
    EXPECT_EQ(r.result.announced, 27010);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.reported, QStringList());
    expectRestarted();
    using S = updater::Step;
    EXPECT_EQ(r.steps,
              (QList<S>{S::Listing, S::Announcement, S::Package, S::Verifying, S::Installing}));
    // A second publishedBuild call with the same members serves only to give the expected package
    // size, so the whole package was received.
    EXPECT_EQ(r.received, test::publishedBuild(keys, 27010, newBuild()).package.size());

    EXPECT_EQ(test::readFile(path(QStringLiteral("nuca"))), "new program");
    EXPECT_EQ(test::readFile(path(QStringLiteral("SdbFile/RyRNI.dat"))), "new data");
    // The new file is found under lower-case folder and file names.
    EXPECT_EQ(test::readFile(path(QStringLiteral("xszntext/sszn04.html"))), "new text");
    EXPECT_EQ(updater::installedBuild(root()), 27010);
    // The old files are in the backup.
    const QString backup = path(base::names::kUpDateBackup) + u'/';
    EXPECT_EQ(test::readFile(backup + QStringLiteral("nuca")), "old program");
    EXPECT_EQ(test::readFile(backup + QStringLiteral("SdbFile/RyRNI.dat")), "old data");
    EXPECT_EQ(test::readFile(backup + QStringLiteral("NucaBuild.txt")), "27008\n");
    // Options.ini was not in the package.
    EXPECT_EQ(test::readFile(path(QStringLiteral("Options.ini"))),
              before.value(QStringLiteral("Options.ini")));

    // Run again: the installed build is the newest, nothing is fetched or changed.
    const QMap<QString, QByteArray> updated = test::snapshot(root());
    // Cleared so expectRestarted checks only the second run's start.
    shell.started.clear();
    shell.startArguments.clear();
    const Run again = run();
    EXPECT_EQ(again.result.outcome, Outcome::NothingToDo);
    // The installed build is now 27010, the newest on the server, so only the listing happens and
    // no announcement is fetched.
    EXPECT_EQ(again.steps, QList<S>{S::Listing});
    EXPECT_EQ(test::snapshot(root()), updated);
    expectRestarted();
}

// A program folder without its build file (an older installation) takes any announced build.
TEST_F(UpdateRunTest, AnUnknownBuildIsUpdated) {
    // Without NucaBuild.txt no build is installed, and any announced build counts as newer.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("NucaBuild.txt"))));
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27010, newBuild())));
    const Run r = run();
    ASSERT_EQ(r.result.outcome, Outcome::Updated) << r.result.problem.toStdString();
    // The unknown build shows as an empty installed value, not as a number.
    EXPECT_EQ(r.result.installed, std::nullopt);
    EXPECT_EQ(updater::installedBuild(root()), 27010);
    EXPECT_EQ(test::readFile(path(QStringLiteral("nuca"))), "new program");
    expectRestarted();
}

// Started for a base data upgrade with no newer build: nothing is done, the program restarts.
TEST_F(UpdateRunTest, WithoutANewerBuildNothingIsDone) {
    struct Case {
        const char* what;
        QStringList files;  // on the server, all holding garbage
        bool serverSet;
    };
    // Every file holds garbage, so any announcement that were fetched and parsed would fail the
    // run; NothingToDo therefore shows none was read. The "same" case lists 27008 and 27007,
    // neither above the installed build.
    const Case cases[] = {
        // The announcement of the same build is not even fetched.
        {"same build", {"nuca_27008_20270115.txt", "nuca_27007_20270101.txt"}, true},
        {"older build", {"nuca_27007_20270101.txt"}, true},
        {"no announcement", {"readme", "nuca_27010.nca"}, true},
        {"no update server", {"nuca_27010_20270115.txt"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server per case, stopped at the end of the iteration.
        test::FtpTestServer server{QStringList()};
        for (const QString& name : c.files) ASSERT_TRUE(server.put(name, "garbage"));
        // The last case writes a section with no server at all.
        write(QStringLiteral("Options.ini"),
              c.serverSet ? test::serverSection(server.port(), keys.publicKeyHex())
                          : QByteArray("[Option]\r\n"));
        // Snapshot after Options.ini is rewritten, so the comparison covers only what the run may
        // change.
        const QMap<QString, QByteArray> prepared = test::snapshot(root());
        shell.started.clear();
        shell.startArguments.clear();
        const Run r = run();
        EXPECT_EQ(r.result.outcome, Outcome::NothingToDo);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.reported, QStringList());
        EXPECT_EQ(test::snapshot(root()), prepared);
        // Doing nothing includes not making the backup folder.
        EXPECT_FALSE(QFileInfo::exists(path(base::names::kUpDateBackup)));
        expectRestarted();
    }
}

// Whatever is wrong with what the server offers, nothing in the program folder changes; the
// program restarts and the run says why.
TEST_F(UpdateRunTest, ARefusedBuildChangesNothing) {
    // Keys of a publisher the folder's Options.ini does not name.
    const test::Keys stranger;
    struct Case {
        const char* what;
        std::function<void(test::Build&)> spoil;  // what the server then offers
        QString problem;
    };
    const Case cases[] = {
        {"signed by another key",
         [&stranger](test::Build& b) {
             // A complete announcement for the same package, signed by the other key.
             b.announcement = test::announce(stranger, b.package, b.packageName());
         },
         messages::kSignatureInvalid},
        {"announcement changed after signing",
         [](test::Build& b) {
             // Another package's hash, with the publisher's signature of the true one.
             const QByteArray good =
                 QCryptographicHash::hash(b.package, QCryptographicHash::Sha256).toHex();
             // Another 64-digit hex hash keeps the line well formed, so parsing succeeds and only
             // the signature check can refuse it.
             b.announcement.replace(good, QByteArray(64, 'a'));
         },
         messages::kSignatureInvalid},
        {"announcement that is none", [](test::Build& b) { b.announcement = "<html>"; },
         messages::announcementLine(1)},
        {"package with another hash",
         [](test::Build& b) {
             // Flipping one bit five bytes from the end keeps the size, so only the hash differs.
             b.package[b.package.size() - 5] = char(b.package.at(b.package.size() - 5) ^ 1);
         },
         messages::kPackageHashWrong},
        {"truncated package", [](test::Build& b) { b.package.chop(10); },
         messages::kPackageSizeWrong},
        {"package longer than announced", [](test::Build& b) { b.package += "tail"; },
         messages::kPackageNotFetched},
        {"package missing", [](test::Build& b) { b.package.clear(); },
         messages::kPackageNotFetched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Build b = test::publishedBuild(keys, 27010, newBuild());
        c.spoil(b);
        test::FtpTestServer server{QStringList()};
        ASSERT_TRUE(server.put(b.announcementName(), b.announcement));
        // An emptied package is not put on the server at all, so the download finds no file.
        if (!b.package.isEmpty()) {
            ASSERT_TRUE(server.put(b.packageName(), b.package));
        }
        write(QStringLiteral("Options.ini"),
              test::serverSection(server.port(), keys.publicKeyHex()));
        const QMap<QString, QByteArray> prepared = test::snapshot(root());
        shell.started.clear();
        shell.startArguments.clear();
        const Run r = run();
        EXPECT_EQ(r.result.outcome, Outcome::Failed);
        // Each case expects its own message, so a refusal for the wrong reason fails.
        EXPECT_EQ(r.result.problem, c.problem);
        EXPECT_EQ(r.reported, QStringList{c.problem});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(test::snapshot(root()), prepared);
        expectRestarted();
    }
}

// Packages that verify but must still not be installed.
TEST_F(UpdateRunTest, APackageThatMayNotBeInstalledChangesNothing) {
    struct Case {
        const char* what;
        QList<std::pair<QString, QByteArray>> members;
        QString problem;
    };
    const Case cases[] = {
        {"a file outside the program folder",
         {{QStringLiteral("NucaBuild.txt"), "27010"}, {QStringLiteral("..\\evil"), "x"}},
         messages::memberOutside(QStringLiteral("..\\evil"))},
        {"a file in the updater's own folder",
         {{QStringLiteral("NucaBuild.txt"), "27010"},
          {QStringLiteral("UpDate\\Backup\\nuca"), "x"}},
         messages::memberOutside(QStringLiteral("update/backup/nuca"))},
        // The build number of a file name is not signed: the package must carry it.
        {"no build file",
         {{QStringLiteral("nuca"), "new program"}},
         messages::packageBuildWrong(27010)},
        {"an older build under a newer name",
         {{QStringLiteral("nuca"), "older program"}, {QStringLiteral("NucaBuild.txt"), "27009"}},
         messages::packageBuildWrong(27010)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FtpTestServer server{QStringList()};
        // Every case is published as 27010, the build the failure messages name.
        ASSERT_TRUE(test::put(server, test::publishedBuild(keys, 27010, c.members)));
        write(QStringLiteral("Options.ini"),
              test::serverSection(server.port(), keys.publicKeyHex()));
        const QMap<QString, QByteArray> prepared = test::snapshot(root());
        shell.started.clear();
        const Run r = run();
        EXPECT_EQ(r.result.outcome, Outcome::Failed);
        EXPECT_EQ(r.result.problem, c.problem);
        EXPECT_EQ(test::snapshot(root()), prepared);
        // dir is the parent of the program folder, where ..\evil would land.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil"))));
        // startArguments is not cleared in this loop, so only the number of starts is checked.
        EXPECT_EQ(shell.started.size(), 1);
    }
}

// What the run needs from the server or the settings is missing.
TEST_F(UpdateRunTest, WithoutAKeyOrAServerNothingIsFetched) {
    // The build is published so the first two cases would find something to fetch if the missing
    // key did not stop them.
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27010, newBuild())));
    int gonePort = 0;
    {
        test::FtpTestServer gone{QStringList()};
        gonePort = gone.port();
    }
    struct Case {
        const char* what;
        QByteArray options;
        QString problem;
    };
    const Case cases[] = {
        {"no public key", test::serverSection(ftp.port(), QString()), messages::kNoPublicKey},
        {"a key that is none", test::serverSection(ftp.port(), QStringLiteral("abc")),
         messages::kNoPublicKey},
        {"nobody listens", test::serverSection(gonePort, keys.publicKeyHex()),
         messages::kListingFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(QStringLiteral("Options.ini"), c.options);
        const QMap<QString, QByteArray> prepared = test::snapshot(root());
        shell.started.clear();
        shell.startArguments.clear();
        const Run r = run();
        EXPECT_EQ(r.result.outcome, Outcome::Failed);
        // Each missing prerequisite is reported, once, with its own message.
        EXPECT_EQ(r.reported, QStringList{c.problem});
        EXPECT_EQ(test::snapshot(root()), prepared);
        expectRestarted();
    }
}

// A file that cannot be replaced half-way: the files replaced before it come back from the
// backup, new ones go, and the program restarts on its old files.
TEST_F(UpdateRunTest, AFailureHalfWayRestoresTheBackup) {
    // "data" is a folder where the package has a file.
    write(QStringLiteral("data/keep"), "kept");
    QList<std::pair<QString, QByteArray>> members = newBuild();
    // Appended last, so nuca and the other members are replaced before the failure.
    members.append({QStringLiteral("data"), "a file now"});
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27010, members)));
    const QMap<QString, QByteArray> prepared = test::snapshot(root());

    const Run r = run();
    EXPECT_EQ(r.result.outcome, Outcome::Failed);
    EXPECT_EQ(r.reported, QStringList{messages::fileNotReplaced(QStringLiteral("data"))});
    EXPECT_EQ(r.exitCode, 1);
    // Equal to the snapshot taken with data/keep present: nuca is restored, the new XsznText file
    // is removed and data/keep survives.
    EXPECT_EQ(test::snapshot(root()), prepared);
    // NucaBuild.txt came back from the backup too.
    EXPECT_EQ(updater::installedBuild(root()), 27008);
    expectRestarted();
}

// A read-only folder (which binds everyone but the superuser) stops the run the same way.
TEST_F(UpdateRunTest, AReadOnlyFolderHalfWayRestoresTheBackup) {
    // root ignores folder permissions, so the failure this test needs cannot happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27010, newBuild())));
    const QString sdb = path(QStringLiteral("SdbFile"));
    // Read and enter only: files in SdbFile can be read but not replaced.
    ASSERT_TRUE(QFile::setPermissions(sdb, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const Run r = run();
    // Write permission comes back right after the run, before any check, so QTemporaryDir can
    // remove the folder.
    QFile::setPermissions(sdb,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(r.result.outcome, Outcome::Failed);
    EXPECT_EQ(r.reported,
              QStringList{messages::fileNotReplaced(QStringLiteral("sdbfile/ryrni.dat"))});
    // Options.ini was not rewritten here, so SetUp's snapshot still applies.
    EXPECT_EQ(test::snapshot(root()), before);
    expectRestarted();
}

TEST_F(UpdateRunTest, ACancelledRunChangesNothing) {
    ASSERT_TRUE(test::put(ftp, test::publishedBuild(keys, 27010, newBuild())));
    std::atomic_bool cancel{false};
    // Cancels as soon as the package download begins, after the announcement is read.
    const Run r = run(&cancel, [&cancel](updater::Step s) {
        if (s == updater::Step::Package)
            cancel = true;
    });
    EXPECT_EQ(r.result.outcome, Outcome::Failed);
    // Cancelling counts as a failure with its own message, and the folder is untouched.
    EXPECT_EQ(r.reported, QStringList{messages::kCancelled});
    EXPECT_EQ(test::snapshot(root()), before);
    expectRestarted();
}

TEST_F(UpdateRunTest, AProgramThatDoesNotStartIsReported) {
    // Makes every program start fail.
    shell.starts = false;
    const Run r = run();
    EXPECT_EQ(r.result.outcome, Outcome::NothingToDo);
    // Nothing was published, so the run itself has nothing to do; the exit code of 1 comes from
    // the failed restart alone.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.reported, QStringList{messages::programNotStarted(path(QStringLiteral("nuca")))});
}

// The build file the build stages beside the program names the program's own build.
TEST(InstalledBuild, TheStagedBuildFileIsTheProgramsBuild) {
    // NUCA_PROGRAM_DIR is the folder the build stages; its build file must hold the number of
    // update::currentVersion().
    EXPECT_EQ(updater::installedBuild(QStringLiteral(NUCA_PROGRAM_DIR)),
              update::currentVersion().number());
    QTemporaryDir dir;
    // An empty folder has no build file, so no build is known.
    EXPECT_EQ(updater::installedBuild(dir.path()), std::nullopt);
    // A leading letter, no digits at all, or a negative number all give no build.
    for (const QByteArray& text : {QByteArray("x27010"), QByteArray(""), QByteArray("-5")}) {
        QFile f(dir.filePath(QStringLiteral("NucaBuild.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        EXPECT_EQ(updater::installedBuild(dir.path()), std::nullopt) << text.constData();
    }
}

}  // namespace
