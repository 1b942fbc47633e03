#pragma once

#include "store/Filter.h"
#include "store/Layout.h"
#include "store/Result.h"

#include <QList>
#include <QString>

// The tables of SdbFile/ that an installation starts with.
namespace datatool {

struct ShippedTable {
    QString file;  // relative to the program folder (base::names)
    store::Layout layout;
    QList<store::Values> rows;
    // Tables the program fills as it is used (recent foods, the user's dish names, the search
    // list) ship empty and are left alone when a usable one is already there.
    bool keepExisting = false;
};

// RyRNI.dat: the current profile "Names" of a first start (a man of 18, light labour) with its
// 37 reference values.
store::Values firstStartProfile();

// RyNT18.dat: standard height, weight and energy by age, girls 1 to 18 then boys 1 to 18.
QList<store::Values> standardWeightRows();

// SWLBLast.dat: every main/sub-category pair of the classification, in its order.
QList<store::Values> foodCategoryRows();

// All tables of SdbFile/ in the order they are written.
QList<ShippedTable> shippedTables();

// Writes one shipped table into a new table file at `path` (replacing any file there).
store::Status writeShippedTable(const QString& path, const ShippedTable& shipped);

// Writes the shipped tables into a program folder: tables with content replace what is there
// (each written completely before it replaces the old file), empty ones are created when missing
// or unusable. Existing files are found ignoring case.
store::Status writeShippedTables(const QString& programDir);

}  // namespace datatool
