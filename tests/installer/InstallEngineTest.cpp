/*
 * Exercises the install engine from start to finish against a fixture that packs a staged program
 * folder into a payload and supplies a stand-alone registry and desktop places. Each run builds an
 * engine over a scripted prompter, opens either a payload with open() or an already installed
 * folder with openFolder(), and then calls install() with the target folder and the link and menu
 * choices. The engine reports its steps through the progressChanged and labelChanged signals, and
 * it tells the user things through the prompter, which each test primes with the message it
 * expects. The tests check the payload map's parsing, the files and registry values written, the
 * desktop entries and the file type, how user data and settings survive a second run, and that
 * cancels, damaged input, missing folders and a full disk leave everything as it was.
 */
#include "InstallFixture.h"
#include "ScriptedPrompter.h"

#include "installer/InstallEngine.h"
#include "installer/Messages.h"
#include "installer/PayloadBuild.h"
#include "installer/PayloadMap.h"
#include "installer/UserData.h"

#include "base/Gbk.h"

#include "platform/DesktopEntryAssociation.h"
#include "settings/Ini.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace msg = installer::messages;
using test::InstallFixture;

// Key under which the uninstall values are written; a cancelled fresh run must leave it with no
// value names at all.
const QString kUninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Nuvora");

// The label texts and progress values one run shows.
struct Recorder {
    // The lambdas capture this and no context object, so the Recorder must not be destroyed while
    // the engine can still emit; in the test it is declared after the engine and both die at the
    // end of the same scope.
    explicit Recorder(installer::InstallEngine& engine) {
        QObject::connect(&engine, &installer::InstallEngine::progressChanged,
                         [this](int v) { progress << v; });
        QObject::connect(&engine, &installer::InstallEngine::labelChanged,
                         [this](const QString& t) { labels << t; });
    }
    // Every progress value in the order it was emitted, so tests can check its first value, its
    // last value and that it never falls.
    QList<int> progress;
    QStringList labels;
};

// Uses a fresh engine for each call, so every run starts with no state from an earlier one;
// returns false when open() fails and otherwise returns install()'s result.
bool install(InstallFixture& f, const QString& payload, test::ScriptedPrompter& prompter,
             bool link = true, bool menu = true) {
    installer::InstallEngine engine(prompter, f.registry, f.places);
    if (!engine.open(payload))
        return false;
    return engine.install({f.target(), link, menu});
}

// The map's third field runs to the end of the line, so a target with a space, such as the last
// file here, stays whole; bytes() ends each of the two lines with CRLF.
TEST(PayloadMap, ReadsThreeFieldsWithTheTargetAsTheRestOfTheLine) {
    const QByteArray bytes =
        installer::PayloadMap(
            {{QStringLiteral("FileExe"), QStringLiteral("exename"), QStringLiteral("nuca")},
             {QStringLiteral("UserFile7"), QStringLiteral("name"),
              QStringLiteral("UserFile/食谱范例/正常人群/轻体力 食谱.Uca")}})
            .bytes();
    EXPECT_EQ(bytes.count("\r\n"), 2);
    const auto map = installer::PayloadMap::parse(bytes);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->lines().size(), 2);
    EXPECT_EQ(map->lines().at(1).target,
              QStringLiteral("UserFile/食谱范例/正常人群/轻体力 食谱.Uca"));
    // The lookup is made in lower case against the stored key UserFile7, so find() must match the
    // first field without regard to case.
    ASSERT_NE(map->find(QStringLiteral("userfile7")), nullptr);
    EXPECT_EQ(map->find(QStringLiteral("userfile7"))->type, QStringLiteral("name"));
}

