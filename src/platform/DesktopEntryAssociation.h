#pragma once

#include "platform/FileAssociation.h"

#include <QString>

namespace platform {

// The file association of a freedesktop desktop: a shared-mime-info package per extension
// (mime/packages/nuvora-uca.xml) and one desktop entry (applications/nuvora-nuca.desktop) that
// lists every MIME type of the program, below the user's data folder. Nothing outside that
// folder is touched.
class DesktopEntryAssociation : public FileAssociation {
  public:
    // `dataHome`: the user's data folder ($XDG_DATA_HOME, ~/.local/share when empty).
    // `refreshCaches`: run update-mime-database and update-desktop-database after a write,
    // when they are installed, so the desktop sees the change at once.
    explicit DesktopEntryAssociation(QString dataHome = defaultDataHome(),
                                     bool refreshCaches = true);

    static QString defaultDataHome();

    // "application/x-nuvora-uca" for ".Uca".
    static QString mimeType(const QString& extension);
    // A path quoted for the Exec= line of a desktop entry.
    static QString execQuoted(const QString& path);
    QString mimePackagePath(const QString& extension) const;
    QString desktopEntryPath() const;

    bool isRegistered(const QString& extension) const override;
    bool registerExtension(const QString& extension, const QString& programFile) override;

  private:
    QString dataHome_;
    bool refreshCaches_;
};

}  // namespace platform
