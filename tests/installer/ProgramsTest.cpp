// The built programs end to end: the real nucaqSetup with its whole payload, the installed
// nuca-cli, nuca and Uninstall, each in a private home.
#include "InstallFixture.h"
#include "ProgramHome.h"

#include "installer/Messages.h"
#include "installer/PayloadMap.h"
#include "installer/RunningProgram.h"

#include "base/Gbk.h"
#include "platform/IniFileRegistry.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace msg = installer::messages;

// The uninstall entry the installer writes, addressed like a Windows registry key inside the
// INI-file registry.
const QString kUninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Nuvora");
const QString kSample = QStringLiteral("UserFile/食谱范例/减肥食谱/减肥食谱[1700千卡](女).Uca");

using test::Home;
using test::readFile;
using test::writeFile;

// The file the build put into the payload for a target of the map.
QString stagedFile(const QString& target) {
    // Prefers the payload's work folder over the program folder, so a file the build made for the
    // payload wins over the program's file of the same name.
    const QString own = QStringLiteral(NUCAQ_PAYLOAD_WORK "/") + target;
    return QFileInfo::exists(own) ? own : QStringLiteral(NUCA_PROGRAM_DIR "/") + target;
}

QList<installer::MapLine> builtMap() {
    // An unreadable map gives an empty list, which the tests catch with their size check.
    const auto map =
        installer::PayloadMap::parse(readFile(QStringLiteral(NUCAQ_PAYLOAD_WORK "/Setup.log")));
    return map ? map->lines() : QList<installer::MapLine>();
}

// The day energy the build computed for the sample menu.
QString sampleEnergy() {
    // Each line holds three tab-separated fields: the menu name is the second and its energy the
    // third. `trimmed()` drops a trailing `\r` or spaces. The result is empty when no line
    // matches, and the caller asserts against that.
    const QString table =
        QString::fromUtf8(readFile(QStringLiteral(NUCA_SOURCE_DIR "/data/samples/energies.tsv")));
    for (const QString& line : table.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 3 && f.at(1) == QStringLiteral("减肥食谱[1700千卡](女)"))
            return f.at(2).trimmed();
    }
    return QString();
}

