#pragma once

#include "store/Result.h"
#include "store/Table.h"
#include "store/WorkspaceKind.h"

#include <QString>

namespace store {

struct WorkspaceOpenResult {
    enum class Failed { None, Folder, Detail, Master };
    Failed failed = Failed::None;
    Status status;
    bool ok() const { return failed == Failed::None; }
};

// Opens the detail table baseName + "_s.dat" and the master table baseName + "_M.dat" of a
// workspace in `folder` (existing files found ignoring case), creating the folder and any missing
// table from its layout. A file of another layout is a failure of that table; the caller reports
// which one failed.
WorkspaceOpenResult openWorkspaceTables(const QString& folder, const QString& baseName,
                                        WorkspaceKind kind, Table& detail, Table& master,
                                        OpenMode mode = OpenMode::Scratch);

}  // namespace store