// Each line must make parse() fail: a parent step, an absolute path, an empty path segment, a
// missing target, an empty middle field (two spaces), and a parent step written with backslashes.
TEST(PayloadMap, RefusesLinesThatLeaveTheProgramFolder) {
    for (const char* line :
         {"FileExe exename ../nuca", "FileExe exename /usr/bin/nuca", "FileExe exename a//b",
          "FileExe exename", "FileExe  nuca", "FileExe exename a\\..\\b"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(installer::PayloadMap::parse(QByteArray(line) + "\r\n"));
    }
}

TEST(InstallLabels, LongPathsAreShortenedAndBuildNumbersWrittenAsVersions) {
    // 45 characters in all stay whole; from 46 on the folder is cut to 17 characters.
    const QString folder40 = QStringLiteral("/home/") + QString(34, QLatin1Char('a'));
    EXPECT_EQ(installer::InstallEngine::displayPath(folder40, QStringLiteral("nuca")),
              folder40 + QStringLiteral("/nuca"));
    EXPECT_EQ(installer::InstallEngine::displayPath(folder40, QStringLiteral("nuca1")),
              QStringLiteral("/home/aaaaaaaaaaa.../nuca1"));
    EXPECT_EQ(installer::InstallEngine::displayPath(folder40, QStringLiteral("CYLib/CYBaseM.dat")),
              QStringLiteral("/home/aaaaaaaaaaa.../CYLib/CYBaseM.dat"));
    // The first digit becomes the major number, the next two the minor, and all the rest the last
    // part: 27008 gives 2.70.08 and 270123 gives 2.70.123.
    EXPECT_EQ(installer::displayVersion(QStringLiteral("27000")), QStringLiteral("2.70.00"));
    EXPECT_EQ(installer::displayVersion(QStringLiteral("27008")), QStringLiteral("2.70.08"));
    EXPECT_EQ(installer::displayVersion(QStringLiteral("270123")), QStringLiteral("2.70.123"));
}

TEST(InstallEngine, WritesEveryFileOfTheMapAndRegistersTheProgram) {
    InstallFixture f;
    const QString payload = f.pack();
    test::ScriptedPrompter prompter;
    QString work;
    {
        installer::InstallEngine engine(prompter, f.registry, f.places);
        Recorder rec(engine);
        // open() unpacks into a work folder that holds the map under another name and the settings
        // file, byte for byte as staged.
        ASSERT_TRUE(engine.open(payload));
        work = engine.workFolder();
        EXPECT_EQ(f.read(work + QStringLiteral("/ucaqSetup.log")),
                  f.read(f.path(QStringLiteral("staged/extra/Setup.log"))));
        EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/ucaqSetup.ini")));
        EXPECT_EQ(engine.licenceText(), QStringLiteral("授权协议"));
        EXPECT_EQ(engine.installedBuild(), installer::InstalledBuild::None);
        ASSERT_TRUE(engine.install({f.target(), true, true}));

        // Progress must start at 1, reach 100, never go down, and pass through the values 87, 90
        // and 95 on its way.
        EXPECT_EQ(rec.progress.first(), 1);
        EXPECT_EQ(rec.progress.last(), 100);
        EXPECT_TRUE(std::is_sorted(rec.progress.begin(), rec.progress.end()));
        EXPECT_TRUE(rec.progress.contains(87) && rec.progress.contains(90) &&
                    rec.progress.contains(95));
        for (QStringView label :
             {msg::kUninstaller, msg::kDesktopLink, msg::kProgramGroup, msg::kRegistry})
            EXPECT_TRUE(rec.labels.contains(label.toString())) << label.toString().toStdString();
        EXPECT_TRUE(rec.labels.contains(QStringLiteral("创建文件夹 UserFile/食谱范例/减肥食谱")));
        // The last label is empty, which clears the shown text once the run is done.
        EXPECT_EQ(rec.labels.last(), QString());
    }
    // The work folder is removed by the time the engine has been destroyed at the end of the block
    // above.
    EXPECT_FALSE(QFileInfo::exists(work)) << "the work folder outlived the installer";

    const QStringList targets = f.mapTargets();
    ASSERT_EQ(targets.size(), 8 + f.staged.size() - 2);  // nuca and Options.ini are fixed lines
    // Each file named in the map must hold exactly the bytes that were packed for it.
    for (const QString& t : targets) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(f.read(f.installed(t)), f.packed(t));
    }
    EXPECT_TRUE(QFileInfo(f.installed(QStringLiteral("nuca"))).isExecutable());
    EXPECT_TRUE(QFileInfo(f.installed(QStringLiteral("Uninstall"))).isExecutable());
    // Nothing else but the checksums of what was written.
    QStringList expected = targets;
    expected << QStringLiteral("Setup.sum");
    expected.sort();
    // filesBelow() returns a sorted list, which is why the expected list is sorted before the
    // comparison.
    EXPECT_EQ(InstallFixture::filesBelow(f.target()), expected);
    // The checksum file maps each relative path to the hex SHA-256 of the content that was written
    // for it.
    const QHash<QString, QString> sums = installer::readChecksums(f.target());
    EXPECT_EQ(sums.value(QStringLiteral("CYLib/CYBaseM.dat")),
              QString::fromLatin1(
                  QCryptographicHash::hash("shipped dishes", QCryptographicHash::Sha256).toHex()));

    const QString program = f.installed(QStringLiteral("nuca"));
    const QString classes = QStringLiteral("Software\\Classes\\");
    const QString dflt = QStringLiteral("(默认)");
    // DisplayVersion is the serial 27008 passed through displayVersion(); the program's path is
    // written with a trailing slash, and the open command passes the document as %1.
    const QList<std::tuple<QString, QString, QString>> values = {
        {kUninstallKey, QStringLiteral("displayname"), QStringLiteral("Nuvora")},
        {kUninstallKey, QStringLiteral("DisplayVersion"), QStringLiteral("2.70.08")},
        {kUninstallKey, QStringLiteral("uninstallstring"),
         f.installed(QStringLiteral("Uninstall"))},
        {classes + QStringLiteral(".Uca"), dflt, QStringLiteral("Software\\NUCAQ")},
        {classes + QStringLiteral("Software\\NUCAQ"), dflt,
         QStringLiteral("Nuvorav2.70（标准版）")},
        {classes + QStringLiteral("Software\\NUCAQ\\DefaultIcon"), dflt,
         program + QStringLiteral(",0")},
        {classes + QStringLiteral("Software\\NUCAQ\\Shell\\Open\\Command"), dflt,
         program + QStringLiteral(" %1")},
        {QStringLiteral("Software\\NUCAQ\\Shell\\PathName"), QStringLiteral("Path"),
         f.target() + QLatin1Char('/')},
        {QStringLiteral("Software\\NUCAQ\\Shell\\Serial"), QStringLiteral("Serial"),
         QStringLiteral("27008")},
        {QStringLiteral("Software\\NUCAQ\\Shell\\Version"), QStringLiteral("Version"),
         QStringLiteral("2.70（标准版）")},
    };
    for (const auto& [key, name, data] : values)
        EXPECT_EQ(f.registry.value(key, name), data) << key.toStdString();

    // The desktop link's file name uses ASCII parentheses, while the registry values and menu
    // names use full-width ones.
    const QString link =
        f.read(f.places.desktopFolder + QStringLiteral("/Nuvorav2.70(标准版).desktop"));
    EXPECT_TRUE(link.contains(QStringLiteral("Exec=\"") + program + QStringLiteral("\" %f\n")))
        << link.toStdString();
    EXPECT_TRUE(link.contains(QStringLiteral("Path=") + f.target() + QLatin1Char('\n')));
    const QString uninstaller =
        f.read(f.places.dataHome + QStringLiteral("/applications/nuvora-uninstall.desktop"));
    EXPECT_TRUE(uninstaller.contains(QStringLiteral("Name=卸载Nuvorav2.70（标准版）\n")));
    EXPECT_TRUE(uninstaller.contains(QStringLiteral("Exec=\"") +
                                     f.installed(QStringLiteral("Uninstall")) +
                                     QStringLiteral("\"\n")));
    const QString licence =
        f.read(f.places.dataHome + QStringLiteral("/applications/nuvora-licence.desktop"));
    EXPECT_TRUE(licence.contains(QStringLiteral("Name=用户授权协议\n")));
    EXPECT_TRUE(licence.contains(f.installed(QStringLiteral("用户授权协议.txt"))));
    // A document-type entry with no NoDisplay line is shown in menus, which is how the entry looks
    // when the menu choice was checked.
    platform::DesktopEntryAssociation association(f.places.dataHome, false);
    EXPECT_TRUE(association.isRegistered(QStringLiteral(".Uca")));
    const QString entry = f.read(association.desktopEntryPath());
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"") + program + QStringLiteral("\" %f")));
    EXPECT_FALSE(entry.contains(QStringLiteral("NoDisplay")));
}

