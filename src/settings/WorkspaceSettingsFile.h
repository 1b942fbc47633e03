#pragma once

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "settings/ProfileFile.h"

#include <QString>

namespace settings {

// The settings file of one workspace (Working/Nuca0.ini ... Nuca7.ini), or the copy of one that
// travels inside a one-day document (Temp_/Nuca.ini). A workspace without this file has no
// settings yet.
class WorkspaceSettingsFile : public ProfileFile {
  public:
    explicit WorkspaceSettingsFile(QString path);

    // The file of workspace n (0 ... 6 the days, 7 the summary).
    static WorkspaceSettingsFile ofWorkspace(const base::ProgramFolder& folder,
                                             base::names::Mode mode, int workspace);
    // The file inside a one-day document while it is written or read.
    static WorkspaceSettingsFile ofDocument(const base::ProgramFolder& folder,
                                            base::names::Mode mode);

    // A document whose settings have Works above 9 (or none) holds one day; 9 or less marks a
    // summary of that many days.
    bool isDay() const { return works() > 9; }
    // Days a summary combines; 0 for a day.
    int summaryDays() const;
};

}  // namespace settings