// Install, use, reinstall over a running program and over the user's changes, refuse an older
// build, uninstall: the life of one installation with the real programs.
TEST(InstalledPrograms, InstallUseReinstallAndRemove) {
    // One home serves every stage below, and each stage relies on the installation left by the one
    // before it.
    Home home;
    const QString setup = QStringLiteral(NUCAQ_SETUP);
    const QList<installer::MapLine> map = builtMap();
    ASSERT_GT(map.size(), 40);

    {
        SCOPED_TRACE("quiet installation");
        const Home::Result r =
            home.run(setup, {QStringLiteral("--quiet"), QStringLiteral("--target"), home.target()});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Nuvorav2.70（标准版） 安装完毕.")));
        for (const installer::MapLine& line : map) {
            SCOPED_TRACE(line.target.toStdString());
            const QFileInfo installed(home.installed(line.target));
            ASSERT_TRUE(installed.exists());
            // Sizes are compared before contents, so a truncated copy shows up as a plain size
            // mismatch.
            EXPECT_EQ(installed.size(), QFileInfo(stagedFile(line.target)).size());
            EXPECT_EQ(readFile(installed.filePath()), readFile(stagedFile(line.target)));
        }
        const platform::IniFileRegistry registry = home.registry();
        EXPECT_EQ(registry.value(kUninstallKey, QStringLiteral("DisplayVersion")),
                  QStringLiteral("2.70.08"));
        EXPECT_EQ(registry.value(QStringLiteral("Software\\NUCAQ\\Shell\\PathName"),
                                 QStringLiteral("Path")),
                  home.target() + QLatin1Char('/'));
        EXPECT_TRUE(QFileInfo::exists(
            home.path(QStringLiteral("home/Desktop/Nuvorav2.70(标准版).desktop"))));
        EXPECT_TRUE(
            QFileInfo::exists(home.path(QStringLiteral("data/applications/nuvora-nuca.desktop"))));
        EXPECT_TRUE(QFileInfo::exists(
            home.path(QStringLiteral("data/applications/nuvora-uninstall.desktop"))));
        EXPECT_TRUE(
            QFileInfo::exists(home.path(QStringLiteral("data/mime/packages/nuvora-uca.xml"))));
    }
    {
        SCOPED_TRACE("the installed command-line program opens a sample");
        const Home::Result r = home.run(home.installed(QStringLiteral("nuca-cli")),
                                        {QStringLiteral("analyze"), home.installed(kSample)});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The expected value comes from the build's table rather than being written here, so the
        // test follows the shipped data.
        const QString energy = sampleEnergy();
        ASSERT_FALSE(energy.isEmpty());
        // The energy must stand as a whole tab-bounded field after the label, so a longer number
        // that merely starts with it does not match.
        EXPECT_TRUE(r.out.contains(QStringLiteral("能 量 (Kcal)\t") + energy + QLatin1Char('\t')))
            << r.out.toStdString();
    }
    {
        SCOPED_TRACE("a reinstallation asks the running program to close");
        QProcess* nuca =
            home.start(home.installed(QStringLiteral("nuca")), {home.installed(kSample)});
        ASSERT_TRUE(home.answering(nuca)) << "the installed program did not start";
        const Home::Result r =
            home.run(setup, {QStringLiteral("--quiet"), QStringLiteral("--target"), home.target()});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // A normal exit with code 0 shows the program ended on the installer's request instead of
        // being killed.
        ASSERT_TRUE(nuca->waitForFinished(30000));
        EXPECT_EQ(nuca->exitStatus(), QProcess::NormalExit) << "the program was killed";
        EXPECT_EQ(nuca->exitCode(), 0);
    }
    const QByteArray myDishes =
        readFile(home.installed(QStringLiteral("CYLib/CYBaseM.dat"))) + "my dish";
    // Written in GBK, with a non-ASCII folder, so the merge below must decode and keep the user's
    // own lines.
    const QByteArray mySettings =
        base::toGbkLossy(QStringLiteral("[NucaOption]\r\nPage=3\r\nFielpath=/home/营养师/\r\n"));
    {
        SCOPED_TRACE("a reinstallation keeps the user's data");
        writeFile(home.installed(QStringLiteral("CYLib/CYBaseM.dat")), myDishes);
        writeFile(home.installed(QStringLiteral("Options.ini")), mySettings);
        writeFile(home.installed(QStringLiteral("UserFile/周一.Uca")), "my week");
        const Home::Result r =
            home.run(setup, {QStringLiteral("--quiet"), QStringLiteral("--target"), home.target(),
                             QStringLiteral("--no-desktop-link")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(readFile(home.installed(QStringLiteral("CYLib/CYBaseM.dat"))), myDishes);
        EXPECT_EQ(readFile(home.installed(QStringLiteral("UserFile/周一.Uca"))), "my week");
        const QString options =
            base::fromGbk(readFile(home.installed(QStringLiteral("Options.ini"))));
        // The user's lines stay first and unchanged, and shipped keys and sections the user's file
        // lacks are added after them.
        EXPECT_TRUE(options.startsWith(
            QStringLiteral("[NucaOption]\r\nPage=3\r\nFielpath=/home/营养师/\r\n")));
        EXPECT_TRUE(options.contains(QStringLiteral("\r\nWorks=10\r\n")));  // a shipped key added
        EXPECT_TRUE(options.contains(QStringLiteral("[Windows]\r\n")));
        const QStringList backups =
            QDir(home.target()).entryList({QStringLiteral("Options.ini.*.bak")}, QDir::Files);
        ASSERT_EQ(backups.size(), 2);  // the first reinstallation backed up the program's own
        bool mine = false;
        for (const QString& b : backups) mine = mine || readFile(home.installed(b)) == mySettings;
        EXPECT_TRUE(mine) << "the user's settings were not backed up";
    }
    {
        SCOPED_TRACE("an older build does not install over a newer one");
        platform::IniFileRegistry registry = home.registry();
        // A serial of 27100 is above this build's 27008, so setup must refuse. Removing
        // `Readme.txt` beforehand makes its absence afterwards show that nothing was copied.
        registry.setValue(QStringLiteral("Software\\NUCAQ\\Shell\\Serial"),
                          QStringLiteral("Serial"), QStringLiteral("27100"));
        QFile::remove(home.installed(QStringLiteral("Readme.txt")));
        const Home::Result r =
            home.run(setup, {QStringLiteral("--quiet"), QStringLiteral("--target"), home.target()});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(
            msg::kNewerInstalled.toString().arg(QStringLiteral("27100"), QStringLiteral("27008"))))
            << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.installed(QStringLiteral("Readme.txt"))));
        // Puts back this build's serial for the uninstall stage.
        registry.setValue(QStringLiteral("Software\\NUCAQ\\Shell\\Serial"),
                          QStringLiteral("Serial"), QStringLiteral("27008"));
    }
    {
        SCOPED_TRACE("the uninstaller, while the program runs");
        // Started without a document, so the uninstaller has to close a program that holds no open
        // file.
        QProcess* nuca = home.start(home.installed(QStringLiteral("nuca")), {});
        ASSERT_TRUE(home.answering(nuca)) << "the installed program did not start";
        const Home::Result r =
            home.run(home.installed(QStringLiteral("Uninstall")), {QStringLiteral("--quiet")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        ASSERT_TRUE(nuca->waitForFinished(30000));
        EXPECT_EQ(nuca->exitStatus(), QProcess::NormalExit);
        for (const installer::MapLine& line : map) {
            // Only the two files the user changed stay behind; every other mapped file must be
            // gone. The user's own menu is not in the map and is checked separately.
            const bool kept = line.target == QStringLiteral("CYLib/CYBaseM.dat") ||
                              line.target == QStringLiteral("Options.ini");
            EXPECT_EQ(QFileInfo::exists(home.installed(line.target)), kept)
                << line.target.toStdString();
        }
        EXPECT_EQ(readFile(home.installed(QStringLiteral("UserFile/周一.Uca"))), "my week");
        // The uninstaller names the kept file on stderr.
        EXPECT_TRUE(r.err.contains(QStringLiteral("CYLib/CYBaseM.dat")));
        EXPECT_FALSE(
            QFileInfo::exists(home.path(QStringLiteral("data/applications/nuvora-nuca.desktop"))));
        EXPECT_FALSE(QFileInfo::exists(
            home.path(QStringLiteral("data/applications/nuvora-uninstall.desktop"))));
        EXPECT_FALSE(
            QFileInfo::exists(home.path(QStringLiteral("data/mime/packages/nuvora-uca.xml"))));
        EXPECT_FALSE(QFileInfo::exists(
            home.path(QStringLiteral("home/Desktop/Nuvorav2.70(标准版).desktop"))));
        EXPECT_TRUE(home.registry().valueNames(kUninstallKey).isEmpty());
        // No `Path` value remains.
        EXPECT_FALSE(home.registry().value(QStringLiteral("Software\\NUCAQ\\Shell\\PathName"),
                                           QStringLiteral("Path")));
    }
}

// A folder that cannot be created or written: a clear message, exit status 1, nothing written.
TEST(InstalledPrograms, UnwritableTargetsAreRefused) {
    // Each case runs in a fresh home: the first target cannot be created, and the second exists
    // but cannot be written to.
    struct Case {
        QString target;
        QString message;
    };
    // /proc refuses new files even to the administrator.
    const QList<Case> cases = {
        {QStringLiteral("/proc/self/Nucaq27"),
         QStringLiteral("创建主文件夹 /proc/self/Nucaq27 失败")},
        {QStringLiteral("/proc/self"), msg::kFolderNotWritable.toString()
                                           .arg(QStringLiteral("/proc/self"))
                                           .replace(QLatin1Char('\r'), QLatin1Char('\n'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        Home home;
        const Home::Result r =
            home.run(QStringLiteral(NUCAQ_SETUP),
                     {QStringLiteral("--quiet"), QStringLiteral("--target"), c.target});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // Nothing was written: no registry file and no data folder appear.
        EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("config/NUCAQ/NUCAQ.ini"))));
        EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("data"))));
    }
}

