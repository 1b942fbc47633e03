#pragma once

#include <QString>

#include <optional>

namespace update {

// The argument the updater is started with.
inline const QString kUpdaterArgument = QStringLiteral("UpData");

// Readies the hand-over to the updater: creates UpDate/, UpDate/Skins/ and UpDate/Backup/ in the
// program folder and puts a copy of the program's updater (UpNucaq beside the program) into
// UpDate/, where it can replace the program's files. Returns the updater to start, nullopt when
// the folders or the copy cannot be made.
std::optional<QString> prepareHandOver(const QString& programRoot);

// The file that marks a program folder a system package installed, or one copied from it for a
// user: the package manager updates it, the online update stays off.
inline const QString kPackagedMarker = QStringLiteral("Packaged");
bool isPackaged(const QString& programRoot);

}  // namespace update
