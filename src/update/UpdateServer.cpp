/*
 * Builds the update server settings from the Options ini. The password is read from a separate
 * file in the user's configuration folder, and only when a user name is set.
 */
#include "update/UpdateServer.h"

#include "settings/Keys.h"
#include "settings/Options.h"

#include <QFile>
#include <QFileDevice>
#include <QStandardPaths>

namespace update {

QString passwordFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/NUCAQ/update-password");
}

std::optional<QString> readPassword(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The file is refused when any group or other permission bit is set, so only its owner may
    // have access to it.
    if (file.permissions() & others)
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first line is read, with a bounded length. Trailing CR and LF are stripped, so a
    // file with CRLF line ends also works.
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}

std::optional<UpdateServer> updateServer(const settings::Options& options,
                                         const QString& passwordFile) {
    namespace keys = settings::keys;
    const settings::Ini& ini = options.ini();
    UpdateServer server;
    server.host = ini.read(keys::kUpdateHost).trimmed();
    // Without a host there is no update server at all.
    if (server.host.isEmpty())
        return std::nullopt;
    server.port = ini.read(keys::kUpdatePort);
    // A port outside 1 to 65535 is replaced by the key's fallback.
    if (server.port <= 0 || server.port > 65535)
        server.port = keys::kUpdatePort.fallback;
    server.folder = ini.read(keys::kUpdateFolder).trimmed();
    server.user = ini.read(keys::kUpdateUser).trimmed();
    server.publicKey = ini.read(keys::kUpdatePublicKey).trimmed();
    // A missing or refused password file leaves the password empty.
    if (!server.user.isEmpty())
        server.password = readPassword(passwordFile).value_or(QString());
    return server;
}

}  // namespace update
