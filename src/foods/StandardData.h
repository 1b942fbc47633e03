#pragma once

#include <QByteArray>
#include <QString>

// The standard data archive: the standard food table and the reference intake table, carried
// inside the program as a resource and restored into Temp_/ at every start.
namespace foods {

// Where the archive sits among the program's resources.
inline const QString kStandardDataResource = QStringLiteral(":/nuca/standard-data.arc");

// Its members, as the archive stores them (paths relative to the program folder, lower case).
// Restored into Temp_/ they are the files base::names::kFoodTableWorking and
// kReferenceIntakesWorking (names are looked up ignoring case).
inline const QString kStandardFoodsMember = QStringLiteral("temp_\\swcf.dat");
inline const QString kReferenceIntakesMember = QStringLiteral("temp_\\_eskjis003_.dat");

// The bytes of the archive; empty when the program was linked without the resource (the data
// build's own tool).
QByteArray standardDataArchive();

}  // namespace foods
