#pragma once

#include <QString>

// The one spelling of every folder and file the program creates. Lookups of existing files go
// through ProgramFolder::path, which ignores case, so older spellings are still found.
namespace base::names {

// Folders of the program folder.
inline const QString kWorking = QStringLiteral("Working");
inline const QString kTemp = QStringLiteral("Temp_");
inline const QString kUserFile = QStringLiteral("UserFile");
inline const QString kSdbFile = QStringLiteral("SdbFile");
inline const QString kCYLib = QStringLiteral("CYLib");
inline const QString kPrintFiles = QStringLiteral("PrintFiles");
inline const QString kUpDate = QStringLiteral("UpDate");
inline const QString kUpDateBackup = QStringLiteral("UpDate/Backup");
inline const QString kUpDateSkins = QStringLiteral("UpDate/Skins");
inline const QString kUpDateTemp = QStringLiteral("UpDate/UpTemp");

inline const QString kOptionsIni = QStringLiteral("Options.ini");

// Working mode: calculation or nutrition label. Part of every workspace file name.
enum class Mode { Calculation, Label };

inline QString modePrefix(Mode mode) {
    return mode == Mode::Calculation ? QStringLiteral("Nuca") : QStringLiteral("Yybq");
}

// Workspace n (0 ... 6 the days, 7 the summary) in Working/.
inline QString workspaceDetail(Mode mode, int n) {
    return kWorking + QLatin1Char('/') + modePrefix(mode) + QString::number(n) + QStringLiteral("_s.dat");
}
inline QString workspaceMaster(Mode mode, int n) {
    return kWorking + QLatin1Char('/') + modePrefix(mode) + QString::number(n) + QStringLiteral("_M.dat");
}
inline QString workspaceSettings(Mode mode, int n) {
    return kWorking + QLatin1Char('/') + modePrefix(mode) + QString::number(n) + QStringLiteral(".ini");
}

// The tables and settings file of a one-day document while it is written or read, in Temp_/.
inline QString documentDetail(Mode mode) {
    return kTemp + QLatin1Char('/') + modePrefix(mode) + QStringLiteral("_S.Dat");
}
inline QString documentMaster(Mode mode) {
    return kTemp + QLatin1Char('/') + modePrefix(mode) + QStringLiteral("_M.Dat");
}
inline QString documentSettings(Mode mode) {
    return kTemp + QLatin1Char('/') + modePrefix(mode) + QStringLiteral(".ini");
}

}  // namespace base::names
