#pragma once

#include "base/Prompter.h"
#include "store/Result.h"

#include <QDateTime>
#include <QString>

// The standard data archive the program carries as a resource: the standard food table and the
// reference intake table, restored into Temp_/ at every start, and the standard tables of
// SdbFile/ (profile, standard weights, food categories) for the base-data upgrade.
namespace datatool {

// The sources below the data folder.
inline const QString kStandardFoodsSource = QStringLiteral("foods/standard_foods.csv");
inline const QString kReferenceIntakesSource = QStringLiteral("dris/dris2013.csv");

// The time stamp of every member: fixed, so the same data always give the same bytes.
QDateTime standardDataTime();

// Imports and checks both sources, writes the two tables below `scratchDir` as they lie in a
// program folder (Temp_/SWCF.dat, Temp_/_eskjis003_.dat), then the shipped tables of SdbFile/
// that have content, and packs them into `archivePath` in that order, without a title, with
// the file list. The archive is replaced only when the build succeeds.
// Archive errors are also told through the prompter.
store::Status buildStandardData(const QString& dataDir, const QString& archivePath,
                                const QString& scratchDir, base::Prompter& prompter);

}  // namespace datatool
