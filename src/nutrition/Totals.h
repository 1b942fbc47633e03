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

// Above this share of the food weight without a measured value a nutrient's share is not judged.
inline constexpr double kIncompleteWeightShare = 0.2;

// How many summed rows have a measured value of one nutrient.
struct NutrientCoverage {
    int measured = 0;             // rows whose food has a measured value
    int rows = 0;                 // the summed rows
    double unmeasuredAmount = 0;  // 用量 of the rows without one, as the rows hold it
    double amount = 0;            // 用量 of all summed rows

    // Some rows lack a value: the total is a lower bound.
    bool lowerBound() const { return measured < rows; }
    // The share of the weight without a value (0 ... 1); 0 without weight.
    double unmeasuredShare() const { return amount > 0 ? unmeasuredAmount / amount : 0.0; }
    // More than a fifth of the weight has no value: too little is known to judge the total.
    bool incomplete() const { return unmeasuredShare() > kIncompleteWeightShare; }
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

    // Per record column, how many of the summed rows have a measured value.
    std::array<NutrientCoverage, kRecordColumns> coverage{};

    // Decimals of the energy total: those of the workspace's energy unit.
    int energyDecimals = 0;

    double value(int k) const { return values.at(static_cast<size_t>(k - 1)); }
    const NutrientCoverage& coverageOf(int k) const {
        return coverage.at(static_cast<size_t>(k - 1));
    }
    // The total rounded to the decimals the intake page shows for column k (energy: those of
    // its unit).
    double shown(int k) const;
    // Its number text.
    QString text(int k) const;
    // The text as the pages show it: "≥" before it when rows lack a measured value.
    QString boundText(int k) const;
    // "15 种食物中 3 种有数据" for a lower bound; empty when every row has a value.
    QString coverageText(int k) const;
};

// Whether the totals take a row: it has a food name, its meal matches (every meal under "全日")
// and so does its category when one is chosen.
bool isSummed(const DetailRow& row, const EvaluationScope& scope);

// The totals of the rows the scope selects. Row values are per person already (the row
// computation divided them by the diners), so the people count only divides the amount. A
// summary divides each row by its day count before adding it, which gives the daily average.
Totals computeTotals(std::span<const DetailRow> rows, const EvaluationScope& scope);

}  // namespace nutrition
