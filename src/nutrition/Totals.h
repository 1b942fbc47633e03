#pragma once

#include "nutrition/DetailRow.h"
#include "nutrition/ResultPages.h"

#include <QString>

#include <array>
#include <span>

namespace nutrition {

// Which rows of a workspace an evaluation sums and how it averages them.
struct EvaluationScope {
    WorkspaceKind kind = WorkspaceKind::Day;
    QString meal = kWholeDay;  // the meal buttons: "全日" or one meal
    QString category;          // the category page's filter on 类别; empty for all foods
    int dayCount = 1;          // summary: the days it combines (Works); a day ignores it
    int people = 1;            // day: the diners; summary: its people count (汇总人数)
};

// The intake of a workspace, per person per day.
struct Totals {
    RowValues values{};          // unrounded, record-column order
    double amount = 0;           // sum of 用量 of the summed rows, in the weight unit
    double amountPerPerson = 0;  // the same per person per day
    int summedRows = 0;
    // The rows with a food of each meal, in mealNames() order, whatever the meal and category
    // filters; as the rows hold them, not divided by the day count.
    std::array<RowValues, kMeals> mealSums{};

    // Decimals of the energy total: those of the workspace's energy unit.
    int energyDecimals = 0;

    double value(int k) const { return values.at(static_cast<size_t>(k - 1)); }
    // The total rounded to the decimals the intake page shows for column k (energy: those of
    // its unit).
    double shown(int k) const;
    // Its number text.
    QString text(int k) const;
};

// Whether the totals take a row: it has a food name, its meal matches (every meal under "全日")
// and so does its category when one is chosen.
bool isSummed(const DetailRow& row, const EvaluationScope& scope);

// The totals of the rows the scope selects. Row values are per person already (the row
// computation divided them by the diners), so the people count only divides the amount. A
// summary divides each row by its day count before adding it, which gives the daily average.
Totals computeTotals(std::span<const DetailRow> rows, const EvaluationScope& scope);

}  // namespace nutrition
