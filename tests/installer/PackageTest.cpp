// The Debian package of this build tree (made by the test fixture with cpack): its file list and
// control fields as dpkg-deb reads them, and its launcher run in a throwaway root (dpkg -x) for a
// fresh user, before and after the package was updated.
#include "ProgramHome.h"

#include "installer/PayloadMap.h"
#include "installer/RunningProgram.h"

#include "settings/Ini.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using test::Home;
using test::readFile;
using test::writeFile;

const QString kSample = QStringLiteral("UserFile/食谱范例/减肥食谱/减肥食谱[1700千卡](女).Uca");

// The package the fixture built.
QString debFile() {
    const QDir dir(QStringLiteral(NUVORA_DEB_DIR));
    const QStringList debs = dir.entryList({QStringLiteral("nuvora_*.deb")}, QDir::Files);
    return debs.size() == 1 ? dir.filePath(debs.first()) : QString();
}

QString output(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<installer::MapLine> mapOf(const QString& folder) {
    const auto map = installer::PayloadMap::parse(readFile(folder + QStringLiteral("/Setup.log")));
    return map ? map->lines() : QList<installer::MapLine>();
}

// The package unpacked into a throwaway root, and a fresh user.
class PackageRun {
  public:
    PackageRun() : root(home.path(QStringLiteral("root"))) {
        const QString deb = debFile();
        EXPECT_FALSE(deb.isEmpty()) << "no package in " NUVORA_DEB_DIR;
        output(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root});
    }
    QString shared(const QString& relative) const {
        return root + QStringLiteral("/opt/nuvora/") + relative;
    }
    QString own(const QString& relative) const {
        return home.path(QStringLiteral("data/Nuvora/")) + relative;
    }
    // Starts the launcher with the sample of the user's folder; true once the program answers.
    QProcess* start() {
        return home.start(root + QStringLiteral("/usr/bin/nuvora"), {own(kSample)});
    }
    void close(QProcess* nuca) {
        EXPECT_EQ(installer::closeRunningProgram(home.instance, 30000),
                  installer::CloseResult::Closed);
        EXPECT_TRUE(nuca->waitForFinished(30000));
    }
    int backups() const {
        return QDir(own(QString())).entryList({QStringLiteral("Options.ini.*.bak")}).size();
    }

    Home home;
    QString root;
};

