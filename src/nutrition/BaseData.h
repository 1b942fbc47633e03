#pragma once

#include "store/Folders.h"
#include "store/Result.h"

#include <QByteArray>
#include <QString>

// The base data of SdbFile/ that the reference computations need: the profile table (RyRNI.dat),
// the standard weights (RyNT18.dat) and the food categories (SWLBLast.dat).
namespace nutrition {

// The check at start: the profile table exists, opens, and has the current structure (a field
// 钼). Otherwise the base data need the upgrade.
bool baseDataCurrent(const QString& profilePath);

// The base-data upgrade: puts the standard tables carried in the standard data archive into
// SdbFile/. The profile table is replaced by the standard one; the "Names" row of the old table,
// when it can be read, is kept: each of its fields that the current structure has keeps its
// value (a value that no longer fits keeps the standard one), fields it lacks take the standard
// values. The standard weights and the food categories are replaced when missing or not of their
// layout. Each file is replaced only once its new table is complete. Fails (with the reason) when
// the archive lacks a table or a file cannot be written.
store::Status upgradeBaseData(const QByteArray& standardArchive, const store::Folders& folders);

}  // namespace nutrition