// With both choices off, the desktop folder is not even created and no menu entries are written,
// yet the file type is still registered, through an entry hidden with NoDisplay=true.
TEST(InstallEngine, UncheckedLinkAndMenuWriteNeitherButKeepTheDocumentType) {
    InstallFixture f;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(install(f, f.pack(), prompter, false, false));
    EXPECT_FALSE(QFileInfo::exists(f.places.desktopFolder));
    EXPECT_FALSE(QFileInfo::exists(f.places.dataHome +
                                   QStringLiteral("/applications/nuvora-uninstall.desktop")));
    EXPECT_FALSE(QFileInfo::exists(f.places.dataHome +
                                   QStringLiteral("/applications/nuvora-licence.desktop")));
    platform::DesktopEntryAssociation association(f.places.dataHome, false);
    EXPECT_TRUE(association.isRegistered(QStringLiteral(".Uca")));
    EXPECT_TRUE(f.read(association.desktopEntryPath()).contains("\nNoDisplay=true\n"));
}

TEST(InstallEngine, ReinstallKeepsTheUsersDataAndCompletesTheirSettings) {
    InstallFixture f;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(install(f, f.pack(), prompter));

    // The user works: the dish library, a quick list, a document of their own and the settings.
    f.write(f.installed(QStringLiteral("CYLib/CYBaseM.dat")), "my dishes");
    f.write(f.installed(QStringLiteral("SdbFile/QLr1.txt")), "我的快速录入");
    f.write(f.installed(QStringLiteral("UserFile/周一.Uca")), "my week");
    f.write(f.installed(QStringLiteral("UserFile/食谱范例/减肥食谱/减肥食谱[1700千卡](女).Uca")),
            "changed sample");
    // Settings files are GBK.
    const QByteArray mySettings =
        base::toGbkLossy(QStringLiteral("[NucaOption]\r\nPage=3\r\nFielpath=/home/营养师\r\n"));
    f.write(f.installed(QStringLiteral("Options.ini")), mySettings);

    // The next build ships a new program, new dishes and a new setting.
    f.staged[QStringLiteral("nuca")] = "program 2";
    f.staged[QStringLiteral("CYLib/CYBaseM.dat")] = "shipped dishes 2";
    f.staged[QStringLiteral("SdbFile/RyNT18.dat")] = "reference intakes 2";
    f.staged[QStringLiteral("Options.ini")] =
        "[NucaOption]\r\nPage=0\r\nWorks=10\r\nNewKey=5\r\n[Windows]\r\nTop=87\r\n";
    const QString second = f.pack(QStringLiteral("payload2.bin"));
    {
        installer::InstallEngine engine(prompter, f.registry, f.places);
        ASSERT_TRUE(engine.open(second));
        // The registry serial from the first run equals the payload's build, so the engine reports
        // the same build.
        EXPECT_EQ(engine.installedBuild(), installer::InstalledBuild::Same);
        ASSERT_TRUE(engine.install({f.target(), true, true}));
    }
    EXPECT_EQ(f.read(f.installed(QStringLiteral("nuca"))), "program 2");
    EXPECT_EQ(f.read(f.installed(QStringLiteral("SdbFile/RyNT18.dat"))), "reference intakes 2");
    EXPECT_EQ(f.read(f.installed(QStringLiteral("CYLib/CYBaseM.dat"))), "my dishes");
    EXPECT_EQ(f.read(f.installed(QStringLiteral("SdbFile/QLr1.txt"))), QByteArray("我的快速录入"));
    EXPECT_EQ(f.read(f.installed(QStringLiteral("UserFile/周一.Uca"))), "my week");
    EXPECT_EQ(f.read(f.installed(
                  QStringLiteral("UserFile/食谱范例/减肥食谱/减肥食谱[1700千卡](女).Uca"))),
              "changed sample");

    // The settings: the user's values stay, the missing keys come from the shipped file.
    const settings::Ini options(f.installed(QStringLiteral("Options.ini")));
    // The merge keeps the user's Page=3 over the shipped Page=0, and adds NewKey and the whole
    // Windows section, which the user's file lacks.
    EXPECT_EQ(options.readString(u"NucaOption", u"Page", QString()), QStringLiteral("3"));
    EXPECT_EQ(options.readString(u"NucaOption", u"Fielpath", QString()),
              QStringLiteral("/home/营养师"));
    EXPECT_EQ(options.readString(u"NucaOption", u"NewKey", QString()), QStringLiteral("5"));
    EXPECT_EQ(options.readString(u"Windows", u"Top", QString()), QStringLiteral("87"));
    // Exactly one backup appears, named after the time of the run as yyyyMMdd-HHmmss with an
    // optional numeric suffix, and it holds the user's GBK bytes unchanged.
    const QStringList backups =
        QDir(f.target()).entryList({QStringLiteral("Options.ini.*.bak")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Options\\.ini\\.\\d{8}-\\d{6}(-\\d+)?\\.bak$"))
                    .match(backups.first())
                    .hasMatch());
    EXPECT_EQ(f.read(f.installed(backups.first())), mySettings);
    // The kept files keep the checksums of the first installation, so the uninstaller still
    // sees that the user changed them.
    EXPECT_EQ(installer::readChecksums(f.target()).value(QStringLiteral("CYLib/CYBaseM.dat")),
              QString::fromLatin1(
                  QCryptographicHash::hash("shipped dishes", QCryptographicHash::Sha256).toHex()));
}

// A run that was interrupted left its undo folder behind: the next run is not hindered by it.
TEST(InstallEngine, LeftoverUndoFolderDoesNotStopTheNextRun) {
    // Files 0 to 3 fill an undo folder left from an earlier run; the next run must still succeed
    // and remove that folder when it is done.
    InstallFixture f;
    test::ScriptedPrompter prompter;
    const QString payload = f.pack();
    ASSERT_TRUE(install(f, payload, prompter));
    for (const char* name : {"0", "1", "2", "3"})
        f.write(f.installed(QStringLiteral(".nucaqSetup-undo/") + QLatin1String(name)), "left");
    ASSERT_TRUE(install(f, payload, prompter));
    EXPECT_FALSE(QFileInfo::exists(f.installed(QStringLiteral(".nucaqSetup-undo"))));
}

// Two installations within one second: the earlier backup stays.
TEST(InstallEngine, SettingsBackupNeverReplacesAnEarlierOne) {
    // Backups are created for the current second and the two seconds after it, so every name the
    // run could pick from the clock is already taken and it must choose another one.
    InstallFixture f;
    test::ScriptedPrompter prompter;
    const QString payload = f.pack();
    ASSERT_TRUE(install(f, payload, prompter));
    const QDateTime now = QDateTime::currentDateTime();
    QStringList earlier;
    for (int s = 0; s < 3; ++s) {
        earlier << f.installed(QStringLiteral("Options.ini.") +
                               now.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                               QStringLiteral(".bak"));
        f.write(earlier.last(), "earlier backup");
    }
    f.write(f.installed(QStringLiteral("Options.ini")), "[NucaOption]\r\nPage=6\r\n");
    ASSERT_TRUE(install(f, payload, prompter));
    for (const QString& e : earlier) EXPECT_EQ(f.read(e), "earlier backup");
    const QStringList backups =
        QDir(f.target()).entryList({QStringLiteral("Options.ini.*.bak")}, QDir::Files);
    // Three earlier backups and one new one; exactly one of them holds the settings written just
    // before the run.
    ASSERT_EQ(backups.size(), 4);
    int mine = 0;
    for (const QString& b : backups) mine += f.read(f.installed(b)) == "[NucaOption]\r\nPage=6\r\n";
    EXPECT_EQ(mine, 1);
}

// A cancel, at any step, leaves the folder, the registry and the desktop as they were.
TEST(InstallEngine, CancelUndoesEverythingTheRunWrote) {
    // One way of cancelling: the state before the run, the label whose appearance triggers the
    // cancel, and where the desktop lives.
    struct Case {
        const char* name;
        bool installedBefore;
        QString cancelAtLabel;  // cancelled when this label shows
        bool desktopElsewhere;  // the desktop on another file system than the program
    };
    const QList<Case> cases = {
        {"fresh, while writing the files", false, QStringLiteral("CYLib"), false},
        {"fresh, while registering", false, msg::kProgramGroup.toString(), false},
        {"over an installation, while writing the files", true, QStringLiteral("SdbFile"), false},
        {"over an installation, while registering", true, msg::kRegistry.toString(), false},
        {"over an installation, the desktop elsewhere", true, msg::kRegistry.toString(), true},
    };
    // Each case builds its own fixture, so what one cancelled run leaves behind cannot affect the
    // next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        // A directory under /dev/shm puts the desktop on a different file system from the program
        // folder; the case is skipped where none can be made.
        QTemporaryDir shm(QStringLiteral("/dev/shm/nucaq-desktop-XXXXXX"));
        if (c.desktopElsewhere) {
            if (!shm.isValid())
                continue;  // no memory file system here
            f.places.desktopFolder = shm.path();
        }
        test::ScriptedPrompter prompter;
        const QString link =
            f.places.desktopFolder + QStringLiteral("/Nuvorav2.70(标准版).desktop");
        // A first install, then a link and settings of the user's own, and a staged new program
        // and new settings, so that the cancelled run has real changes to take back.
        if (c.installedBefore) {
            ASSERT_TRUE(install(f, f.pack(), prompter));
            f.write(link, "the user's own link");
            f.write(f.installed(QStringLiteral("Options.ini")), "[NucaOption]\r\nPage=4\r\n");
            f.staged[QStringLiteral("nuca")] = "program 2";
            f.staged[QStringLiteral("Options.ini")] = "[NucaOption]\r\nPage=0\r\nNew=1\r\n";
        }
        // Snapshots of the program folder, the desktop places and the raw registry file, compared
        // again after the cancel.
        const QStringList filesBefore =
            InstallFixture::filesBelow(f.root() + QStringLiteral("/用户 程序"));
        const QStringList desktopBefore = InstallFixture::filesBelow(f.places.dataHome) +
                                          InstallFixture::filesBelow(f.places.desktopFolder);
        const QByteArray registryBefore = f.read(f.registry.filePath());
        const QString payload = f.pack(QStringLiteral("next.bin"));

        prompter.expectTell(msg::kCancelled.toString());
        installer::InstallEngine engine(prompter, f.registry, f.places);
        // cancel() is called from inside the label handler, so it happens while install() is in
        // the middle of that step; contains() is used because a label can carry a path after its
        // text.
        QObject::connect(&engine, &installer::InstallEngine::labelChanged,
                         [&](const QString& label) {
                             if (label.contains(c.cancelAtLabel))
                                 engine.cancel();
                         });
        ASSERT_TRUE(engine.open(payload));
        // A cancelled install returns false, and the prompter must have been told the cancel
        // message.
        EXPECT_FALSE(engine.install({f.target(), true, true}));

        EXPECT_EQ(InstallFixture::filesBelow(f.root() + QStringLiteral("/用户 程序")), filesBefore);
        EXPECT_EQ(InstallFixture::filesBelow(f.places.dataHome) +
                      InstallFixture::filesBelow(f.places.desktopFolder),
                  desktopBefore);
        if (c.installedBefore) {
            EXPECT_EQ(f.read(f.installed(QStringLiteral("nuca"))), "program 1");
            EXPECT_EQ(f.read(f.installed(QStringLiteral("Options.ini"))),
                      "[NucaOption]\r\nPage=4\r\n");
            EXPECT_EQ(f.read(f.registry.filePath()), registryBefore);
            EXPECT_EQ(f.read(link), "the user's own link");
        } else {
            // A cancelled fresh run removes even the program folder it created and leaves no
            // uninstall values.
            EXPECT_FALSE(QFileInfo::exists(f.root() + QStringLiteral("/用户 程序")));
            EXPECT_TRUE(f.registry.valueNames(kUninstallKey).isEmpty());
        }
    }
}

