#pragma once

#include "installer/SetupSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What an installation registers outside its program folder, named once for the installer
// and the uninstaller: the registry values and the desktop's entries.
namespace installer {

// Where the desktop's entries go.
struct DesktopPlaces {
    QString dataHome;       // the user's data folder: applications/, mime/
    QString desktopFolder;  // the user's desktop folder
    // Run update-mime-database and update-desktop-database after a change, when installed.
    bool refreshCaches = true;

    // $XDG_DATA_HOME (or ~/.local/share) and `xdg-user-dir DESKTOP` (or ~/Desktop).
    static DesktopPlaces ofUser();
};

struct RegistryValue {
    QString subkey;
    QString name;
    QString data;
};

// The uninstall entry (written first) and then the document type and the program keys.
// `folder` without a final "/".
QList<RegistryValue> uninstallEntry(const SetupSettings& settings, const QString& folder);
QList<RegistryValue> programKeys(const SetupSettings& settings, const QString& folder);

// The registry keys whose every value the uninstaller removes (also what the program wrote
// itself: recent documents, the newest build found).
QStringList programSubkeys();

// The publisher written to the uninstall entry.
inline constexpr const char16_t* kPublisher = u"Nuvora 开发组";
inline constexpr const char16_t* kPublisherUrl = u"https://nuvora.example.org/";
inline constexpr const char16_t* kUninstallProgram = u"Uninstall";
inline constexpr const char16_t* kLicenceFile = u"用户授权协议.txt";

QString desktopLinkPath(const DesktopPlaces& places, const SetupSettings& settings);
QString uninstallerEntryPath(const DesktopPlaces& places);
QString licenceEntryPath(const DesktopPlaces& places);

QByteArray desktopLinkEntry(const SetupSettings& settings, const QString& folder);
QByteArray uninstallerEntry(const SetupSettings& settings, const QString& folder);
QByteArray licenceEntry(const SetupSettings& settings, const QString& folder);

}  // namespace installer
