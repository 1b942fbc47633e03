#pragma once

#include "base/Prompter.h"
#include "nutrition/Totals.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

// The checks an evaluation makes of the rows it sums: rows that belong to no meal, and rows
// whose food has left the food table since the record was made.
namespace nutrition {

// Whether the working food table holds a food of this name.
using FoodExists = std::function<bool(const QString& name)>;

struct RowMessage {
    enum class Kind { NoMeal, FoodMissing };
    Kind kind = Kind::NoMeal;
    int row = 0;  // index into the rows checked
    base::Prompter::Icon icon = base::Prompter::Icon::Information;
    QString text;
};

// The warning for a row whose meal is "全日".
QString noMealMessage(const QString& food);
// The message for a row whose food is not in the food table.
QString foodMissingMessage(const QString& food);

struct RowCheckOptions {
    // The option "检查餐别是否有误" (SWCBCheck = 1). Only day workspaces of the calculation mode
    // are checked: a summary merges days and the label mode has no meals.
    bool checkMeals = false;
    bool labelMode = false;
    // Set to check foods (after a document was opened); empty: not checked.
    FoodExists foodExists;
};

// The messages for the rows the scope sums, in row order; a row that fails both checks gets the
// meal warning first. Such rows still count in the totals.
QList<RowMessage> checkRows(std::span<const DetailRow> rows, const EvaluationScope& scope,
                            const RowCheckOptions& options);

// Shows the messages one after the other (each with an OK button).
void tellRowMessages(const QList<RowMessage>& messages, base::Prompter& prompter);

}  // namespace nutrition
