/*
 * Gives the settings of one workspace, or of the settings copy inside a document, as a
 * ProfileSettings at a path in the program folder. Both factories go through the one constructor,
 * which passes the fallback of the reference-method key, and they differ only in which file name
 * they request from base::names.
 */
#include "settings/WorkspaceSettings.h"

#include "settings/Keys.h"

#include <utility>

namespace settings {

WorkspaceSettings::WorkspaceSettings(QString path)
    : ProfileSettings(std::move(path), keys::kReferenceMethod.fallback) {}

WorkspaceSettings WorkspaceSettings::ofWorkspace(const base::ProgramFolder& folder,
                                                 base::names::Mode mode, int workspace) {
    return WorkspaceSettings(folder.path(base::names::workspaceSettings(mode, workspace)));
}

WorkspaceSettings WorkspaceSettings::ofDocument(const base::ProgramFolder& folder,
                                                base::names::Mode mode) {
    return WorkspaceSettings(folder.path(base::names::documentSettings(mode)));
}

// A Works value above 9 marks a single day, which gives 0: Works 10 gives 0, while Works 3 gives 3
// days.
int WorkspaceSettings::summaryDays() const {
    const int n = works();
    return n > 9 ? 0 : n;
}

}  // namespace settings
