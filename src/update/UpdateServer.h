#pragma once

#include <QString>

#include <optional>

namespace settings {
class Options;
}

namespace update {

// Where the update check looks: an FTP folder holding one text file per published build.
struct UpdateServer {
    QString host;
    int port = 21;
    QString folder;
    QString user;      // empty: anonymous
    QString password;  // from the password file only; never shown or logged
    QString publicKey;
};

// The per-user file that may hold the server password (its first line): outside the program
// folder, in the user's configuration folder.
QString passwordFilePath();

// The password in `path`; nullopt when the file is missing, unreadable, or readable by anyone
// but its owner (mode 0600 or stricter is required).
std::optional<QString> readPassword(const QString& path);

// The server of Options.ini's `UpdateServer` section, with the password of `passwordFile`;
// nullopt when no host is set: then there is no check.
std::optional<UpdateServer> updateServer(const settings::Options& options,
                                         const QString& passwordFile = passwordFilePath());

}  // namespace update
