#pragma once

#include "TableImport.h"

#include <QStringList>

// The reference intake table: data/dris/dris2013.csv, 27 records in their fixed order.
namespace datatool {

// The Age texts of the 27 records in order: "0～", "0.5～", "1～" ... "17～", "18～", "50～",
// "65～", "80～", "孕早", "孕中", "孕晚", "乳母". The record number is the key the program chooses
// by.
const QStringList& referenceAges();

// Imports the reference intakes (layout store::layouts::referenceIntakes()) with the checks of
// importTable, plus exactly 27 records whose Age texts are those above, in that order.
store::Result<ImportedTable> importReferenceIntakes(const QString& path);

}  // namespace datatool
