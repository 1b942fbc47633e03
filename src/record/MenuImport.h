#pragma once

#include "base/Prompter.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace foods {
class FoodTable;
}

namespace record {

class DietRecord;

// One food of a menu typed elsewhere (a spreadsheet saved as UTF-8 TSV with the header
// "餐别	饭菜名称	食物名称	用量").
struct MenuLine {
    int line = 0;  // in the file; the header is line 1
    QString meal;
    QString dish;  // empty: the default dish of its meal
    QString food;
    double amount = 0;  // in the weight unit of the workspace settings
};

// A line that cannot be entered, and why.
struct MenuProblem {
    int line = 0;
    QString message;
};

struct Menu {
    QList<MenuLine> lines;
    QList<MenuProblem> problems;  // in line order; the menu is entered only without problems
};

// Reads a menu: UTF-8 with or without byte-order mark, LF or CRLF line ends, blank lines skipped.
// Every line is checked against the food table: the meal must be 早餐, 午餐, 晚餐 or 加餐, the
// food a name of the table, the dish name at most 20 GBK bytes, the amount a number of at least 0.
Menu readMenu(const QByteArray& bytes, const foods::FoodTable& foods);

// Enters the lines into the current day workspace as record entry does: dish mode, the dish of
// the meal with that name (added when missing; an empty name gives the meal's default dish),
// the food into a new row of the dish and its amount with the row computation of the workspace
// settings. The workspace must have its settings. False after the first refused entry (its
// message went to the prompter).
bool enterMenu(const QList<MenuLine>& lines, DietRecord& record, const foods::FoodTable& foods,
               base::Prompter& prompter);

}  // namespace record
