#pragma once

#include "store/Layout.h"
#include "store/Result.h"
#include "store/Table.h"

#include <QList>
#include <QString>

// Whole table files: delete, copy, and the import of files that come from outside.
namespace store {

// Removes a table file and any journal the engine left beside it. A missing file is no failure.
Status deleteTable(const QString& path);

// Plain file copy, replacing the target (written to a temporary file and renamed). A journal left
// beside the target is removed first, so the engine cannot play it back into the new file.
// Scratch targets (Working/, Temp_/) are not synced to the disk before the rename.
bool copyFile(const QString& source, const QString& target, OpenMode mode = OpenMode::Normal);

// Copies the rows of a table file that comes from outside (a document member, a user food file,
// a dish library member) into a new table at `target`, created from the accepted layout that the
// file has. Returns that layout. The source is only read (read-only, defensive, its schema
// checked); it never becomes a live table. Failures: NotFound, NotATable (no table file of this
// program), WrongLayout (a table of this program, but none of the accepted ones, or a schema
// with anything else in it), InvalidValue (a value that does not fit its field). On failure no
// target is left behind.
Result<Layout> importUntrusted(const QString& source, const QList<Layout>& accepted,
                               const QString& target, OpenMode targetMode = OpenMode::Scratch);

}  // namespace store
