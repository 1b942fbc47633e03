/*
 * Holds the nutrition-panel tables and the rules that turn a content into a declared value, its
 * cell text and its NRV percent. Lookups are linear scans over the fixed arrays, whose entries
 * live for the whole program, so returned pointers stay valid. labelNrv goes from a nutrient's
 * column through recordColumn's reference position to the reference-value table. nrvPercent and
 * declaredText expect a value that declaredValue has already produced.
 */
#include "nutrition/LabelRules.h"

#include "base/Numbers.h"
#include "nutrition/Catalogue.h"

#include <cmath>

namespace nutrition {

namespace {

using namespace columns;

// Rounding interval and "0" limit per 100 g or portion, as we read table 1 of the standard.
// Units follow the food table's columns (energy converted to kJ).
constexpr LabelNutrient kNutrients[] = {
    {kEnergy, "能量", "kJ", 0, 17, true},        {kProtein, "蛋白质", "g", 1, 0.5, true},
    {kFat, "脂肪", "g", 1, 0.5, true},           {kCarbohydrate, "碳水化合物", "g", 1, 0.5, true},
    {kSodium, "钠", "mg", 0, 5, true},           {kFibre, "膳食纤维", "g", 1, 0.5, false},
    {kCholesterol, "胆固醇", "mg", 0, 5, false}, {kVitaminA, "维生素A", "μgRE", 0, 8, false},
    {kVitaminD, "维生素D", "μg", 1, 0.1, false}, {kVitaminE, "维生素E", "mgα-TE", 2, 0.28, false},
    {kB1, "维生素B1", "mg", 2, 0.03, false},     {kB2, "维生素B2", "mg", 2, 0.03, false},
    {kB6, "维生素B6", "mg", 2, 0.03, false},     {kB12, "维生素B12", "μg", 2, 0.05, false},
    {kVitaminC, "维生素C", "mg", 1, 2.0, false}, {kNiacin, "烟酸", "mg", 2, 0.28, false},
    {kFolate, "叶酸", "μg", 0, 8, false},        {kCalcium, "钙", "mg", 0, 8, false},
    {kPhosphorus, "磷", "mg", 0, 14, false},     {kPotassium, "钾", "mg", 0, 20, false},
    {kMagnesium, "镁", "mg", 0, 6, false},       {kIron, "铁", "mg", 1, 0.3, false},
    {kZinc, "锌", "mg", 2, 0.30, false},         {kIodine, "碘", "μg", 1, 3.0, false},
    {kSelenium, "硒", "μg", 1, 1.0, false},      {kCopper, "铜", "mg", 2, 0.03, false},
    {kManganese, "锰", "mg", 2, 0.06, false},
};

// One reference value per reference position; a position missing from the table gives nullopt.
struct ReferenceValue {
    int r;
    double value;
};
// Nutrient reference values of GB 28050-2011 by reference position (energy in kJ).
constexpr ReferenceValue kReferenceValues[] = {
    {1, 8400}, {2, 60},  {3, 60},   {4, 300},  {5, 25},    {6, 300},   {7, 800},  {8, 5},
    {9, 14},   {10, 80}, {11, 1.4}, {12, 1.4}, {13, 1.4},  {14, 2.4},  {15, 100}, {16, 5},
    {17, 400}, {18, 14}, {19, 800}, {20, 700}, {21, 2000}, {22, 2000}, {23, 300}, {25, 15},
    {26, 150}, {27, 15}, {28, 50},  {29, 1.5}, {32, 3},
};

}  // namespace

std::span<const LabelNutrient> labelNutrients() {
    return kNutrients;
}

const LabelNutrient* labelNutrient(int column) {
    for (const LabelNutrient& n : kNutrients) {
        if (n.column == column)
            return &n;
    }
    return nullptr;
}

const LabelNutrient* labelNutrientNamed(const QString& name) {
    for (const LabelNutrient& n : kNutrients) {
        // Exact match on the panel name, converting each entry from UTF-8 as it is compared.
        if (name == QString::fromUtf8(n.name))
            return &n;
    }
    return nullptr;
}

std::optional<double> labelReferenceValue(int r) {
    for (const ReferenceValue& v : kReferenceValues) {
        if (v.r == r)
            return v.value;
    }
    return std::nullopt;
}

double labelNrv(const LabelNutrient& n) {
    // A position the table lacks gives 0, which nrvPercent treats as no NRV.
    return labelReferenceValue(recordColumn(n.column).referencePosition).value_or(0);
}

double declaredValue(const LabelNutrient& n, double content) {
    // NaN and infinite contents are declared as 0, like contents at or under the limit. Example:
    // sodium 5 mg against limit 5 gives 0, 6 mg gives 6; protein 0.56 g rounds to 0.6.
    if (!std::isfinite(content) || content <= n.zeroLimit)
        return 0;
    return base::roundHalfEven(content, n.decimals);
}

int nrvPercent(const LabelNutrient& n, double declared) {
    const double nrv = labelNrv(n);
    // Without an NRV, or for a declared 0, the percent is 0.
    if (nrv <= 0 || declared <= 0)
        return 0;
    // Example: a declared 12.0 against an NRV of 60 gives 12.0 × 100 / 60 = 20.
    return static_cast<int>(base::roundHalfEven(declared * 100 / nrv, 0));
}

QString declaredText(const LabelNutrient& n, double declared) {
    // A declared 0 prints as "0" without decimals; any other value keeps the nutrient's decimals,
    // so vitamin E 0.3 reads "0.30 mgα-TE".
    const QString number =
        declared == 0 ? QStringLiteral("0") : QString::number(declared, 'f', n.decimals);
    return number + QLatin1Char(' ') + QString::fromUtf8(n.unit);
}

}  // namespace nutrition