TEST(InstallEngine, DamagedPayloadWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
    };
    // Damage cases: one bit (0x20) flipped in the middle byte, the last 10 bytes cut off, 100
    // bytes removed a third of the way in, and a short shell script in place of the whole payload.
    const QList<Case> cases = {
        {"a byte changed in the archive",
         [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x20); }},
        {"the end cut off", [](QByteArray& b) { b.chop(10); }},
        {"the archive cut short", [](QByteArray& b) { b.remove(b.size() / 3, 100); }},
        {"no payload at all", [](QByteArray& b) { b = "#!/bin/sh\nexit 0\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        const QString payload = f.pack();
        QByteArray bytes = f.read(payload);
        c.damage(bytes);
        f.write(payload, bytes);
        test::ScriptedPrompter prompter;
        prompter.expectTell(msg::kPayloadDamaged.toString());
        installer::InstallEngine engine(prompter, f.registry, f.places);
        // open() fails with the damage message, install() then fails as well, and neither the
        // program folder nor the registry file is created.
        EXPECT_FALSE(engine.open(payload));
        EXPECT_FALSE(engine.install({f.target(), true, true}));
        EXPECT_FALSE(QFileInfo::exists(f.root() + QStringLiteral("/用户 程序")));
        EXPECT_FALSE(QFileInfo::exists(f.registry.filePath()));
    }
}

