#pragma once

#include "installer/InstallEngine.h"
#include "installer/Registration.h"

#include "platform/IniFileRegistry.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace test {

// A small staged program folder and the installer's own files, packed into a payload file;
// a target folder, a registry file and desktop folders of the test's own.
class InstallFixture {
    QTemporaryDir dir_;

  public:
    InstallFixture();

    // The staged files (relative path -> content) the payload carries besides the installer's
    // own; change them and call pack() again for a newer payload.
    QMap<QString, QByteArray> staged;
    // Writes the staged folder and packs it; returns the payload file.
    QString pack(const QString& name = QStringLiteral("payload.bin"));

    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    // The program folder the tests install into (a blank and Chinese in its name).
    QString target() const { return path(QStringLiteral("用户 程序/Nucaq27")); }
    QString installed(const QString& relative) const {
        return target() + QLatin1Char('/') + relative;
    }
    // What a file of the payload holds: the staged content or the installer's own file.
    QByteArray packed(const QString& relative) const;
    QStringList mapTargets() const;

    QByteArray read(const QString& path) const;
    void write(const QString& path, const QByteArray& bytes) const;

    // Every file below a folder (relative paths), for "nothing changed" checks.
    static QStringList filesBelow(const QString& folder);

    installer::DesktopPlaces places;
    platform::IniFileRegistry registry;
};

}  // namespace test
