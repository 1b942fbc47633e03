#pragma once

#include "installer/Payload.h"
#include "installer/PayloadMap.h"
#include "installer/Registration.h"
#include "installer/SetupSettings.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace base {
class Prompter;
}
namespace platform {
class Registry;
}

namespace installer {

class Journal;

struct InstallChoices {
    QString programFolder;
    bool desktopLink = true;
    bool menuEntries = true;
};

// The installed build compared with this setup's.
enum class InstalledBuild { None, Same, Older, Newer };

// Writes the program folder from the payload and registers the program. It shows no window: it
// reports its progress and label through signals, tells its errors through the prompter, and
// takes a cancel request between two files. The wizard and the quiet mode drive it.
class InstallEngine : public QObject {
    Q_OBJECT
  public:
    InstallEngine(base::Prompter& prompter, platform::Registry& registry, DesktopPlaces places,
                  QObject* parent = nullptr);
    ~InstallEngine() override;

    // Opens the payload at the end of `payloadPath` and checks its checksum before anything is
    // written; then writes the map, the settings and the licence text into a private work
    // folder (removed with the engine). False after a message when the payload is damaged.
    bool open(const QString& payloadPath);
    // The same with the files of an installed program folder as the source, listed by its
    // Setup.log. A copy of a packaged folder (one marked as updated by the package manager) is
    // marked the same and leaves the document type to the package.
    bool openFolder(const QString& folder);
    const SetupSettings& settings() const { return settings_; }
    const PayloadMap& map() const { return map_; }
    QString workFolder() const;
    // The licence text (SQXY.txt of the work folder).
    QString licenceText() const;

    // From the registry: the installed build and folder, when the folder holds the program.
    InstalledBuild installedBuild() const;
    QString installedSerial() const;

    // The installation. False when it failed or was cancelled; everything it had written and
    // registered is undone then.
    bool install(const InstallChoices& choices);

    // The program's first-start marker in the installed settings (Option/Reset = "88").
    static bool markFirstStart(const QString& programFolder);
    // The label for a file: folder + file when shorter than 46 characters, otherwise the first
    // 17 characters of the folder, "...\" and the file.
    static QString displayPath(const QString& folder, const QString& relative);

  public Q_SLOTS:
    // Stops the run before the next file; what it wrote is undone.
    void cancel();

  Q_SIGNALS:
    void progressChanged(int value);
    void labelChanged(const QString& text);

  private:
    bool openSource(std::unique_ptr<InstallSource> source, const QString& damaged);
    bool writeFiles(const QString& folder, Journal& journal, QHash<QString, QString>* checksums);
    bool registerProgram(const InstallChoices& choices, const QString& folder, Journal& journal);
    bool registerFileType(const InstallChoices& choices, const QString& folder, Journal& journal);
    bool writeText(Journal& journal, const QString& path, const QByteArray& bytes,
                   bool executable = false);
    void setProgress(int value);
    void setLabel(const QString& text);
    bool cancelled();

    base::Prompter& prompter_;
    platform::Registry& registry_;
    DesktopPlaces places_;
    std::unique_ptr<InstallSource> source_;
    bool packagedSource_ = false;
    QByteArray packagedMarker_;
    PayloadMap map_;
    SetupSettings settings_;
    QByteArray shippedOptions_;
    std::unique_ptr<QTemporaryDir> work_;
    bool cancelRequested_ = false;
};

}  // namespace installer
