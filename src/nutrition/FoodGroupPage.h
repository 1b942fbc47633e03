#pragma once

#include "nutrition/FoodGroups.h"

#include <QString>
#include <QStringList>

#include <array>

namespace nutrition {

inline const QString kFoodGroupNumericView = QStringLiteral("数值");
inline const QString kFoodGroupChartView = QStringLiteral("图示");
inline const QString kFoodGroupAxisTitle = QStringLiteral("(克)");
inline const QString kFoodGroupIntakeLegend = QStringLiteral("平衡膳食宝塔");
inline const QString kFoodGroupReferenceLegend = QStringLiteral("建议每日摄入量");
inline constexpr Rgb kFoodGroupReferenceColour{241, 175, 109};

// The numeric view's column headers, each in two lines: "各类食物人均摄入量" "(克)",
// "宝塔建议摄入量" "(克)".
QStringList foodGroupHeaders();

// One display group of the pagoda page ("宝塔摄入量及评价").
struct FoodGroupRow {
    QString name;          // "谷类薯类及杂豆"
    QString range;         // "250～400"
    double grams = 0;      // per person per day, unrounded
    QString amount;        // grams rounded to an integer: "400"
    QString chartLabel;    // "谷薯类及杂豆/2\n(250-400克)"
    double bar = 0;        // the intake bar: grams rounded, halved first for groups 1 to 3
    double reference = 0;  // the reference bar
    Rgb colour;            // of the intake bar
};

struct FoodGroupPage {
    QString title;
    bool computed = false;  // false: the workspace has no dishes, the cells stay empty
    // The lower bound of the age group; the pagoda's amounts are for adults.
    double age = 111;
    std::array<FoodGroupRow, kFoodGroups> rows;

    // Children and adolescents (17 or younger) do not get the page.
    bool refused() const { return age <= 17; }
};

// Page 5 from the group amounts; `amounts` null gives the empty page.
FoodGroupPage makeFoodGroupPage(const GroupAmounts* amounts, double age);

}  // namespace nutrition