// The read-only program folder of a system package, laid out as the installer would, with the
// package's mark when `packaged`.
QString stageShared(InstallFixture& f, bool packaged) {
    // pack() also fills the staged folders that stageFolder() copies from, so it runs first even
    // though its payload is not used.
    f.pack();
    // A folder of a program run in the staged folder is no part of the map.
    f.write(f.path(QStringLiteral("staged/program/Working/run.tmp")), "left from a run");
    // stageFolder() copies the program and the map into the shared folder by the map alone, so the
    // stray Working file is left behind, which the caller checks.
    const QString shared = f.path(QStringLiteral("opt/nuvora"));
    QString error;
    EXPECT_TRUE(installer::stageFolder(f.path(QStringLiteral("staged/program")),
                                       f.path(QStringLiteral("staged/extra")), shared, &error))
        << error.toStdString();
    if (packaged)
        f.write(shared + QStringLiteral("/Packaged"), "nuvora 2.7.0.8\n");
    return shared;
}

// Installs from a folder with no desktop link and no menu entries; install() is skipped when
// openFolder() fails.
bool installFrom(InstallFixture& f, const QString& folder, test::ScriptedPrompter& prompter) {
    installer::InstallEngine engine(prompter, f.registry, f.places);
    return engine.openFolder(folder) && engine.install({f.target(), false, false});
}

