#pragma once

#include <QHash>
#include <QString>

namespace installer {

// Files of the map that hold the user's work once the program has run: the dish library and
// its categories, the quick-entry lists, the recent foods, the dish names, the person profile
// and everything in UserFile/. A repeated installation keeps them; the uninstaller keeps them
// when they changed since they were installed. Targets as in the map ("CYLib/CYBaseM.dat").
bool isUserData(const QString& target);

// The settings file, which a repeated installation keeps and completes.
bool isSettingsFile(const QString& target);

// The file holding the checksums of the files as installed, beside the map.
inline constexpr const char16_t* kChecksumFile = u"Setup.sum";
inline constexpr const char16_t* kMapFile = u"Setup.log";
inline constexpr const char16_t* kSettingsFile = u"Setup.ini";

// The checksums (SHA-256, hex) of the files as installed in `folder`, by target.
QHash<QString, QString> readChecksums(const QString& folder);
inline constexpr QStringView kChecksumSection = u"Files";

}  // namespace installer
