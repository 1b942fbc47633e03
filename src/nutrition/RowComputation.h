#pragma once

#include "nutrition/Catalogue.h"

#include <QString>

#include <array>
#include <optional>

namespace nutrition {

// What a row computation needs of a food: its 28 nutrients per 100 g edible portion (food columns
// Y29 ... Y56; null and value flags count 0) and its edible portion in percent as stored ("80").
struct FoodNutrients {
    std::array<std::optional<double>, kRecordColumns> per100g{};
    QString edibleShare = QStringLiteral("100");
};

// The settings of the workspace a row belongs to.
struct RowSettings {
    double gramsPerUnit = 1;   // of the amount's weight unit
    bool grossWeight = false;  // amounts as bought: scale by the edible share
    int diners = 1;            // values are per person; 0 or less divides by nothing
    EnergyUnit energyUnit = EnergyUnit::Kcal;
};

using RowValues = std::array<double, kRecordColumns>;

// The 28 record-column values of `amount` (in the weight unit) of a food, rounded as each column
// keeps them. The amount must not be negative.
RowValues computeRow(const FoodNutrients& food, double amount, const RowSettings& settings);

// The edible share as a factor (0.8 for "80"); 1 when the text is not a number.
double edibleFactor(const QString& edibleShare);

}  // namespace nutrition