TEST(InstallEngine, CopiesAnInstalledFolderByItsMap) {
    for (const bool packaged : {true, false}) {
        SCOPED_TRACE(packaged ? "packaged" : "not packaged");
        InstallFixture f;
        const QString shared = stageShared(f, packaged);
        // The shared folder holds exactly the map's targets, plus the marker file when the folder
        // is packaged.
        EXPECT_EQ(InstallFixture::filesBelow(shared).size(),
                  f.mapTargets().size() + (packaged ? 1 : 0));
        EXPECT_FALSE(QFileInfo::exists(shared + QStringLiteral("/Working")));
        test::ScriptedPrompter prompter;
        ASSERT_TRUE(installFrom(f, shared, prompter));

        for (const QString& target : f.mapTargets()) {
            SCOPED_TRACE(target.toStdString());
            const QFileInfo copy(f.installed(target));
            // The copies are real files, not symbolic links into the shared folder.
            EXPECT_FALSE(copy.isSymLink());
            EXPECT_EQ(f.read(copy.filePath()), f.packed(target));
        }
        EXPECT_TRUE(QFileInfo(f.installed(QStringLiteral("nuca"))).isExecutable());
        // A second engine opened on the same folder now finds the build just installed and reports
        // it as the same.
        installer::InstallEngine engine(prompter, f.registry, f.places);
        ASSERT_TRUE(engine.openFolder(shared));
        EXPECT_EQ(engine.installedBuild(), installer::InstalledBuild::Same);
        // A packaged copy is marked as well and leaves the document type to the package.
        EXPECT_EQ(f.read(f.installed(QStringLiteral("Packaged"))),
                  packaged ? QByteArray("nuvora 2.7.0.8\n") : QByteArray());
        EXPECT_EQ(QFileInfo::exists(f.installed(QStringLiteral("Packaged"))), packaged);
        platform::DesktopEntryAssociation association(f.places.dataHome, false);
        // The file type is registered only when the folder carries no package marker.
        EXPECT_EQ(association.isRegistered(QStringLiteral(".Uca")), !packaged);
    }
}

