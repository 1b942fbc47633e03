/*
 * Sums the detail rows of a workspace into per-nutrient totals, counts for each nutrient how many
 * summed rows had a measured value, and keeps per-meal sums of all food rows. computeTotals()
 * fills a Totals, and its text methods round and format it for the pages. computeTotals() does not
 * set energyDecimals.
 */
#include "nutrition/Totals.h"

#include "base/Numbers.h"
#include "nutrition/Messages.h"

namespace nutrition {

// Energy takes its decimals from the workspace's unit, every other column from its record column.
// Example: -0.004 at 2 decimals rounds to -0 and is shown as 0.
double Totals::shown(int k) const {
    // + 0.0 turns a rounded -0 into 0.
    const int decimals = k == columns::kEnergy ? energyDecimals : recordColumn(k).totalDecimals;
    return base::roundHalfEven(value(k), decimals) + 0.0;
}

QString Totals::text(int k) const {
    return base::numberText(shown(k));
}

QString Totals::boundText(int k) const {
    return coverageOf(k).lowerBound() ? messages::kLowerBoundSign + text(k) : text(k);
}

QString Totals::coverageText(int k) const {
    const NutrientCoverage& c = coverageOf(k);
    return c.lowerBound() ? messages::measuredRows(c.rows, c.measured) : QString();
}

// Rows without a food name are blank lines and are never summed.
bool isSummed(const DetailRow& row, const EvaluationScope& scope) {
    if (row.name.isEmpty())
        return false;
    if (scope.meal != kWholeDay && row.meal != scope.meal)
        return false;
    if (!scope.category.isEmpty() && row.group != scope.category)
        return false;
    return true;
}

Totals computeTotals(std::span<const DetailRow> rows, const EvaluationScope& scope) {
    const bool summary = scope.kind == WorkspaceKind::Summary;
    // A summary always combines at least one day; guard a broken settings file.
    const double days = summary && scope.dayCount > 0 ? scope.dayCount : 1;

    Totals t;
    for (const DetailRow& row : rows) {
        // Meal sums take every food row of a known meal before the scope filter, so a category or
        // single-meal view still has all meals. A meal that mealIndex() does not place is left
        // out.
        const int meal = row.name.isEmpty() ? -1 : mealIndex(row.meal);
        if (meal >= 0) {
            RowValues& sums = t.mealSums.at(static_cast<size_t>(meal));
            for (size_t i = 0; i < sums.size(); ++i) sums[i] += row.values[i];
        }
        if (!isSummed(row, scope))
            continue;
        ++t.summedRows;
        // A row without an amount counts as a row for coverage but adds no weight.
        const double amount = row.amount.value_or(0.0);
        t.amount += amount;
        for (size_t i = 0; i < t.coverage.size(); ++i) {
            NutrientCoverage& c = t.coverage[i];
            ++c.rows;
            c.amount += amount;
            if (row.measured.test(i))
                ++c.measured;
            else
                c.unmeasuredAmount += amount;
        }
        // Example: in a 3-day summary a row value of 300 adds 100.
        if (summary) {
            for (size_t i = 0; i < t.values.size(); ++i) t.values[i] += row.values[i] / days;
        } else {
            for (size_t i = 0; i < t.values.size(); ++i) t.values[i] += row.values[i];
        }
    }

    // The amount is what all people ate together; divide only by what is known.
    t.amountPerPerson = t.amount;
    // Example: a summary with amount 1800, 3 days and 2 people gives 300 each. With no people
    // count the whole amount stays.
    if (summary) {
        if (scope.people > 0)
            t.amountPerPerson = t.amount / (days * scope.people);
    } else if (scope.people > 0) {
        t.amountPerPerson = t.amount / scope.people;
    }
    return t;
}

}  // namespace nutrition