TEST(DebianPackage, HoldsTheProgramFolderTheLauncherAndTheDesktopFiles) {
    const QString deb = debFile();
    ASSERT_FALSE(deb.isEmpty());
    const QString fields = output(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb});
    EXPECT_TRUE(fields.contains(QStringLiteral("Package: nuvora\n")));
    EXPECT_TRUE(fields.contains(QStringLiteral("Version: 2.7.0.8\n")));
    const QRegularExpression depends(QStringLiteral("^Depends: (.*)$"),
                                     QRegularExpression::MultilineOption);
    const QString needed = depends.match(fields).captured(1);
    for (const char* library :
         {"libqt6widgets6", "libqt6charts6", "libsqlite3-0", "zlib1g", "libcurl4", "libc6"}) {
        EXPECT_TRUE(needed.contains(QLatin1String(library)))
            << library << " missing from: " << needed.toStdString();
    }

    // Mode, owner and path of every member ("-rwxr-xr-x root/root 1234 2026-12-14 00:00 ./a b").
    QHash<QString, QString> modes;
    const QRegularExpression line(
        QStringLiteral("^(\\S+)\\s+(\\S+)\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\./(.*)$"));
    for (const QString& text :
         output(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        EXPECT_EQ(m.captured(2), QStringLiteral("root/root")) << text.toStdString();
        modes.insert(m.captured(3), m.captured(1));
    }
    const QList<installer::MapLine> map = mapOf(QStringLiteral(NUVORA_PACKAGE_FOLDER));
    ASSERT_GT(map.size(), 40);
    QStringList expected = {QStringLiteral("opt/nuvora/Packaged")};
    for (const installer::MapLine& l : map) expected << QStringLiteral("opt/nuvora/") + l.target;
    for (const QString& path : expected) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(modes.contains(path));
        // Read-only for the users: only root writes the program folder.
        EXPECT_TRUE(modes.value(path).startsWith(QLatin1String("-rw-r--r--")) ||
                    modes.value(path).startsWith(QLatin1String("-rwxr-xr-x")));
    }
    EXPECT_EQ(modes.value(QStringLiteral("opt/nuvora/nuca")), QStringLiteral("-rwxr-xr-x"));
    EXPECT_EQ(modes.value(QStringLiteral("usr/bin/nuvora")), QStringLiteral("-rwxr-xr-x"));
    EXPECT_EQ(modes.value(QStringLiteral("usr/lib/nuvora/nucaqSetup")),
              QStringLiteral("-rwxr-xr-x"));
    for (const char* file :
         {"usr/share/applications/nuvora.desktop", "usr/share/mime/packages/nuvora-uca.xml",
          "usr/share/mime/packages/nuvora-ybq.xml",
          "usr/share/icons/hicolor/scalable/apps/nuvora.svg"})
        EXPECT_EQ(modes.value(QString::fromLatin1(file)), QStringLiteral("-rw-r--r--")) << file;
    // Nothing else goes below /opt/nuvora.
    int inFolder = 0;
    for (auto it = modes.cbegin(); it != modes.cend(); ++it)
        inFolder += it.key().startsWith(QLatin1String("opt/nuvora/")) && !it.key().endsWith('/');
    EXPECT_EQ(inFolder, expected.size());
}

// The first start copies the program folder for the user and starts the program from there; a
// newer package replaces the executables and the standard data at the next start, and the user's
// dishes and settings stay.
TEST(DebianPackage, TheLauncherGivesEachUserAProgramFolderAndUpdatesIt) {
    PackageRun run;
    const QList<installer::MapLine> map = mapOf(run.shared(QString()));
    ASSERT_GT(map.size(), 40);
    {
        SCOPED_TRACE("first start");
        QProcess* nuca = run.start();
        ASSERT_TRUE(run.home.answering(nuca)) << "the program did not start";
        EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(nuca->processId())).symLinkTarget(),
                  run.own(QStringLiteral("nuca")));
        for (const installer::MapLine& l : map) {
            SCOPED_TRACE(l.target.toStdString());
            const QFileInfo copy(run.own(l.target));
            ASSERT_TRUE(copy.exists());
            EXPECT_FALSE(copy.isSymLink());
            if (l.target != QLatin1String("Options.ini"))  // the program writes its settings
                EXPECT_EQ(readFile(copy.filePath()), readFile(run.shared(l.target)));
        }
        EXPECT_TRUE(QFileInfo::exists(run.own(QStringLiteral("Packaged"))));
        // The document type is the package's, not the user's.
        EXPECT_FALSE(QFileInfo::exists(run.home.path(QStringLiteral("data/mime"))));
        run.close(nuca);
    }

    const QByteArray myDishes = readFile(run.own(QStringLiteral("CYLib/CYBaseM.dat"))) + "my dish";
    writeFile(run.own(QStringLiteral("CYLib/CYBaseM.dat")), myDishes);
    writeFile(run.own(QStringLiteral("Options.ini")),
              readFile(run.own(QStringLiteral("Options.ini"))) + "\r\n[Mine]\r\nKept=yes\r\n");
    {
        SCOPED_TRACE("a start without a new package copies nothing");
        QProcess* nuca = run.start();
        ASSERT_TRUE(run.home.answering(nuca)) << "the program did not start";
        EXPECT_EQ(run.backups(), 0);
        run.close(nuca);
    }

    // The package is updated: another build and another command-line program.
    const QByteArray newCli = readFile(run.shared(QStringLiteral("nuca-cli"))) + "new build";
    writeFile(run.shared(QStringLiteral("nuca-cli")), newCli);
    writeFile(run.shared(QStringLiteral("NucaBuild.txt")), "27009\n");
    {
        SCOPED_TRACE("a start after the update");
        QProcess* nuca = run.start();
        ASSERT_TRUE(run.home.answering(nuca)) << "the program did not start";
        EXPECT_EQ(readFile(run.own(QStringLiteral("NucaBuild.txt"))), "27009\n");
        EXPECT_EQ(readFile(run.own(QStringLiteral("nuca-cli"))), newCli);
        EXPECT_TRUE(QFileInfo(run.own(QStringLiteral("nuca-cli"))).isExecutable());
        EXPECT_EQ(readFile(run.own(QStringLiteral("CYLib/CYBaseM.dat"))), myDishes);
        EXPECT_EQ(settings::Ini(run.own(QStringLiteral("Options.ini")))
                      .readString(u"Mine", u"Kept", QString()),
                  QStringLiteral("yes"));
        EXPECT_EQ(run.backups(), 1);
        run.close(nuca);
    }
}