TEST(InstallEngine, CopyFromANewerFolderKeepsTheUsersData) {
    InstallFixture f;
    const QString shared = stageShared(f, true);
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(installFrom(f, shared, prompter));
    f.write(f.installed(QStringLiteral("CYLib/CYBaseM.dat")), "my dishes");
    f.write(f.installed(QStringLiteral("Options.ini")), "[NucaOption]\r\nPage=3\r\n");

    // The package is updated.
    f.write(shared + QStringLiteral("/nuca"), "program 2");
    f.write(shared + QStringLiteral("/CYLib/CYBaseM.dat"), "shipped dishes 2");
    f.write(shared + QStringLiteral("/SdbFile/RyNT18.dat"), "reference intakes 2");
    // The updated shared folder replaces the program and the untouched data file but keeps the
    // dishes the user changed.
    ASSERT_TRUE(installFrom(f, shared, prompter));
    EXPECT_EQ(f.read(f.installed(QStringLiteral("nuca"))), "program 2");
    EXPECT_EQ(f.read(f.installed(QStringLiteral("SdbFile/RyNT18.dat"))), "reference intakes 2");
    EXPECT_EQ(f.read(f.installed(QStringLiteral("CYLib/CYBaseM.dat"))), "my dishes");
    const settings::Ini options(f.installed(QStringLiteral("Options.ini")));
    EXPECT_EQ(options.readString(u"NucaOption", u"Page", QString()), QStringLiteral("3"));
    // Works=10 is not in the user's file, so it must come from the shipped settings in the shared
    // folder; Page=3 stays from the user's file.
    EXPECT_EQ(options.readString(u"NucaOption", u"Works", QString()), QStringLiteral("10"));
    EXPECT_EQ(QDir(f.target()).entryList({QStringLiteral("Options.ini.*.bak")}).size(), 1);
}