TEST(InstalledPrograms, DamagedPayloadWritesNothing) {
    test::InstallFixture f;
    const QString payload = f.pack();
    QByteArray bytes = readFile(payload);
    // Flips the lowest bit of the middle byte, so the file keeps its size but its content differs.
    // For example, in a 1000-byte payload byte 500 changes from 0x41 to 0x40.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    writeFile(payload, bytes);
    Home home;
    // The bare setup takes its payload from `--payload`, so the damaged fixture payload is used
    // instead of a built-in one.
    const Home::Result r = home.run(QStringLiteral(NUCAQ_SETUP_BARE),
                                    {QStringLiteral("--quiet"), QStringLiteral("--payload"),
                                     payload, QStringLiteral("--target"), home.target()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(
        msg::kPayloadDamaged.toString().replace(QLatin1Char('\r'), QLatin1Char('\n'))))
        << r.err.toStdString();
    // Neither the target's parent folder nor any configuration is created.
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("程序"))));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("config"))));
}

// A second start of the installer brings the first forward and ends without a window.
TEST(InstalledPrograms, SecondInstallerStartEnds) {
    Home home;
    // Puts the installer's guard socket below the home, where its name can be worked out from the
    // instance name plus "-setup".
    home.privateTemp = true;
    QProcess* first = home.start(QStringLiteral(NUCAQ_SETUP), {});
    const QString guard =
        home.path(QStringLiteral("tmp/")) + home.instance + QStringLiteral("-setup");
    ASSERT_TRUE(test::instanceAnswers(guard, first)) << "the installer's wizard did not come up";
    // The second start must end by itself within 30 seconds, with code 0, while the first wizard
    // keeps running and nothing is installed.
    const Home::Result second = home.run(QStringLiteral(NUCAQ_SETUP), {}, 30000);
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(home.target()));
}

// A program that does not end when asked (here: one whose guard answers nobody) is reported,
// not killed.
TEST(RunningProgram, ProgramThatDoesNotCloseIsReported) {
    const QString name =
        QStringLiteral("nucaq-test-guard-%1").arg(QCoreApplication::applicationPid());
    // Before the guard is claimed, no program is found under this name.
    EXPECT_EQ(installer::closeRunningProgram(name, 1000), installer::CloseResult::NotRunning);
    platform::SingleInstance guard(name);
    // Nothing services this guard's requests, so a close request to it is never answered.
    ASSERT_EQ(guard.claim(QString()), platform::SingleInstance::Role::First);
    EXPECT_TRUE(installer::isProgramRunning(name));
    // After the 1.5-second wait the program is reported as still running, and the guard is left
    // alive.
    EXPECT_EQ(installer::closeRunningProgram(name, 1500), installer::CloseResult::StillRunning);
    // Once released, the name is free again and no running program is seen.
    guard.release();
    EXPECT_FALSE(installer::isProgramRunning(name));
}

}  // namespace
