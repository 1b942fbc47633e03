#pragma once

#include "store/Result.h"

#include <QString>

// The data files of a program folder, staged from data/ by the default build.
namespace datatool {

// Converts a UTF-8 text file of data/ into the program's form: GBK with CR LF line ends.
// Refuses text with characters that have no GBK form.
store::Status writeGbkText(const QString& source, const QString& target);

// Creates the folders an installation starts with (UserFile, SdbFile, CYLib, PrintFiles),
// writes Options.ini, the quick-entry lists and the tables of SdbFile/. What a user made in the
// folder (documents, dish libraries, settings files of workspaces) is not touched.
store::Status stageProgramFolder(const QString& dataDir, const QString& programDir);

}  // namespace datatool
