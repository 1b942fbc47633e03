/*
 * Uninstalls from the map in the program folder: open loads the map and settings, confirm asks
 * once, and uninstall deletes each mapped file, prunes emptied folders deepest first, then removes
 * the desktop entries and registry values and reports. User data and the settings file are
 * compared by SHA-256 with the checksums recorded at install, and kept when they differ or have
 * none. The kept lists are cleared at the start of each uninstall.
 */
#include "installer/Uninstaller.h"

#include "installer/Messages.h"
#include "installer/UserData.h"

#include "base/Prompter.h"
#include "platform/DesktopEntryAssociation.h"
#include "platform/Registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace installer {

namespace {

namespace msg = messages;

// Returns nullopt when the file cannot be opened, as distinct from an empty file.
std::optional<QByteArray> readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QString checksumOf(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty string, which differs from any recorded checksum, so the
    // file is kept.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return QString::fromLatin1(hash.result().toHex());
}

// Folders the program makes for itself while it runs; removed when it left them empty.
const QStringList kRunFolders = {
    QStringLiteral("Temp_"),         QStringLiteral("Working"),
    QStringLiteral("UpDate/Backup"), QStringLiteral("UpDate/Skins"),
    QStringLiteral("UpDate/UpTemp"), QStringLiteral("UpDate"),
};

}  // namespace

Uninstaller::Uninstaller(base::Prompter& prompter, platform::Registry& registry,
                         DesktopPlaces places)
    : prompter_(prompter), registry_(registry), places_(std::move(places)) {}

bool Uninstaller::open(const QString& programFolder) {
    // One absolute, cleaned spelling, so the joined paths and the final rmdir of the folder agree.
    folder_ = QDir(QDir::cleanPath(programFolder)).absolutePath();
    const auto mapBytes = readAll(folder_ + QLatin1Char('/') + QString::fromUtf16(kMapFile));
    const auto map = mapBytes ? PayloadMap::parse(*mapBytes) : std::nullopt;
    if (!map || map->lines().isEmpty()) {
        prompter_.error(msg::kNothingInstalled.toString().arg(folder_),
                        msg::kUninstallTitle.toString());
        return false;
    }
    map_ = *map;
    settings_ = SetupSettings::fromBytes(
        readAll(folder_ + QLatin1Char('/') + QString::fromUtf16(kSettingsFile))
            .value_or(QByteArray()));
    return true;
}

bool Uninstaller::confirm() {
    return prompter_.ask(base::Prompter::Icon::Question, msg::kUninstallTitle.toString(),
                         msg::kUninstallQuestion.toString().arg(settings_.caption),
                         base::Prompter::Yes | base::Prompter::No,
                         base::Prompter::No) == base::Prompter::Yes;
}

bool Uninstaller::uninstall() {
    keptFiles_.clear();
    keptFolders_.clear();
    const QHash<QString, QString> installed = readChecksums(folder_);
    QStringList failed;
    QSet<QString> folders;
    for (const MapLine& line : map_.lines()) {
        // Collects each target's ancestor folders: "a/b/c.dat" adds "a/b", then "a", and stops at
        // the "." that QFileInfo gives past the top.
        for (QString sub = QFileInfo(line.target).path(); sub != QLatin1String(".");
             sub = QFileInfo(sub).path())
            folders.insert(sub);
        const QString path = folder_ + QLatin1Char('/') + line.target;
        if (!QFileInfo::exists(path))
            continue;
        // The user's data and settings stay when they differ from what was installed.
        if (isUserData(line.target) || isSettingsFile(line.target)) {
            const QString sum = installed.value(line.target);
            // A missing checksum counts as changed, so such a file stays.
            if (sum.isEmpty() || sum != checksumOf(path)) {
                keptFiles_ << line.target;
                continue;
            }
        }
        if (!QFile::remove(path))
            failed << line.target;
    }
    QFile::remove(folder_ + QLatin1Char('/') + QString::fromUtf16(kChecksumFile));

    // rmdir removes only empty folders; UpDate comes after its subfolders in the list so it can go
    // once they are gone.
    for (const QString& run : kRunFolders) QDir(folder_).rmdir(run);
    QStringList byDepth(folders.cbegin(), folders.cend());
    // More slashes first, then by name, so "a/b" is tried before "a" and a parent is only tried
    // after its children.
    std::sort(byDepth.begin(), byDepth.end(), [](const QString& a, const QString& b) {
        const auto da = a.count(QLatin1Char('/')), db = b.count(QLatin1Char('/'));
        return da != db ? da > db : a < b;
    });
    for (const QString& sub : byDepth) {
        // Reported only when rmdir failed and the folder still exists, so folders that are absent
        // are not listed.
        if (!QDir(folder_).rmdir(sub) && QFileInfo(folder_ + QLatin1Char('/') + sub).isDir())
            keptFolders_ << sub;
    }
    if (!QDir().rmdir(folder_) && QFileInfo(folder_).isDir())
        keptFolders_ << folder_;

    // Desktop entries and registry values are removed even when some files could not be deleted.
    removeDesktopEntries();
    removeRegistryValues();

    if (!failed.isEmpty())
        prompter_.error(msg::kUninstallFailed.toString() + QStringLiteral("\r\r") +
                            failed.join(QLatin1Char('\r')),
                        msg::kUninstallTitle.toString());
    QString report;
    if (!keptFiles_.isEmpty())
        report += msg::kChangedFilesKept.toString() + QLatin1Char('\r') +
                  keptFiles_.join(QLatin1Char('\r'));
    if (!keptFolders_.isEmpty()) {
        if (!report.isEmpty())
            report += QStringLiteral("\r\r");
        report +=
            msg::kFoldersKept.toString() + QLatin1Char('\r') + keptFolders_.join(QLatin1Char('\r'));
    }
    // The final message with the kept lists appears only when nothing failed.
    if (failed.isEmpty()) {
        const QString done = msg::kUninstalled.toString().arg(settings_.caption);
        prompter_.inform(report.isEmpty() ? done : done + QStringLiteral("\r\r") + report,
                         msg::kUninstallTitle.toString());
    }
    return failed.isEmpty();
}

void Uninstaller::removeDesktopEntries() {
    if (!settings_.desktopLink.isEmpty())
        QFile::remove(desktopLinkPath(places_, settings_));
    QFile::remove(uninstallerEntryPath(places_));
    QFile::remove(licenceEntryPath(places_));
    // Used only for the paths of the program's desktop entry and of the MIME packages of the two
    // extensions under dataHome.
    const platform::DesktopEntryAssociation association(places_.dataHome, false);
    QFile::remove(association.desktopEntryPath());
    for (const QString& extension : {QStringLiteral(".Uca"), QStringLiteral(".Ybq")})
        QFile::remove(association.mimePackagePath(extension));
    // Only the MIME database is refreshed, and only when its tool is found on the PATH.
    if (places_.refreshCaches) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (!tool.isEmpty())
            QProcess::execute(tool, {places_.dataHome + QStringLiteral("/mime")});
    }
}

void Uninstaller::removeRegistryValues() {
    // Every value under each subkey is deleted, including those the program wrote itself.
    for (const QString& subkey : programSubkeys()) {
        for (const QString& name : registry_.valueNames(subkey))
            registry_.deleteValue(subkey, name);
    }
}

}  // namespace installer
