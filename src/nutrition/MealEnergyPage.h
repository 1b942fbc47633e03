#pragma once

#include "nutrition/DetailRow.h"
#include "nutrition/ResultPages.h"

#include <QString>

#include <array>
#include <optional>

namespace nutrition {

inline const QString kMealShareCaption = QStringLiteral("占总能量百分比");
inline const QString kRecommendedShareCaption = QStringLiteral("推荐比例");

// One meal's block of the meal energy page ("三餐能量比").
struct MealEnergyRow {
    QString caption;        // "早餐能量比"
    QString energyCaption;  // "早餐能量(千卡)"; "早餐能量(千焦)" in kJ
    // The meal's energy per day, a whole number in the unit; nullopt when the meal has none.
    std::optional<double> energy;
    std::optional<double> percent;  // of the day's or the reference energy, whole percent
    QString energyText;             // "500 (Kcal)"
    QString shareText;              // "23 ％"; the snack "6 %"
    QString recommended;            // "25～30 ％"; empty for the snack
};

struct MealEnergyPage {
    QString title;
    // The meal cells hold values. False when no energy was recorded with the three main meals,
    // or the day's energy is not positive.
    bool computed = false;
    // Breakfast, lunch and dinner hold no energy (snacks alone are not a day): the page tells
    // messages::kNoThreeMeals.
    bool mealsMissing = false;
    // The dishes hold all three main meals, so shares are of the day's energy; otherwise they
    // are of the reference energy.
    bool threeMeals = false;
    QString headerCaption;  // "全日总能量：" or, for the summary, "平均每日能量："
    // "2130(Kcal)": the day's energy, or the reference energy; empty unless the day's energy
    // is positive.
    QString header;
    double dayEnergy = 0;  // T, a whole number in the unit
    std::array<MealEnergyRow, kMeals> meals;
};

// What the meal energy page is made of.
struct MealEnergyInput {
    WorkspaceKind kind = WorkspaceKind::Day;
    // Energy of the rows of "早餐", "午餐", "晚餐" and "加餐" as the rows hold them (a summary's
    // rows are not averaged).
    std::array<double, kMeals> energies{};
    int dayCount = 1;
    bool threeMealDishes = false;  // the dishes include breakfast, lunch and dinner
    QString energyUnit;            // as stored: "Kcal", "kJ", "Mj"
    double referenceEnergy = 0;    // the energy reference as stored, in the unit
    // The recommended shares of breakfast, lunch and dinner as stored ("25～30").
    std::array<QString, 3> recommended;
};

// "全日总能量：" or "平均每日能量："
QString dayEnergyCaption(WorkspaceKind kind);

// Page 2. A meal without energy leaves its cells empty; a reference energy that is not positive
// leaves the shares empty where they would be taken of it.
MealEnergyPage makeMealEnergyPage(const MealEnergyInput& input);

}  // namespace nutrition
