#pragma once

#include "TableImport.h"

// The standard foods: data/foods/standard_foods.csv, one food per row in the food record order.
namespace datatool {

// A food name fits a diet-record row, which holds 28 bytes, although the food field holds 30.
constexpr int kFoodNameWidth = 28;

// Imports the standard foods (layout store::layouts::foodRecord()) with the checks of
// importTable plus the rules of a standard food: a code of the form MM-S-NNN whose MM is the
// number of its main category and S the position of its sub-category, codes and names unique,
// names at most 28 bytes, 类别1/类别2 a pair of the classification, 类别3 one of the 15 pagoda
// groups, SBS a whole percent from 1 to 100.
store::Result<ImportedTable> importFoods(const QString& path);

}  // namespace datatool
