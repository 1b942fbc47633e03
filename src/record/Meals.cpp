/*
 * Turns nutrition's meal names into a list built once, and uses each meal's position in that list
 * to pick a row shade from one of three five-entry tables. The selection list adds the whole day
 * to the meals, and a day workspace number maps to a weekday character.
 */
#include "record/Meals.h"

namespace record {

const QStringList& meals() {
    static const QStringList kMeals = [] {
        QStringList list;
        for (const QString& meal : nutrition::mealNames()) list << meal;
        return list;
    }();
    return kMeals;
}

bool isMeal(const QString& text) {
    return meals().contains(text);
}

const QStringList& mealSelections() {
    static const QStringList kSelections = {kBreakfast, kLunch, kDinner, kSnack, kWholeDay};
    return kSelections;
}

QString dayCharacter(int workspace) {
    static const QString kDays = QStringLiteral("日一二三四五六");
    // Workspace 3 gives 三. The summary's 7 and any negative number fall outside the string and
    // give an empty string.
    return workspace >= 0 && workspace < kDays.size() ? QString(kDays.at(workspace)) : QString();
}

namespace {

// One shade per meal, in the order of meals(); the last entry is for rows without a meal.
Rgb pick(const QString& meal, const Rgb (&shades)[5]) {
    const int i = static_cast<int>(meals().indexOf(meal));
    // indexOf returns -1 for text that is not a meal, such as the whole day, and -1 picks the
    // fifth, no-meal entry.
    return shades[i < 0 ? 4 : i];
}

}  // namespace

Rgb mealColour(const QString& meal) {
    static const Rgb kShades[5] = {
        {188, 254, 190}, {254, 216, 207}, {202, 223, 255}, {247, 247, 166}, kGridColour};
    return pick(meal, kShades);
}

Rgb currentMealColour(const QString& meal) {
    static const Rgb kShades[5] = {
        {160, 225, 140}, {229, 174, 155}, {164, 190, 238}, {231, 235, 82}, {141, 188, 107}};
    return pick(meal, kShades);
}

Rgb currentDishModeColour(const QString& meal) {
    static const Rgb kShades[5] = {
        {160, 225, 140}, {245, 190, 171}, {167, 201, 252}, {231, 235, 82}, {141, 188, 107}};
    return pick(meal, kShades);
}

}  // namespace record
