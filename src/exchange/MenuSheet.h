#pragma once

#include "exchange/Sheet.h"
#include "record/MenuImport.h"

namespace foods {
class FoodTable;
}

namespace exchange {

// The menu rows of a worksheet laid out as a menu file: columns A to D under the header
// 餐别, 饭菜名称, 食物名称, 用量, row numbers as the spreadsheet counts them. A merged cell's text
// stands in every cell of its range (a meal merged over its rows); numbers read as the program
// writes them. A row with nothing in B, C and D is not a menu line (a meal heading, or the totals
// below an exported day) and is left out; columns after D are not read.
QList<record::MenuRow> menuRows(const Sheet& sheet);

// The menu of the first worksheet of the workbook at `path`, checked as record::readMenu checks
// a menu file. A file that cannot be read as a workbook gives one problem on line 1.
record::Menu readMenuSheet(const QString& path, const foods::FoodTable& foods,
                           const QString& weightUnit, bool wholeDishes = false,
                           bool product = false);

}  // namespace exchange
