/*
 * Checks typed amounts against a per-row cap of kMaxRowGrams grams, and scans the rows an
 * evaluation sums for rows with no meal and rows whose food is gone. checkAmount parses the text,
 * refuses non-numbers and negatives, then converts to grams through the weight unit to test the
 * cap; the too-large message states the cap back in that same unit. checkRows collects messages in
 * row order and tellRowMessages shows them one by one through a Prompter.
 */
#include "nutrition/RowChecks.h"

#include "base/Numbers.h"
#include "nutrition/Catalogue.h"
#include "nutrition/Messages.h"

namespace nutrition {

namespace {

QString knownUnit(const QString& unitName) {
    // Unknown unit names fall back to grams, so the cap test and the message always use the same
    // unit.
    return isKnownWeightUnit(unitName) ? unitName : QStringLiteral("g");
}

}  // namespace

bool fitsInRow(double amount, double gramsPerUnit) {
    return amount * gramsPerUnit <= kMaxRowGrams;
}

QString amountTooLargeMessage(const QString& amountText, const QString& unitName) {
    const QString unit = knownUnit(unitName);
    // The limit shown is the cap divided by the unit's grams, so for a unit of 1000 g the message
    // states 10000.
    return messages::amountTooLarge(amountText, unit,
                                    base::numberText(kMaxRowGrams / gramsPerUnit(unit)));
}

AmountCheck checkAmount(const QString& text, const QString& unitName) {
    const QString t = text.trimmed();
    bool ok = false;
    double value = base::parseNumber(t, &ok);
    if (!ok)
        return {std::nullopt, AmountCheck::Refusal::NotANumber, messages::amountNotNumber(t)};
    if (value < 0)
        return {std::nullopt, AmountCheck::Refusal::Negative, messages::amountNegative(t)};
    // Adding 0.0 turns -0.0 into +0.0; -0.0 passes the negative test because it is not less than
    // 0.
    value += 0.0;  // "-0" is the amount 0
    if (!fitsInRow(value, gramsPerUnit(knownUnit(unitName))))
        return {std::nullopt, AmountCheck::Refusal::TooLarge, amountTooLargeMessage(t, unitName)};
    return {value, AmountCheck::Refusal::None, QString()};
}

QList<RowMessage> checkRows(std::span<const DetailRow> rows, const EvaluationScope& scope,
                            const RowCheckOptions& options) {
    // Meal checks run only when the option is on, outside the label mode and on a day workspace.
    const bool meals = options.checkMeals && !options.labelMode && scope.kind == WorkspaceKind::Day;
    QList<RowMessage> out;
    // With neither check active no row is visited and the list stays empty.
    if (!meals && !options.foodExists)
        return out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DetailRow& row = rows[i];
        // Skipped rows keep their positions, so each message's row index still points into `rows`.
        if (!isSummed(row, scope))
            continue;
        if (meals && row.meal == kWholeDay) {
            out << RowMessage{RowMessage::Kind::NoMeal, static_cast<int>(i),
                              base::Prompter::Icon::Warning, messages::noMealWarning(row.name)};
        }
        // An empty std::function tests false, so foods are checked only when a lookup was given.
        if (options.foodExists && !options.foodExists(row.name)) {
            out << RowMessage{RowMessage::Kind::FoodMissing, static_cast<int>(i),
                              base::Prompter::Icon::Information,
                              messages::foodMissingMessage(row.name)};
        }
    }
    return out;
}

void tellRowMessages(const QList<RowMessage>& messages, base::Prompter& prompter) {
    for (const RowMessage& m : messages) prompter.tell(m.icon, QString(), m.text);
}

}  // namespace nutrition
