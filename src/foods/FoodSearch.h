#pragma once

#include "foods/FoodTable.h"
#include "store/Result.h"
#include "store/Table.h"

#include <QList>
#include <QString>

// The name searches over the working food table. Results are positions in the table, in table
// order, each food once.
namespace foods {

// Every food whose name contains the fragment as a GBK byte substring (ASCII letters compare
// exactly). An empty fragment, or one that has no GBK form, finds nothing.
QList<int> findByFragment(const FoodTable& table, const QString& fragment);

// The search behind a name typed into the diet record. First the typed text is taken as pinyin
// initials, one per Chinese character of the name ("MT" finds 馒头, "?" stands for any
// character), over all names in table order. Then: no name matched - the foods whose names
// contain the typed text; exactly one - the foods whose names contain that name; several -
// the foods whose names contain any of them.
QList<int> findByTypedName(const FoodTable& table, const QString& typed);

// Opens the search list at `path` into `list` (created when missing; refused when it has
// another layout) and empties it.
store::Status openEmptiedSearchList(const QString& path, store::Table& list);

// Replaces the content of the search list SdbFile/ListCx.dat (created when missing) by the
// foods: 编号 as BH, 食物名称 as Name, 类别1, 类别2, 类别3.
store::Status writeSearchList(const FoodTable& table, const QList<int>& positions);

// The searches as the program runs them: found and written into the search list. When the
// search list cannot be emptied and opened, they find nothing.
QList<int> searchByFragment(const FoodTable& table, const QString& fragment);
QList<int> searchByTypedName(const FoodTable& table, const QString& typed);

}  // namespace foods
