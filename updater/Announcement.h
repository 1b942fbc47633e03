#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The announcement of a published build: a text file in the update folder of the server, named
// with the build number between its first and second underscore ("nuca_27010_20270115.txt"),
// holding the lines
//     package=FILE        the package's file name in the same folder
//     size=BYTES
//     sha256=HEX          of the package
//     signature=HEX       Ed25519, of the other lines
// The signed text is the other lines in file order, each ended by LF (a CR before the LF is not
// part of it), so that the file may be written with either line end.
namespace updater {

struct Announcement {
    QString package;
    qint64 size = 0;
    QByteArray sha256;     // 32 bytes
    QByteArray signature;  // 64 bytes
    QByteArray signedText;
};

struct ParsedAnnouncement {
    std::optional<Announcement> announcement;
    QString problem;  // set when there is no announcement
};

// Reads an announcement; unknown keys are refused, blank lines skipped. The package name must be
// a bare file name (no folder, not "." or "..").
ParsedAnnouncement parseAnnouncement(const QByteArray& text);

// The 32-byte public key of its 64 hexadecimal digits; nullopt for anything else.
std::optional<QByteArray> publicKeyFromHex(const QString& hex);

// Whether the announcement's signature was made with the secret key of `publicKey`.
bool signatureValid(const Announcement& announcement, const QByteArray& publicKey);

}  // namespace updater
