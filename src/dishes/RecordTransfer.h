#pragma once

#include "base/Prompter.h"
#include "dishes/DishLibrary.h"
#include "dishes/DishRows.h"
#include "dishes/Messages.h"
#include "nutrition/RowComputation.h"
#include "record/DietRecord.h"
#include "record/MenuImport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace settings {
class Options;
}

// Dishes between the dish library and the diet record. The library keeps a whole recipe in
// grams of net weight with values in kcal; a record keeps amounts in its weight unit (g, kg, 两,
// 斤), possibly as bought (gross weight), and values per diner in its energy unit. Every move
// converts between the two, and the rows are computed again with the settings of the side they
// go to; a food the food table no longer has cannot be computed and keeps the values it has,
// converted as far as its values allow (energy unit, diners).
namespace dishes {

// How a library dish enters the record: with its recipe amounts, or scaled to the set total
// (CYBase/XZZL 1 or otherwise; CYBase/CYZL grams).
enum class TotalMode { Actual, SetTotal };

TotalMode totalMode(const settings::Options& options);
void setTotalMode(settings::Options& options, TotalMode mode);

// The factor the amounts of a dish of `total` grams are multiplied by: 1 for the actual total,
// setTotal / total for a set total; nullopt when the dish has no positive total.
std::optional<double> scaleFactor(std::optional<double> total, TotalMode mode, double setTotal);

// The foods of a library dish as record rows: amounts in grams x factor, to 0.1 g, then in the
// weight unit of `settings` (and as bought when it counts gross weight: divided by the food's
// edible share); values (kept only for foods the food table lacks) are the library's x factor in
// the energy unit, per diner, rounded as a scaled dish keeps them.
QList<record::DishFood> recordFoods(const QList<Ingredient>& ingredients, double factor,
                                    const nutrition::RowSettings& settings,
                                    const foods::FoodTable& foods);

// What to copy and how.
struct CopyRequest {
    QString dish;  // name of the library dish
    // The record dish that becomes the library dish; 0: the dish is added to the current meal.
    qint64 replace = 0;
    TotalMode mode = TotalMode::Actual;
    double setTotal = 100;  // grams, for TotalMode::SetTotal
    // The warning for a dish of total 0 (the pickers word it differently).
    QString zeroTotalMessage = messages::kZeroTotal;
};

struct CopyResult {
    record::DishEntryResult entry;  // entry.edit.ok: the dish is in the record
    // The workspace has no calculation settings and the user asked for the settings dialog:
    // nothing was copied; the caller opens it and may copy again.
    bool openSettingsDialog = false;
};

// Copies a library dish with its ingredients into the current meal of the record as one record
// edit. Refused, with its message: a dish the library does not have, a dish of total 0, and a
// dish name the current meal has already (other than the dish replaced). Without calculation
// settings the record asks for them first (DietRecord::checkCalculationSettings). Foods the
// food table lacks are named once after the copy.
CopyResult copyIntoRecord(const DishLibrary& library, record::DietRecord& record,
                          const CopyRequest& request, base::Prompter& prompter);
// The same, and when the user asks for the settings dialog, `settingsDialog` (true when the
// settings were made; unset or false: the defaults are taken) before the copy is made.
CopyResult copyIntoRecord(const DishLibrary& library, record::DietRecord& record,
                          const CopyRequest& request, base::Prompter& prompter,
                          const std::function<bool()>& settingsDialog);

// A dish of the record (the master row `dish` of the current workspace, with its food rows) as
// library rows of category `category`: amounts in grams of net weight, values computed for one
// diner in kcal (from the record's values where the food table lacks the food).
struct LibraryDish {
    Dish dish;
    QList<Ingredient> ingredients;
};
std::optional<LibraryDish> libraryDish(const record::DietRecord& record, qint64 dish, int category,
                                       const foods::FoodTable& foods);

// "存入菜肴库": stores the record dish into category 0 ... 15 of the library (opened first when
// it is not open; "菜肴库打开失败(E062)" when it cannot be). "操作完成。" when it is stored.
Edit storeIntoLibrary(DishLibrary& library, record::DietRecord& record, qint64 dish, int category,
                      base::Prompter& prompter);

// The dish names a typed text finds, in table order: those whose pinyin initials match it ("hsy"
// and "h?y" find 红烧鱼), else those that contain it ("烧鱼").
QStringList findDishNames(const DishLibrary& library, const QString& typed);
// The record's dish-name lookup as the program runs it: findDishNames(), and the dishes found
// written into the search list SdbFile/ListCx.dat (Name, and the category number as 类别1),
// from which the choice list offers them; none found leaves the list empty. When the list
// cannot be written, nothing is found.
QStringList searchDishNames(const DishLibrary& library, const QString& typed);
// Every dish name containing the text (the pickers' search), in table order.
QStringList dishNamesContaining(const DishLibrary& library, const QString& text);

// Menus with whole dishes (nuca-cli doc import --library): a whole-dish line naming a dish the
// library does not have, or a dish of total 0 to be scaled, becomes a problem of the menu.
void checkMenuDishes(record::Menu& menu, const DishLibrary& library);
// Enters a whole-dish line into the current meal: the recipe amounts when the line has no
// amount, else scaled to its amount in grams of dish total.
bool enterMenuDish(const record::MenuLine& line, const DishLibrary& library,
                   record::DietRecord& record, base::Prompter& prompter);

}  // namespace dishes
