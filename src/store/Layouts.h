#pragma once

#include "store/Layout.h"

#include <QList>

// Every record layout of the program, one function each. The name of a layout is the name of the
// table inside its file; tables are created only from these.
namespace store::layouts {

// ---- diet record ----
// Detail table: BH, Name, 用量, Y01 ... Y28, 类别, 餐别, 关联 (34 fields).
const Layout& detail();
// Day master table: 饭菜名称, 餐别, 用量, 关联, Picture, Image, Memo (7 fields).
const Layout& master();
// Summary master table: the first four master fields.
const Layout& summaryMaster();
// Documents of the oldest format: BH, Name, 用量, y2 ... y23, 类别, 餐别, 关联.
const Layout& oldDetail();
// Documents of the previous format: the detail layout without Y28 (33 fields).
const Layout& detail27();
// The search list ListCx.dat, with the indexes Max (MaxYY) and Min (MinYY).
const Layout& searchList();
// Oldyy.dat, a food list of an earlier layout: BH, Name, 用量, y1 ... y23, 类别, 餐别.
const Layout& oldFoodList();

// ---- foods ----
// The food record in file order (69 fields), as the user food file stores it.
const Layout& foodRecord();
// The working food table: 编号, 食物名称, SBS, Y29 ... Y56, Y01 ... Y23, then field 55 onward of
// the food record; index on 食物名称.
const Layout& foodTable();
// SWLBLast.dat: 类别1, 类别2.
const Layout& foodCategories();
// Foodrank.dat: SWName, 分类3.
const Layout& recentFoods();

// ---- reference data ----
// RyRNI.dat: the person profile and the 37 reference values (53 fields).
const Layout& profile();
// _eskjis003_.dat: the reference intakes by age group (90 fields).
const Layout& referenceIntakes();
// RyNT18.dat: standard heights, weights and energy by age.
const Layout& standardWeights();

// ---- dish library ----
// CYBaseM (36 fields, index on Name), CYBaseS (35 fields) and CYBaseT (14 fields), both with an
// index on 关联: a dish is found by its name, its ingredients and texts by its link.
const Layout& dishes();
const Layout& ingredients();
const Layout& dishTexts();
const Layout& dishNames();  // UserCYName
const Layout& dishCards();  // CYPrintEdit
// Library files of older versions, read and converted when opened: the dish table without Y28
// and CxBJ, its category a name of up to 30 bytes in files without a category list (34 fields);
// the ingredient table without Y28 (34 fields); the text table with only the memo forms of
// 辅料, 特点 and 功效 and without the plain text of 做法 (10 fields).
const Layout& dishes27();
const Layout& ingredients27();
const Layout& dishTextsMemo();

// ---- meal-planning database ----
const Layout& mealDays();         // FoodID
const Layout& mealFoodNames();    // FoodYyMc
const Layout& mealDishes();       // Food_Mbf, Food_Mlc, Food_Msp
const Layout& mealIngredients();  // Food_Sbf, Food_Slc, Food_Ssp

// All of the above.
QList<Layout> all();

}  // namespace store::layouts
