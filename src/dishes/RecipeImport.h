#pragma once

#include "dishes/Categories.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace foods {
class FoodTable;
}

namespace dishes {

class DishLibrary;

// One ingredient of a recipe list typed elsewhere (a spreadsheet saved as UTF-8 TSV with the
// header "类别	菜肴名称	食物名称	用量	单价").
struct RecipeLine {
    int line = 0;  // in the file; the header is line 1
    int category = 0;
    QString dish;
    QString food;
    double grams = 0;
    std::optional<double> unitPrice;  // yuan per kg; none when the cell is empty
};

// The texts of one dish (UTF-8 TSV with the header "菜肴名称	辅料	口味	特点	做法 性味
// 功效	宜 忌"); the preparation method as plain text.
struct RecipeTexts {
    int line = 0;
    QString dish;
    QString seasonings;
    QString taste;
    QString features;
    QString method;
    QString nature;
    QString effects;
    QString suitable;
    QString unsuitable;
};

// A line that cannot be taken, and why (one line of text).
struct RecipeProblem {
    int line = 0;
    QString message;
};

struct Recipes {
    QList<RecipeLine> lines;
    QList<RecipeTexts> texts;
    QString textsFile;              // the name of the file the texts came from
    QList<RecipeProblem> problems;  // in line order; nothing is built while there are any
};

// Reads a recipe list: UTF-8 with or without byte-order mark, LF or CR LF, blank lines skipped.
// Each line is checked: a category of the list (its number or its name), a dish name of at most
// 20 bytes that no other category uses, a food of the food table, an amount of grams and a
// unit price (or none) that are numbers not below 0.
Recipes readRecipes(const QByteArray& bytes, const foods::FoodTable& foods,
                    const Categories& categories);

// Reads the texts of the dishes into `recipes`: each line names a dish of the recipes. Problems
// of this file say `fileName` in their message.
void readRecipeTexts(const QByteArray& bytes, const QString& fileName, Recipes& recipes);

// Builds the recipes into the open working library as the editor would: each dish (in the order
// of its first line) added to its category, its ingredients entered with their amounts and
// prices, then its texts. Stops at the first line the library refuses and returns it with the
// library's messages; nullopt when everything was built.
std::optional<RecipeProblem> buildRecipes(const Recipes& recipes, DishLibrary& library);

}  // namespace dishes
