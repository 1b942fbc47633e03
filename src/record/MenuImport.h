#pragma once

#include "base/Prompter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
    double amount = 0;   // in the weight unit of the workspace settings
    QString amountText;  // as written in the menu
    // A line without food that names a whole dish (of a dish library, when the reader takes
    // them): `amountText` empty for its recipe amounts, else `amount` is the dish total in grams.
    bool wholeDish = false;
};

// A line that cannot be entered, and why (one line of text).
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
// food a name of the table, the dish name at most 20 GBK bytes, the amount one that record entry
// takes in the weight unit `weightUnit` (nutrition::checkAmount: a finite number, not negative,
// at most 10 t).
// With `wholeDishes`, a line with a dish name and no food is a whole dish (MenuLine::wholeDish),
// its amount, when there is one, in grams; the caller checks the dish.
// With `product`, the menu is the recipe of a product of label mode: the meal may also be 全日 or
// empty, and every line goes under 全日.
Menu readMenu(const QByteArray& bytes, const foods::FoodTable& foods, const QString& weightUnit,
              bool wholeDishes = false, bool product = false);

// One line of a menu as cells (a TSV line, a row of a sheet); `line` counts from 1, the header's.
struct MenuRow {
    int line = 0;
    QStringList cells;
};

// readMenu() for lines already split into cells: the first row must be the header, rows without
// any text are skipped, every other row must have exactly the header's four cells.
Menu readMenuRows(const QList<MenuRow>& rows, const foods::FoodTable& foods,
                  const QString& weightUnit, bool wholeDishes = false, bool product = false);

// Enters the line of a whole dish into the current meal; false when it was not entered (what it
// told the prompter is the line's problem).
using WholeDishEntry = std::function<bool(const MenuLine& line, base::Prompter& prompter)>;

// Enters the lines into the current day workspace as record entry does: dish mode, the dish of
// the meal with that name (added when missing; an empty name gives the meal's default dish),
// the food into a new row of the dish and its amount with the row computation of the workspace
// settings. The workspace must have its settings. Stops at the first line that cannot be
// entered and returns it with the messages record entry gave for it (they are not shown); the
// lines before it stay entered. Questions go to the prompter, as do the messages of lines that
// were entered. nullopt when every line was entered. The time per line does not grow with the
// record: the tables are written in one group of transactions, and dishes are looked up by name.
// Lines of whole dishes go to `wholeDish`.
std::optional<MenuProblem> enterMenu(const QList<MenuLine>& lines, DietRecord& record,
                                     const foods::FoodTable& foods, base::Prompter& prompter,
                                     const WholeDishEntry& wholeDish = {});

}  // namespace record
