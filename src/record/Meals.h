#pragma once

#include "nutrition/Meals.h"
#include "nutrition/ResultPages.h"

#include <QString>
#include <QStringList>

// The meals of a diet record, the link that ties food rows to their dish, and the colours the
// grids give each meal.
namespace record {

inline const QString& kBreakfast = nutrition::kBreakfast;
inline const QString& kLunch = nutrition::kLunch;
inline const QString& kDinner = nutrition::kDinner;
inline const QString& kSnack = nutrition::kSnack;
// Not a meal of a row: the selection of every meal. Label mode works in it throughout.
inline const QString& kWholeDay = nutrition::kWholeDay;

// The four meals in day order: 早餐, 午餐, 晚餐, 加餐.
const QStringList& meals();
bool isMeal(const QString& text);
// The five meal buttons: the four meals and 全日.
const QStringList& mealSelections();

// The link of a dish: its meal followed by its name ("早餐米饭"). Food rows of the dish carry it.
inline QString dishLink(const QString& meal, const QString& dishName) {
    return meal + dishName;
}

// Widest dish name a master row holds, in GBK bytes (10 Chinese characters).
constexpr int kMaxDishNameBytes = 20;

// The character of a day workspace in texts like "周三": 日 一 二 三 四 五 六 for 0 ... 6, empty
// for the summary (7) and anything else.
QString dayCharacter(int workspace);

using nutrition::Rgb;

// Text of every grid row is black; the background says the meal.
inline constexpr Rgb kTextColour{0, 0, 0};
// Rows of no meal, and every row of the food grid in dish mode.
inline constexpr Rgb kGridColour{242, 248, 231};

// The colour of a meal: its button, its rows in the dish grid and in the food grid of the
// ingredient list. The grid colour for anything that is not a meal.
Rgb mealColour(const QString& meal);
// The current row of the ingredient list and of the dish grid: a darker shade of the meal.
Rgb currentMealColour(const QString& meal);
// The current row of the food grid in dish mode (the other rows keep the grid colour).
Rgb currentDishModeColour(const QString& meal);

}  // namespace record
