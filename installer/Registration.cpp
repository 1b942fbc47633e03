/*
 * Builds the registry values and desktop entries that an installation writes.
 * DesktopPlaces::ofUser finds where the entries go. uninstallEntry and programKeys give the values
 * for an installed folder. programSubkeys derives the subkeys to remove from programKeys, so
 * removal follows what installation writes. The *Entry functions produce desktop entry text for
 * the program link, the uninstaller and the licence.
 */
#include "installer/Registration.h"

#include "platform/DesktopEntryAssociation.h"
#include "settings/Keys.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace installer {

namespace {

const QString kUninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Nuvora");
// The per-user part of the classes root.
const QString kClasses = QStringLiteral("Software\\Classes\\");
const QString kFileType = QStringLiteral("Software\\NUCAQ");

// The value name taken from the settings keys for each key's default value.
QString defaultValue() {
    return settings::keys::kRegistryDefaultValue.toString();
}

QString shellKey(QStringView sub) {
    return settings::keys::kShellKey.toString() + QLatin1Char('\\') + sub.toString();
}

// Writes the Path line only when a folder is given, and returns the text as UTF-8.
QByteArray entry(const QString& name, const QString& exec, const QString& folder) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name +
                   QStringLiteral("\nExec=") + exec + QStringLiteral("\n");
    if (!folder.isEmpty())
        text += QStringLiteral("Path=") + folder + QStringLiteral("\n");
    text += QStringLiteral("Terminal=false\nCategories=Office;Education;\n");
    return text.toUtf8();
}

}  // namespace

// Asks xdg-user-dir for DESKTOP and waits at most 5 seconds, using the answer only on exit code 0.
// Otherwise, and when the answer is the home folder, ~/Desktop is used.
DesktopPlaces DesktopPlaces::ofUser() {
    DesktopPlaces p;
    p.dataHome = platform::DesktopEntryAssociation::defaultDataHome();
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-user-dir"));
    if (!tool.isEmpty()) {
        QProcess process;
        process.start(tool, {QStringLiteral("DESKTOP")});
        if (process.waitForFinished(5000) && process.exitCode() == 0)
            p.desktopFolder = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }
    // xdg-user-dir answers the home folder itself when no desktop folder is configured.
    if (p.desktopFolder.isEmpty() || QDir(p.desktopFolder) == QDir::home())
        p.desktopFolder = QDir::homePath() + QStringLiteral("/Desktop");
    return p;
}

// All values go under one uninstall key. The uninstall string is the uninstaller's full path
// inside `folder`.
QList<RegistryValue> uninstallEntry(const SetupSettings& settings, const QString& folder) {
    return {
        {kUninstallKey, QStringLiteral("displayname"), QStringLiteral("Nuvora")},
        {kUninstallKey, QStringLiteral("Publisher"), QString::fromUtf16(kPublisher)},
        {kUninstallKey, QStringLiteral("DisplayVersion"), displayVersion(settings.serial)},
        {kUninstallKey, QStringLiteral("URLInfoAbout"), QString::fromUtf16(kPublisherUrl)},
        {kUninstallKey, QStringLiteral("uninstallstring"),
         folder + QLatin1Char('/') + QString::fromUtf16(kUninstallProgram)},
    };
}

// ".Uca" points to the file-type key, whose icon is the program followed by ",0" and whose open
// command is the program followed by " %1". The program path value keeps a trailing "/".
QList<RegistryValue> programKeys(const SetupSettings& settings, const QString& folder) {
    const QString program = folder + QLatin1Char('/') + settings.programFile;
    return {
        {kClasses + QStringLiteral(".Uca"), defaultValue(), kFileType},
        {kClasses + kFileType, defaultValue(), settings.caption},
        {kClasses + kFileType + QStringLiteral("\\DefaultIcon"), defaultValue(),
         program + QStringLiteral(",0")},
        {kClasses + kFileType + QStringLiteral("\\Shell\\Open"), defaultValue(),
         QStringLiteral("&Open")},
        {kClasses + kFileType + QStringLiteral("\\Shell\\Open\\Command"), defaultValue(),
         program + QStringLiteral(" %1")},
        {shellKey(settings::keys::kProgramPathKey), settings::keys::kProgramPathValue.toString(),
         folder + QLatin1Char('/')},
        {shellKey(u"Serial"), QStringLiteral("Serial"), settings.serial},
        {shellKey(u"Version"), QStringLiteral("Version"), settings.version},
    };
}

// Only the subkeys are used, so empty settings and an empty folder are enough. Duplicates such as
// the repeated file-type key are listed once, and the shell key itself comes after its subkeys.
QStringList programSubkeys() {
    QStringList keys = {kUninstallKey};
    for (const RegistryValue& v : programKeys(SetupSettings(), QString()))
        if (!keys.contains(v.subkey))
            keys << v.subkey;
    keys << shellKey(settings::keys::kRecentCalculation) << shellKey(settings::keys::kRecentLabel)
         << shellKey(settings::keys::kNewestBuildKey) << settings::keys::kShellKey.toString();
    return keys;
}

QString desktopLinkPath(const DesktopPlaces& places, const SetupSettings& settings) {
    return places.desktopFolder + QLatin1Char('/') + settings.desktopLink;
}

QString uninstallerEntryPath(const DesktopPlaces& places) {
    return places.dataHome + QStringLiteral("/applications/nuvora-uninstall.desktop");
}

QString licenceEntryPath(const DesktopPlaces& places) {
    return places.dataHome + QStringLiteral("/applications/nuvora-licence.desktop");
}

// The program path is quoted for Exec, and " %f" lets a file be passed to it.
QByteArray desktopLinkEntry(const SetupSettings& settings, const QString& folder) {
    const QString program = folder + QLatin1Char('/') + settings.programFile;
    return entry(settings.caption,
                 platform::DesktopEntryAssociation::execQuoted(program) + QStringLiteral(" %f"),
                 folder);
}

// The entry's name is the caption with a fixed word put before it.
QByteArray uninstallerEntry(const SetupSettings& settings, const QString& folder) {
    return entry(QStringLiteral("卸载") + settings.caption,
                 platform::DesktopEntryAssociation::execQuoted(
                     folder + QLatin1Char('/') + QString::fromUtf16(kUninstallProgram)),
                 folder);
}

// The licence file is opened with xdg-open.
QByteArray licenceEntry(const SetupSettings& settings, const QString& folder) {
    return entry(settings.licenceTitle,
                 QStringLiteral("xdg-open ") +
                     platform::DesktopEntryAssociation::execQuoted(
                         folder + QLatin1Char('/') + QString::fromUtf16(kLicenceFile)),
                 folder);
}

}  // namespace installer
