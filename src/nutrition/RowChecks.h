#pragma once

#include "base/Prompter.h"
#include "nutrition/Totals.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <span>

// The checks of a row's amount before it goes into a row, and the checks an evaluation makes of
// the rows it sums: rows that belong to no meal, and rows whose food has left the food table
// since the record was made.
namespace nutrition {

// The most one row holds: 10 t, whatever the weight unit. Far more than any kitchen weighs, and
// far enough from the end of the number range that no nutrient value can overflow.
constexpr double kMaxRowGrams = 10'000'000;

// An amount typed for a row.
struct AmountCheck {
    enum class Refusal { None, NotANumber, Negative, TooLarge };
    std::optional<double> amount;  // the amount in the weight unit; nullopt when refused
    Refusal refusal = Refusal::None;
    QString problem;  // why it was refused
};

// Whether `amount` units of `gramsPerUnit` grams are no more than one row holds.
bool fitsInRow(double amount, double gramsPerUnit);
// The message for an amount (as typed or stored) that is more than one row holds in the weight
// unit `unitName` (any name but "kg", "两" and "斤" counts as grams).
QString amountTooLargeMessage(const QString& amountText, const QString& unitName);

// Checks the text of an amount in the weight unit `unitName` ("g", "kg", "两", "斤"; any other
// name counts as grams): it must be a finite number, not negative, and no more than kMaxRowGrams
// in grams. Every entry of an amount (the record grids, the calculator, an imported menu,
// nuca-cli) goes through this check, so they refuse the same amounts with the same message.
AmountCheck checkAmount(const QString& text, const QString& unitName);

// Whether the working food table holds a food of this name.
using FoodExists = std::function<bool(const QString& name)>;

// A row the evaluation reports: messages::noMealWarning or messages::foodMissingMessage.
struct RowMessage {
    enum class Kind { NoMeal, FoodMissing };
    Kind kind = Kind::NoMeal;
    int row = 0;  // index into the rows checked
    base::Prompter::Icon icon = base::Prompter::Icon::Information;
    QString text;
};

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
