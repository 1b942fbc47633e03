/*
 * Builds a throwaway install setup for the installer tests, all inside one temporary folder. The
 * constructor points the registry file and the desktop places below that folder and fills `staged`
 * with a small default program folder. `pack()` writes `staged` to `staged/program` and the
 * installer's own files to `staged/extra`, then packs both into a payload file. `packed()` and
 * `mapTargets()` read back what went into that payload, including the `Setup.log` map read from
 * `staged/extra`. `read()`, `write()` and `filesBelow()` are the file helpers the tests use for
 * checks.
 */
#include "InstallFixture.h"

#include "installer/PayloadBuild.h"
#include "installer/PayloadMap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace test {

// The "XXXXXX" of the template is replaced with a unique name. The registry's initialiser can
// already use `dir_` because `dir_` is declared first in the class, and members are built in
// declaration order.
InstallFixture::InstallFixture()
    : dir_(QDir::tempPath() + QStringLiteral("/nucaq-install-XXXXXX")),
      registry(dir_.filePath(QStringLiteral("config/NUCAQ/NUCAQ.ini"))) {
    places.dataHome = dir_.filePath(QStringLiteral("data"));
    places.desktopFolder = dir_.filePath(QStringLiteral("home/桌面"));
    places.refreshCaches = false;
    // The default payload content: two program files, settings with CRLF lines, standard data, one
    // sample menu and one guide page. Tests may edit this map and call `pack()` again.
    staged = {
        {QStringLiteral("nuca"), QByteArrayLiteral("program 1")},
        {QStringLiteral("nuca-cli"), QByteArrayLiteral("command line 1")},
        {QStringLiteral("Options.ini"),
         QByteArrayLiteral("[NucaOption]\r\nPage=0\r\nWorks=10\r\n[Windows]\r\nTop=87\r\n")},
        {QStringLiteral("CYLib/CYBaseM.dat"), QByteArrayLiteral("shipped dishes")},
        {QStringLiteral("CYLib/CyLBID.lbs"), QByteArrayLiteral("热菜\r\n凉菜\r\n")},
        {QStringLiteral("SdbFile/QLr1.txt"), QByteArrayLiteral("米饭\r\n")},
        {QStringLiteral("SdbFile/ListCx.dat"), QByteArrayLiteral("search list")},
        {QStringLiteral("SdbFile/RyNT18.dat"), QByteArrayLiteral("reference intakes")},
        {QStringLiteral("UserFile/食谱范例/减肥食谱/减肥食谱[1700千卡](女).Uca"),
         QByteArrayLiteral("sample menu")},
        {QStringLiteral("XsznText/Sszn01.html"), QByteArrayLiteral("<p>guide</p>")},
    };
}

QString InstallFixture::pack(const QString& name) {
    const QString program = path(QStringLiteral("staged/program"));
    const QString extra = path(QStringLiteral("staged/extra"));
    // The old staged tree is cleared first, so a file dropped from `staged` since the last
    // `pack()` does not linger on disk and reach the new payload.
    QDir(path(QStringLiteral("staged"))).removeRecursively();
    for (auto it = staged.cbegin(); it != staged.cend(); ++it)
        write(program + QLatin1Char('/') + it.key(), it.value());
    // The installer's own files go into the extra folder, apart from the program folder built from
    // `staged`.
    write(extra + QStringLiteral("/Uninstall"), QByteArrayLiteral("uninstaller"));
    write(extra + QStringLiteral("/History.txt"), QByteArrayLiteral("history"));
    write(extra + QStringLiteral("/Readme.txt"), QByteArrayLiteral("readme"));
    write(extra + QStringLiteral("/用户授权协议.txt"), QByteArray("授权协议"));
    const QString output = path(name);
    QString error;
    // `EXPECT` rather than `ASSERT`, so the output path is still returned when the build fails,
    // and the build's error text is printed with the failure.
    EXPECT_TRUE(installer::buildPayload(program, extra, QString(), output, &error))
        << error.toStdString();
    return output;
}

// The extra folder is checked first, so a name present in both folders resolves to the installer's
// own file.
QByteArray InstallFixture::packed(const QString& relative) const {
    const QString extra = path(QStringLiteral("staged/extra/") + relative);
    return QFileInfo::exists(extra) ? read(extra)
                                    : read(path(QStringLiteral("staged/program/") + relative));
}

QStringList InstallFixture::mapTargets() const {
    // If `Setup.log` is missing or does not parse, `parse` yields nothing and the result is an
    // empty list.
    const auto map =
        installer::PayloadMap::parse(read(path(QStringLiteral("staged/extra/Setup.log"))));
    QStringList targets;
    if (map)
        for (const installer::MapLine& line : map->lines()) targets << line.target;
    return targets;
}

QByteArray InstallFixture::read(const QString& path) const {
    QFile f(path);
    // An unreadable or missing file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void InstallFixture::write(const QString& path, const QByteArray& bytes) const {
    // Parent folders are created first, so nested relative paths such as `CYLib/...` can be
    // written directly.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // `ASSERT_TRUE` here returns only from `write()`, not from the calling test; the test carries
    // on after the failure is recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QStringList InstallFixture::filesBelow(const QString& folder) {
    QStringList files;
    const QDir dir(folder);
    // Only files are listed, hidden ones included, through all subfolders. Folders themselves
    // never appear, so an empty folder left behind is not seen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << dir.relativeFilePath(it.next());
    // Sorted, so two listings of the same tree compare equal whatever order the iterator walks in.
    files.sort();
    return files;
}

}  // namespace test
