#pragma once

#include <QString>

#include <array>

// The meals of a day as rows, buttons, menus and pages name them: the one place their names
// are spelt.
namespace nutrition {

inline const QString kBreakfast = QStringLiteral("早餐");
inline const QString kLunch = QStringLiteral("午餐");
inline const QString kDinner = QStringLiteral("晚餐");
inline const QString kSnack = QStringLiteral("加餐");
// "全日" selects every row of a workspace; as the meal of a row it means the row belongs to no
// meal.
inline const QString kWholeDay = QStringLiteral("全日");

constexpr int kMeals = 4;
// "早餐", "午餐", "晚餐", "加餐", in this order.
const std::array<QString, kMeals>& mealNames();
// Position of a meal text in mealNames(); -1 for anything else ("全日", "早加餐", "").
int mealIndex(const QString& meal);

}  // namespace nutrition
