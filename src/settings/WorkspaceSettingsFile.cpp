/*
 * Gives the settings file of one workspace, or of the copy inside a document, as a ProfileFile at
 * a path in the program folder. Both factories go through the one constructor, which passes the
 * fallback of the reference-method key, and they differ only in the file name they request from
 * base::names.
 */
#include "settings/WorkspaceSettingsFile.h"

#include "settings/Keys.h"

#include <utility>

namespace settings {

WorkspaceSettingsFile::WorkspaceSettingsFile(QString path)
    : ProfileFile(std::move(path), keys::kReferenceMethod.fallback) {}

WorkspaceSettingsFile WorkspaceSettingsFile::ofWorkspace(const base::ProgramFolder& folder,
                                                         base::names::Mode mode, int workspace) {
    return WorkspaceSettingsFile(folder.path(base::names::workspaceSettings(mode, workspace)));
}

WorkspaceSettingsFile WorkspaceSettingsFile::ofDocument(const base::ProgramFolder& folder,
                                                        base::names::Mode mode) {
    return WorkspaceSettingsFile(folder.path(base::names::documentSettings(mode)));
}

// This mirrors isDay: Works 10 or more gives 0, and Works 5 gives a summary of 5 days.
int WorkspaceSettingsFile::summaryDays() const {
    const int n = works();
    return n > 9 ? 0 : n;
}

}  // namespace settings
