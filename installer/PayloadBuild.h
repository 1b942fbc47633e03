#pragma once

#include "installer/PayloadMap.h"

#include <QString>

namespace installer {

// The map of a staged program folder: the program, the uninstaller, the settings and the
// installer's texts first under their fixed names, then every other file in path order under a
// name made from its first folder and a number. `extraFolder` holds the installer's own files
// (uninstaller, texts); where both folders hold a path, the extra folder's file is taken.
// Working folders of a program that ran there (Working/, Temp_/, UpDate/) are left out.
PayloadMap mapOfFolders(const QString& programFolder, const QString& extraFolder);

// Writes Setup.ini and Setup.log into `extraFolder` and the payload of both folders to
// `output`, after `head` (the setup program; empty for a payload file of its own).
bool buildPayload(const QString& programFolder, const QString& extraFolder, const QString& head,
                  const QString& output, QString* error);

// Copies every file of the map that buildPayload wrote into `extraFolder` to `output` (emptied
// first), as an installation would lay it out, with the permissions of the staged files: the
// read-only program folder of a system package.
bool stageFolder(const QString& programFolder, const QString& extraFolder, const QString& output,
                 QString* error);

}  // namespace installer
