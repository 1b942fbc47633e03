/*
 * Turns a program folder and an extra folder into an installation payload, a map of its files, or
 * a staged copy. filesOf merges both trees into relative path and file pairs, with the extra
 * folder winning. mapOfFolders turns that into map lines: fixed entries first, then every other
 * file with a generated resource name. buildPayload writes Setup.ini and Setup.log into the extra
 * folder before scanning again, so both are packed with writePayload. stageFolder relies on the
 * Setup.log that buildPayload left in the extra folder.
 */
#include "installer/PayloadBuild.h"

#include "installer/Payload.h"
#include "installer/SetupSettings.h"
#include "installer/UserData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSaveFile>

namespace installer {

namespace {

// One fixed file: its path below the program folder, its resource name and its type.
struct Fixed {
    const char16_t* target;
    const char16_t* resource;
    const char16_t* type;
};

// The files every installation has, in the order they are written.
const Fixed kFixed[] = {
    {u"nuca", u"FileExe", u"exename"},        {u"Uninstall", u"uninstall", u"exename"},
    {u"Options.ini", u"FileIni", u"ininame"}, {u"History.txt", u"FileTxt1", u"txtname"},
    {u"Readme.txt", u"FileTxt2", u"txtname"}, {u"用户授权协议.txt", u"FileTxt4", u"txtname"},
    {u"Setup.log", u"FileTxt5", u"txtname"},  {u"Setup.ini", u"FileTxt6", u"txtname"},
};

// Only paths below a first-level folder named Working, Temp_ or UpDate (in any case) are dropped.
// A top-level file named "Working" has no slash and is kept.
bool isLeftOut(const QString& relative) {
    const QString first = relative.section(QLatin1Char('/'), 0, 0);
    return relative.contains(QLatin1Char('/')) &&
           (first.compare(QLatin1String("Working"), Qt::CaseInsensitive) == 0 ||
            first.compare(QLatin1String("Temp_"), Qt::CaseInsensitive) == 0 ||
            first.compare(QLatin1String("UpDate"), Qt::CaseInsensitive) == 0);
}

// Relative path -> file, the extra folder's files winning.
QMap<QString, QString> filesOf(const QString& programFolder, const QString& extraFolder) {
    // Empty roots are skipped. The extra folder is scanned second, so its insert replaces the
    // program folder's entry for the same relative path.
    QMap<QString, QString> files;
    for (const QString& root : {programFolder, extraFolder}) {
        if (root.isEmpty())
            continue;
        const QDir dir(root);
        QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = dir.relativeFilePath(path);
            if (!isLeftOut(relative))
                files.insert(relative, path);
        }
    }
    return files;
}

// Examples: "nuca" with no suffix and executable gives exename, "CYLib/a.DAT" gives DBname, and
// "logo.png" gives name.
QString typeOf(const QString& relative, const QString& path) {
    const QString suffix = QFileInfo(relative).suffix().toLower();
    if (suffix.isEmpty() && QFileInfo(path).isExecutable())
        return QStringLiteral("exename");
    if (suffix == QLatin1String("dat") || suffix == QLatin1String("idx") ||
        suffix == QLatin1String("blb"))
        return QStringLiteral("DBname");
    if (suffix == QLatin1String("txt"))
        return QStringLiteral("txtname");
    if (suffix == QLatin1String("ini"))
        return QStringLiteral("ininame");
    return QStringLiteral("name");
}

// Top-level files get "File". Otherwise the ASCII letters and digits of the first folder are used,
// so "My Lib-2/x" gives "MyLib2"; if nothing is left, the result is "File".
QString prefixOf(const QString& relative) {
    if (!relative.contains(QLatin1Char('/')))
        return QStringLiteral("File");
    QString prefix;
    for (const QChar c : relative.section(QLatin1Char('/'), 0, 0))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            prefix += c;
    return prefix.isEmpty() ? QStringLiteral("File") : prefix;
}

// QSaveFile replaces an existing file only after a complete write.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace

PayloadMap mapOfFolders(const QString& programFolder, const QString& extraFolder) {
    QMap<QString, QString> files = filesOf(programFolder, extraFolder);
    QList<MapLine> lines;
    // Fixed lines are added whether or not the file exists. They are removed from the scan so that
    // they are not listed a second time.
    for (const Fixed& f : kFixed) {
        const QString target = QString::fromUtf16(f.target);
        files.remove(target);
        lines.append({QString::fromUtf16(f.resource), QString::fromUtf16(f.type), target});
    }
    // One counter per prefix, in path order: "CYLib/a.dat" and "CYLib/b.dat" become CYLib1 and
    // CYLib2.
    QHash<QString, int> counters;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString prefix = prefixOf(it.key());
        lines.append(
            {prefix + QString::number(++counters[prefix]), typeOf(it.key(), it.value()), it.key()});
    }
    return PayloadMap(lines);
}

