#pragma once

#include <QString>

// Field names and positions of the diet-record tables (see store/Layouts.h). Workspace tables are
// checked against their layout when they open, so the positions hold for every row read here.
namespace record::fields {

inline const QString kCode = QStringLiteral("BH");
inline const QString kName = QStringLiteral("Name");
inline const QString kAmount = QStringLiteral("用量");
inline const QString kGroup = QStringLiteral("类别");
inline const QString kMeal = QStringLiteral("餐别");
inline const QString kLink = QStringLiteral("关联");
inline const QString kDishName = QStringLiteral("饭菜名称");

// Nutrient column k = 1 ... 28: "Y01" ... "Y28".
inline QString nutrient(int k) {
    return QStringLiteral("Y%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Positions in a detail row.
constexpr int kDetailCode = 0;
constexpr int kDetailName = 1;
constexpr int kDetailAmount = 2;
constexpr int kDetailFirstNutrient = 3;  // Y01; nutrient k sits at 2 + k
constexpr int kDetailGroup = 31;
constexpr int kDetailMeal = 32;
constexpr int kDetailLink = 33;

// Positions in a master row (day and summary layouts share the first four).
constexpr int kMasterDishName = 0;
constexpr int kMasterMeal = 1;
constexpr int kMasterAmount = 2;
constexpr int kMasterLink = 3;
// ... and only the day layout has these.
constexpr int kMasterPicture = 4;
constexpr int kMasterImage = 5;
constexpr int kMasterMemo = 6;

}  // namespace record::fields
