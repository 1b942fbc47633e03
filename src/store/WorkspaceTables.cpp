/*
 * Opens or creates a workspace's two tables, the detail table first and then the master table, in
 * a folder that is created first if needed. Each table goes through createOrOpen: a missing file
 * is created from the expected layout, and an existing file is opened and closed again if its
 * layout differs. Both tables are closed on entry, and the detail table is closed again when the
 * master fails. The returned Failed value tells which step stopped the opening.
 */
#include "store/WorkspaceTables.h"

#include "base/FileNames.h"
#include "base/ProgramFolder.h"
#include "store/Layouts.h"
#include "store/Messages.h"
#include "store/TableSchema.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {

Status createOrOpen(Table& table, const QString& path, const Layout& layout, OpenMode mode) {
    if (!QFileInfo::exists(path))
        return table.create(path, layout, mode);
    if (Status s = table.open(path, mode); !s)
        return s;
    // The layout can only be compared after open(), which takes whatever layout the file holds.
    // The name is read before close() so that the message names the table the file really holds.
    if (table.layout() != layout) {
        const QString name = table.layout().name();
        table.close();
        return Status::failure(ErrorCode::WrongLayout,
                               messages::otherTable(schema::displayName(path), name));
    }
    return Status();
}

}  // namespace

WorkspaceOpenResult openWorkspaceTables(const QString& folder, const QString& baseName,
                                        WorkspaceKind kind, Table& detail, Table& master,
                                        OpenMode mode) {
    using Failed = WorkspaceOpenResult::Failed;
    detail.close();
    master.close();
    if (!QDir().mkpath(folder)) {
        return {Failed::Folder, Status::failure(ErrorCode::Io, messages::folderNotCreated(
                                                                   QFileInfo(folder).fileName()))};
    }
    const QString detailPath =
        base::resolveInFolder(folder, base::names::workspaceDetailFile(baseName));
    if (Status s = createOrOpen(detail, detailPath, layouts::detail(), mode); !s)
        return {Failed::Detail, s};
    const QString masterPath =
        base::resolveInFolder(folder, base::names::workspaceMasterFile(baseName));
    // A day workspace and the summary share the detail layout but differ in their master layout.
    const Layout& masterLayout =
        kind == WorkspaceKind::Day ? layouts::master() : layouts::summaryMaster();
    if (Status s = createOrOpen(master, masterPath, masterLayout, mode); !s) {
        detail.close();
        return {Failed::Master, s};
    }
    return {};
}

}  // namespace store
