/*
 * Reads and writes the installer's settings through one table of INI section, key and member, so
 * fromBytes and toBytes cover the same fields in the same way. ofThisBuild fills the fields for
 * the payload, and proposedFolder and displayVersion turn the stored text into what the installer
 * uses and shows.
 */
#include "installer/SetupSettings.h"

#include "settings/IniDocument.h"
#include "update/BuildNumber.h"

#include <QDir>

namespace installer {

namespace {

struct Field {
    const char16_t* section;
    const char16_t* key;
    QString SetupSettings::*member;
};

const Field kFields[] = {
    {u"Form", u"Caption", &SetupSettings::caption},
    {u"Form", u"Serial", &SetupSettings::serial},
    {u"Form", u"Version", &SetupSettings::version},
    {u"Form", u"SQXY", &SetupSettings::licenceTitle},
    {u"Form", u"desKtopLink", &SetupSettings::desktopLink},
    {u"SetupDir", u"DirName", &SetupSettings::dirName},
    {u"SetupDir", u"SetupPath", &SetupSettings::setupPath},
    {u"Run", u"FileName", &SetupSettings::programFile},
    {u"Run", u"RJSize", &SetupSettings::programSize},
};

}  // namespace

SetupSettings SetupSettings::fromBytes(const QByteArray& iniBytes) {
    const settings::IniDocument doc(iniBytes);
    SetupSettings s;
    // Each field is read with an empty QString as its default.
    for (const Field& f : kFields) s.*f.member = doc.readString(f.section, f.key, QString());
    return s;
}

SetupSettings SetupSettings::ofThisBuild(qint64 programBytes) {
    SetupSettings s;
    s.caption = QStringLiteral("Nuvorav2.70（标准版）");
    s.serial = update::currentVersion().build;
    s.version = QStringLiteral("2.70（标准版）");
    s.licenceTitle = QStringLiteral("用户授权协议");
    s.desktopLink = QStringLiteral("Nuvorav2.70(标准版).desktop");
    s.dirName = QStringLiteral("Nucaq27");
    s.setupPath = QStringLiteral("~/.local/share/Nucaq27/");
    s.programFile = QStringLiteral("nuca");
    // Rounds up to whole MB: adding 2^20 - 1 before the shift by 20 makes 1 byte give 1 and
    // 1048577 bytes give 2, while 0 gives 0.
    s.programSize = QString::number((programBytes + (1 << 20) - 1) >> 20);
    return s;
}

QByteArray SetupSettings::toBytes() const {
    settings::IniDocument doc;
    for (const Field& f : kFields) doc.writeString(f.section, f.key, this->*f.member);
    return doc.bytes();
}

QString SetupSettings::proposedFolder() const {
    QString path = setupPath;
    // Only a lone "~" or a leading "~/" is expanded, so "~/a" becomes the home path plus "/a",
    // while "~user/a" stays as written.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    return path;
}

QString displayVersion(const QString& serial) {
    if (serial.size() < 4)
        return serial;
    return serial.left(1) + QLatin1Char('.') + serial.mid(1, 2) + QLatin1Char('.') + serial.mid(3);
}

}  // namespace installer
