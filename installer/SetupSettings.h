#pragma once

#include <QByteArray>
#include <QString>

namespace installer {

// The installer's settings (Setup.ini): product caption, build number, folder proposal and the
// program file. Read once from the payload; nothing else writes them.
struct SetupSettings {
    QString caption;       // Form/Caption
    QString serial;        // Form/Serial: the build number of this setup ("27008")
    QString version;       // Form/Version: the version text kept in the registry
    QString licenceTitle;  // Form/SQXY
    QString desktopLink;   // Form/desKtopLink: the file name of the desktop link
    QString dirName;       // SetupDir/DirName
    QString setupPath;     // SetupDir/SetupPath: the proposed program folder, "~/" for the home
    QString programFile;   // Run/FileName
    QString programSize;   // Run/RJSize, MB

    static SetupSettings fromBytes(const QByteArray& iniBytes);
    // The settings of this build, for the payload.
    static SetupSettings ofThisBuild(qint64 programBytes);
    QByteArray toBytes() const;

    // SetupPath with "~" expanded.
    QString proposedFolder() const;
};

// "27008" gives "2.70.08": the first digit, a point, digits 2 and 3, a point, the rest.
QString displayVersion(const QString& serial);

}  // namespace installer
