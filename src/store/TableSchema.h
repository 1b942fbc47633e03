#pragma once

#include "store/Layout.h"
#include "store/Result.h"

#include <QString>

#include <optional>

struct sqlite3;

// How a layout is kept in a table file: one SQLite table whose declared column types carry the
// field type and width and give the column the right affinity, plus the layout's indexes.
// Nothing else may be in the file.
namespace store::schema {

// PRAGMA application_id of every table file of this program ("NUCA").
constexpr int kApplicationId = 0x4E554341;
// PRAGMA user_version: the version of this way of keeping layouts.
constexpr int kFormatVersion = 1;

// "VARCHAR(28)" (TEXT affinity), "DOUBLE" (REAL), "INTEGER", "UNSIGNED SMALLINT" (INTEGER),
// "GRAPHIC BLOB", "BLOB", "MEMO TEXT".
QString declaredType(const Field& field);
std::optional<Field> fieldFromDeclaredType(const QString& name, const QString& declared);

// An identifier in double quotes.
QString quoted(const QString& name);

QString createTableSql(const Layout& layout);
QString createIndexSql(const Layout& layout, const Index& index);

// Checks the file header before the engine sees the file: an SQLite file with this program's
// application id and format version, in rollback-journal mode.
Status checkHeader(const QString& path);

// The layout of the one table in the open database. Fails (WrongLayout) unless the schema holds
// exactly that table, as this program creates it, and its indexes: no other table, view or
// trigger, no column of another type, no constraint, default or generated column.
Result<Layout> readLayout(sqlite3* db, const QString& path);

// The file name for messages.
QString displayName(const QString& path);

}  // namespace store::schema
