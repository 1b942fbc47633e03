#pragma once

#include <QByteArray>
#include <QString>

// The standard data archive: the standard food table and the reference intake table, carried
// inside the program as a resource and restored into Temp_/ at every start; with them the
// standard tables of SdbFile/ as an installation starts with them, which the base-data upgrade
// puts back.
namespace foods {

// Where the archive sits among the program's resources.
inline const QString kStandardDataResource = QStringLiteral(":/nuca/standard-data.arc");

// Its members, as the archive stores them (paths relative to the program folder, lower case).
// Restored into Temp_/ they are the files base::names::kFoodTableWorking and
// kReferenceIntakesWorking (names are looked up ignoring case).
inline const QString kStandardFoodsMember = QStringLiteral("temp_\\swcf.dat");
inline const QString kReferenceIntakesMember = QStringLiteral("temp_\\_eskjis003_.dat");
// base::names::kProfile, kStandardWeights and kFoodCategories.
inline const QString kProfileMember = QStringLiteral("sdbfile\\ryrni.dat");
inline const QString kStandardWeightsMember = QStringLiteral("sdbfile\\rynt18.dat");
inline const QString kFoodCategoriesMember = QStringLiteral("sdbfile\\swlblast.dat");

// The bytes of the archive; empty when the program was linked without the resource (the data
// build's own tool).
QByteArray standardDataArchive();

}  // namespace foods