TEST(InstallEngine, IncompleteInstalledFolderWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(InstallFixture&, const QString&)> damage;
    };
    // Each case spoils the staged folder in another way: a listed file removed, the map removed, a
    // map line pointing outside the folder, or the whole folder gone.
    const QList<Case> cases = {
        {"a listed file missing",
         [](InstallFixture&, const QString& shared) {
             ASSERT_TRUE(QFile::remove(shared + QStringLiteral("/SdbFile/RyNT18.dat")));
         }},
        {"no map",
         [](InstallFixture&, const QString& shared) {
             ASSERT_TRUE(QFile::remove(shared + QStringLiteral("/Setup.log")));
         }},
        {"a map line leaving the folder",
         [](InstallFixture& f, const QString& shared) {
             f.write(shared + QStringLiteral("/Setup.log"), "FileExe exename ../nuca\r\n");
         }},
        {"no such folder",
         [](InstallFixture&, const QString& shared) { QDir(shared).removeRecursively(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        const QString shared = stageShared(f, true);
        c.damage(f, shared);
        test::ScriptedPrompter prompter;
        // Every case must end with the same incomplete-folder message, with the folder's path
        // filled in.
        prompter.expectTell(msg::kFolderIncomplete.toString().arg(shared));
        installer::InstallEngine engine(prompter, f.registry, f.places);
        EXPECT_FALSE(engine.openFolder(shared));
        EXPECT_FALSE(engine.install({f.target(), false, false}));
        EXPECT_FALSE(QFileInfo::exists(f.root() + QStringLiteral("/用户 程序")));
        EXPECT_FALSE(QFileInfo::exists(f.registry.filePath()));
    }
}

TEST(InstallEngine, FolderThatCannotBeMadeEndsTheRunWithItsMessage) {
    InstallFixture f;
    const QString payload = f.pack();
    // A plain file where the program folder should go makes creating that folder fail.
    f.write(f.root() + QStringLiteral("/用户 程序"), "a file where the folder would go");
    test::ScriptedPrompter prompter;
    prompter.expectTell(QStringLiteral("创建主文件夹 ") + f.target() + QStringLiteral(" 失败"));
    installer::InstallEngine engine(prompter, f.registry, f.places);
    ASSERT_TRUE(engine.open(payload));
    EXPECT_FALSE(engine.install({f.target(), true, true}));
    // Nothing is registered and the data home is not created, so the run stopped before any later
    // step.
    EXPECT_FALSE(QFileInfo::exists(f.registry.filePath()));
    EXPECT_FALSE(QFileInfo::exists(f.places.dataHome));
}

// A disk without room: a small memory file system under the program folder (where this machine
// lets a test mount one). The run says the disk is full, whichever file did not fit, and takes
// back what it wrote.
TEST(InstallEngine, FullDiskSaysSoAndTakesBackWhatWasWritten) {
    struct Case {
        const char* name;
        const char* bigFile;
        bool installedBefore;
    };
    const Case cases[] = {
        {"a data file, fresh", "SdbFile/ListCx.dat", false},
        {"the program file, fresh", "nuca", false},
        {"a data file, over an installation", "SdbFile/ListCx.dat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        // The program folder itself becomes the mount point of a 1 MiB tmpfs, so every write into
        // it counts against that limit.
        const QString disk = f.path(QStringLiteral("用户 程序"));
        ASSERT_TRUE(QDir().mkpath(disk));
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=1m"), QStringLiteral("tmpfs"), disk}) != 0) {
            // Mounting needs privileges; without them GTEST_SKIP returns from the whole test, so
            // the remaining cases are skipped too.
            GTEST_SKIP() << "no small file system can be mounted here";
        }
        // The destructor unmounts at the end of each iteration, also when an ASSERT leaves the
        // loop body early.
        struct Unmount {
            QString at;
            ~Unmount() { QProcess::execute(QStringLiteral("umount"), {at}); }
        } unmount{disk};
        test::ScriptedPrompter prompter;
        if (c.installedBefore)
            ASSERT_TRUE(install(f, f.pack(), prompter));
        const QStringList before = InstallFixture::filesBelow(disk);
        const QByteArray registryBefore = f.read(f.registry.filePath());
        // 2 MiB of seeded random data, twice the disk's size: 524288 quint32 values fill it, and
        // random bytes cannot be shrunk to fit by any compression along the way.
        QByteArray big(2 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator rng(7);
        rng.fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
        f.staged[QString::fromLatin1(c.bigFile)] = big;
        const QString payload = f.pack(QStringLiteral("big.bin"));

        // The disk-full message must name the installed path of the file that did not fit, whether
        // that is a data file or the program.
        prompter.expectTell(msg::kDiskFull.toString().arg(f.installed(c.bigFile)));
        EXPECT_FALSE(install(f, payload, prompter));
        // The disk and the registry file must match what they held before the run, so anything
        // written is taken back.
        EXPECT_EQ(InstallFixture::filesBelow(disk), before);
        EXPECT_EQ(f.read(f.registry.filePath()), registryBefore);
    }
}

// The payload's build is 27008: a lower serial is Older and a higher one Newer, but only when the
// program file exists under the registered path.
TEST(InstallEngine, InstalledBuildComesFromTheRegistryAndTheProgramFile) {
    struct Case {
        const char* serial;
        bool programThere;
        installer::InstalledBuild expected;
    };
    const QList<Case> cases = {
        {"27008", true, installer::InstalledBuild::Same},
        {"27007", true, installer::InstalledBuild::Older},
        {"27009", true, installer::InstalledBuild::Newer},
        {"27009", false, installer::InstalledBuild::None},  // a stale entry: no question
        {"", true, installer::InstalledBuild::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        InstallFixture f;
        const QString payload = f.pack();
        if (c.programThere)
            f.write(f.installed(QStringLiteral("nuca")), "program");
        f.registry.setValue(QStringLiteral("Software\\NUCAQ\\Shell\\PathName"),
                            QStringLiteral("Path"), f.target() + QLatin1Char('/'));
        // An empty serial leaves the Serial value unwritten, which the engine reports as no
        // installation.
        if (*c.serial)
            f.registry.setValue(QStringLiteral("Software\\NUCAQ\\Shell\\Serial"),
                                QStringLiteral("Serial"), QString::fromLatin1(c.serial));
        test::ScriptedPrompter prompter;
        installer::InstallEngine engine(prompter, f.registry, f.places);
        ASSERT_TRUE(engine.open(payload));
        EXPECT_EQ(engine.installedBuild(), c.expected);
    }
}

TEST(InstallEngine, FirstStartMarkerKeepsTheOtherSettings) {
    InstallFixture f;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(install(f, f.pack(), prompter));
    // markFirstStart() writes Reset=88 under Option in the installed settings, and the shipped
    // Windows Top value must survive that write.
    ASSERT_TRUE(installer::InstallEngine::markFirstStart(f.target()));
    const settings::Ini options(f.installed(QStringLiteral("Options.ini")));
    EXPECT_EQ(options.readString(u"Option", u"Reset", QString()), QStringLiteral("88"));
    EXPECT_EQ(options.readString(u"Windows", u"Top", QString()), QStringLiteral("87"));
}

}  // namespace
