#pragma once

#include "nutrition/DetailRow.h"
#include "nutrition/ResultPages.h"
#include "nutrition/Totals.h"

#include <QString>

#include <array>
#include <functional>
#include <span>

// The groups of the dietary pagoda and how much of each a diet record holds.
namespace nutrition {

constexpr int kFoodGroups = 10;

// One display group of the pagoda: the row groups (类别) it collects, its recommended range and
// what the chart draws.
struct FoodGroupInfo {
    int index = 0;               // 0 ... 9
    QString name;                // "谷类薯类及杂豆"
    QStringList rowGroups;       // "谷类", "薯类", "杂豆类"
    QString chartLabel;          // "谷薯类及杂豆/2\n(250-400克)"
    QString range;               // "250～400"
    double chartReference = 0;   // the reference bar, grams (halved like the intake bar)
    bool halvedInChart = false;  // groups 1 to 3 draw half the amount
    Rgb colour;                  // of the intake bar
};

const std::array<FoodGroupInfo, kFoodGroups>& foodGroups();
// The display group of a row group; -1 for groups the pagoda does not count ("糖类", "(其他)").
int foodGroupOf(const QString& rowGroup);

inline const QString kSoyGroup = QStringLiteral("大豆类");
inline const QString kMilkGroup = QStringLiteral("奶类");
inline const QString kMilkPowder = QStringLiteral("奶粉");
// Milk powder counts as the liquid milk it makes.
constexpr double kMilkPowderFactor = 3.5714;

// What the grams of a food of the soy group count as in dry soybeans, by its name: soy milk
// 1 ÷ 14, tofu, dried tofu, tofu skin and tofu pudding by their factors, anything else 1.
double soyEquivalentFactor(const QString& foodName);

// The sub-category (类别2) of a food by its name; empty when the food is not in the food table.
using FoodSubCategory = std::function<QString(const QString& name)>;

// Grams per person per day of each display group, unrounded.
using GroupAmounts = std::array<double, kFoodGroups>;

// The amounts of every row with an amount and a row group, whatever the meal: amount × grams
// per unit, soy foods as dry soybeans, milk powder (a food of sub-category "奶粉", looked up by
// `subCategory` when given) as liquid milk. Divided by the diners of a day, or by days × people
// of a summary (when those are positive).
GroupAmounts computeGroupAmounts(std::span<const DetailRow> rows, const EvaluationScope& scope,
                                 double gramsPerUnit, const FoodSubCategory& subCategory);

}  // namespace nutrition