bool buildPayload(const QString& programFolder, const QString& extraFolder, const QString& head,
                  const QString& output, QString* error) {
    // Sums the files as they are before Setup.ini and Setup.log are rewritten; that total goes
    // into the settings.
    qint64 bytes = 0;
    for (const QString& path : filesOf(programFolder, extraFolder)) bytes += QFileInfo(path).size();
    const SetupSettings settings = SetupSettings::ofThisBuild(bytes);
    // Setup.ini is written into the extra folder so the scan below finds it as a target of the
    // fixed list.
    if (!writeFile(extraFolder + QLatin1Char('/') + QString::fromUtf16(kSettingsFile),
                   settings.toBytes())) {
        *error = QStringLiteral("cannot write Setup.ini into ") + extraFolder;
        return false;
    }
    // The map lists itself, so it is written once with every line, then read back as it is.
    QFile::remove(extraFolder + QLatin1Char('/') + QString::fromUtf16(kMapFile));
    const PayloadMap map = mapOfFolders(programFolder, extraFolder);
    if (!writeFile(extraFolder + QLatin1Char('/') + QString::fromUtf16(kMapFile), map.bytes())) {
        *error = QStringLiteral("cannot write Setup.log into ") + extraFolder;
        return false;
    }
    // The scan is repeated after both files are written, so their paths are found. Any map target
    // with no file on disk, such as a missing Readme.txt, stops the build.
    const QMap<QString, QString> files = filesOf(programFolder, extraFolder);
    QList<PayloadSource> sources;
    for (const MapLine& line : map.lines()) {
        if (!files.contains(line.target)) {
            *error = QStringLiteral("missing from the program folder: ") + line.target;
            return false;
        }
        // Sources follow map order, so the fixed members come first in the archive.
        sources.append({files.value(line.target), line.resource});
    }
    return writePayload(head, sources, output, error);
}

bool stageFolder(const QString& programFolder, const QString& extraFolder, const QString& output,
                 QString* error) {
    // A missing Setup.log and an unparsable one give the same error.
    QFile mapFile(extraFolder + QLatin1Char('/') + QString::fromUtf16(kMapFile));
    const std::optional<PayloadMap> map =
        mapFile.open(QIODevice::ReadOnly) ? PayloadMap::parse(mapFile.readAll()) : std::nullopt;
    if (!map) {
        *error = QStringLiteral("no readable Setup.log in ") + extraFolder;
        return false;
    }
    // QFile::copy does not overwrite, so the folder is emptied first; a file left behind makes
    // staging fail.
    QDir(output).removeRecursively();
    const QMap<QString, QString> files = filesOf(programFolder, extraFolder);
    for (const MapLine& line : map->lines()) {
        const QString from = files.value(line.target);
        const QString to = output + QLatin1Char('/') + line.target;
        // `from` is empty when a map target has no file in either folder. Each copy takes its
        // source's permissions.
        if (from.isEmpty() || !QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to) ||
            !QFile::setPermissions(to, QFile::permissions(from))) {
            *error = QStringLiteral("cannot stage ") + line.target;
            return false;
        }
    }
    return true;
}

}  // namespace installer
