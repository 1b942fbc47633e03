#pragma once

#include "installer/PayloadMap.h"
#include "installer/Registration.h"
#include "installer/SetupSettings.h"

#include <QString>
#include <QStringList>

namespace base {
class Prompter;
}
namespace platform {
class Registry;
}

namespace installer {

// Removes an installation: exactly the files of its map (Setup.log) that the user has not
// changed, the folders they leave empty, the desktop's entries and the registry values.
class Uninstaller {
  public:
    Uninstaller(base::Prompter& prompter, platform::Registry& registry, DesktopPlaces places);

    // Reads Setup.log and Setup.ini of `programFolder`; false after a message when there is no
    // installation there.
    bool open(const QString& programFolder);
    const SetupSettings& settings() const { return settings_; }
    // The one question before anything is removed.
    bool confirm();
    // False when a file could not be deleted (after the message); the rest is removed anyway.
    bool uninstall();

    // Files kept because the user changed them, folders kept because they still hold files
    // (program folder paths).
    const QStringList& keptFiles() const { return keptFiles_; }
    const QStringList& keptFolders() const { return keptFolders_; }

  private:
    void removeDesktopEntries();
    void removeRegistryValues();

    base::Prompter& prompter_;
    platform::Registry& registry_;
    DesktopPlaces places_;
    QString folder_;
    PayloadMap map_;
    SetupSettings settings_;
    QStringList keptFiles_;
    QStringList keptFolders_;
};

}  // namespace installer
