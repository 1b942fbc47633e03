#pragma once

#include "foods/Food.h"
#include "foods/FoodTable.h"
#include "store/CsvFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// User foods exchanged as CSV: the header and columns of the standard food source
// (data/foods/standard_foods.csv), one food per row.
namespace foods {

struct CsvProblem {
    int line = 0;  // line of the file, the header is line 1
    QString message;
};

struct CsvFoods {
    QList<Food> foods;
    // Every row that cannot be a user food, with why; empty when all can.
    QList<CsvProblem> problems;
};

// The foods of CSV records (the header first) as user foods, checked as the food editor checks
// them (userFoodProblem) and with names unique against the foods of `table` and one another.
// Number cells may be empty, numbers that are not negative, or flags as their symbols ("Tr",
// "...", "…", "—", "(0)", "()", "un") or stored values (1E-10 ... 6E-10). Every food gets the
// code "20111", whatever its row says.
CsvFoods userFoodsFromCsv(const QList<store::CsvRecord>& records, const FoodTable& table);

// The CSV text of foods: the header, then one row per food; numbers in program form, flags as
// their stored values, texts quoted where they hold a comma, a quote or a line break. UTF-8,
// LF line ends.
QByteArray userFoodsCsv(const QList<Food>& foods);

}  // namespace foods
