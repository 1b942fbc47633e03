#pragma once

#include <QString>

// Field names and positions of the dish library tables (store/Layouts.h). The working tables are
// created by the program from those layouts, so the positions hold for every row read from them.
namespace dishes::fields {

inline const QString kName = QStringLiteral("Name");
inline const QString kCategory = QStringLiteral("类别");
inline const QString kLink = QStringLiteral("关联");
inline const QString kTotal = QStringLiteral("总量");
inline const QString kFood = QStringLiteral("原料名称");
inline const QString kAmount = QStringLiteral("用量");
inline const QString kSearchMark = QStringLiteral("CxBJ");
inline const QString kPrintMark = QStringLiteral("PrintBJ");

// Nutrient column k = 1 ... 28: "Y01" ... "Y28".
inline QString nutrient(int k) {
    return QStringLiteral("Y%1").arg(k, 2, 10, QLatin1Char('0'));
}

// CYBaseM: Name, 类别, 关联, Y01 ... Y28, 总量, 毛利率, 售价, PrintBJ, CxBJ.
constexpr int kDishName = 0;
constexpr int kDishCategory = 1;
constexpr int kDishLink = 2;
constexpr int kDishFirstNutrient = 3;
constexpr int kDishTotal = 31;
constexpr int kDishMargin = 32;
constexpr int kDishPrice = 33;
constexpr int kDishPrintMark = 34;
constexpr int kDishSearchMark = 35;

// CYBaseS: BH, 原料名称, 用量, Y01 ... Y28, 单价, 关联, 类别3, 类别.
constexpr int kIngredientCode = 0;
constexpr int kIngredientFood = 1;
constexpr int kIngredientAmount = 2;
constexpr int kIngredientFirstNutrient = 3;
constexpr int kIngredientUnitPrice = 31;
constexpr int kIngredientLink = 32;
constexpr int kIngredientGroup = 33;
constexpr int kIngredientCategory = 34;

// CYBaseT, in field order.
constexpr int kTextLink = 0;
constexpr int kTextSeasoningsMemo = 1;
constexpr int kTextSeasonings = 2;
constexpr int kTextTaste = 3;
constexpr int kTextFeaturesMemo = 4;
constexpr int kTextFeatures = 5;
constexpr int kTextMethod = 6;
constexpr int kTextMethodText = 7;
constexpr int kTextNature = 8;
constexpr int kTextEffectsMemo = 9;
constexpr int kTextEffects = 10;
constexpr int kTextSuitable = 11;
constexpr int kTextUnsuitable = 12;
constexpr int kTextPicture = 13;

// UserCYName: Name, 类别, 总量, Bj.
inline const QString kDishNameBj = QStringLiteral("Bj");

}  // namespace dishes::fields