// A user who starts the program again while it runs is not asked to close it for an update: the
// running program gets the document, and the folder is updated at a later start.
TEST(DebianPackage, ARunningProgramWaitsForItsUpdate) {
    PackageRun run;
    QProcess* first = run.start();
    ASSERT_TRUE(run.home.answering(first)) << "the program did not start";
    writeFile(run.shared(QStringLiteral("NucaBuild.txt")), "27009\n");

    const Home::Result second =
        run.home.run(run.root + QStringLiteral("/usr/bin/nuvora"), {run.own(kSample)});
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_TRUE(second.err.contains(QStringLiteral("Nuvora正在运行中")))
        << second.err.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(readFile(run.own(QStringLiteral("NucaBuild.txt"))),
              readFile(QStringLiteral(NUVORA_PACKAGE_FOLDER "/NucaBuild.txt")));
    run.close(first);

    QProcess* later = run.start();
    ASSERT_TRUE(run.home.answering(later)) << "the program did not start";
    EXPECT_EQ(readFile(run.own(QStringLiteral("NucaBuild.txt"))), "27009\n");
    run.close(later);
}

// Two starts at the same moment copy one after the other: while one holds the user's lock, the
// other waits and then finds the folder up to date.
TEST(DebianPackage, StartsAtTheSameMomentCopyOneAfterTheOther) {
    PackageRun run;
    ASSERT_TRUE(QDir().mkpath(run.home.path(QStringLiteral("data"))));
    QProcess holder;  // holds the lock until its input closes
    holder.start(QStringLiteral("flock"),
                 {run.home.path(QStringLiteral("data/Nuvora.lock")), QStringLiteral("cat")});
    ASSERT_TRUE(holder.waitForStarted());
    // flock answers nothing once it holds the lock; a second flock that does not wait says so.
    for (int i = 0; i < 100; ++i) {
        QProcess probe;
        probe.start(QStringLiteral("flock"),
                    {QStringLiteral("-n"), run.home.path(QStringLiteral("data/Nuvora.lock")),
                     QStringLiteral("true")});
        probe.waitForFinished();
        if (probe.exitCode() != 0)
            break;
        QThread::msleep(20);
    }

    QProcess* waiting = run.start();
    // Without the lock the copy makes the user's folder at once.
    for (int i = 0; i < 30 && !QFileInfo::exists(run.own(QString())); ++i) QThread::msleep(50);
    EXPECT_FALSE(QFileInfo::exists(run.own(QString())));
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished());
    ASSERT_TRUE(run.home.answering(waiting)) << "the program did not start";
    EXPECT_EQ(readFile(run.own(QStringLiteral("NucaBuild.txt"))),
              readFile(run.shared(QStringLiteral("NucaBuild.txt"))));
    run.close(waiting);
}

}  // namespace
