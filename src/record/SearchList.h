#pragma once

#include "foods/FoodSearch.h"
#include "store/Folders.h"
#include "store/Result.h"
#include "store/Table.h"

#include <QList>
#include <QString>

// The search list SdbFile/ListCx.dat as the choice list ("查询结果") reads it, and what a chosen
// row does. The typed-name searches fill the list (foods/FoodSearch.h); the list window shows
// its Name column and hands the chosen row to the operation of its choice kind.
namespace record {

// What the chosen row of the list is for, set by the search that filled the list.
enum class ChoiceKind {
    Food = 0,        // a food typed into the diet record: DietRecord::fillRowFromSearchList
    Ingredient = 1,  // an ingredient typed into the dish editor (the dish library's part)
    Dish = 2,        // a dish typed into the diet record's dish grid (the dish library's part)
};

using SearchListEntry = foods::SearchListRow;

// The rows of the search list in table order; empty when it is missing or unreadable.
QList<SearchListEntry> readSearchList(const store::Folders& folders);

}  // namespace record
