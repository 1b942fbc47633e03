#pragma once

#include <QString>

#include <optional>
#include <span>

// What a printed nutrition information panel (GB 28050-2011, 营养成分表) declares for each
// nutrient: its name and unit on the panel, the interval its value is rounded to, the limit at or
// under which it is declared as 0, and its nutrient reference value (NRV). Every figure per
// 100 g or per portion. The single place these numbers live.
namespace nutrition {

struct LabelNutrient {
    int column;        // record column k (columns::kEnergy, ...)
    const char* name;  // as the panel names it
    const char* unit;  // as the panel prints it after the value ("kJ", "g", "μgRE")
    int decimals;      // the rounding interval as decimals: 0 for 1, 1 for 0.1, 2 for 0.01
    double zeroLimit;  // a value at or under it is declared as 0
    bool core;         // always on the panel: energy, protein, fat, carbohydrate, sodium
};

// The nutrients a panel can declare, in the order the panel lists them: the core ones first.
std::span<const LabelNutrient> labelNutrients();
// The entry for record column k; null when the panel cannot declare it (water).
const LabelNutrient* labelNutrient(int column);
// The entry whose panel name is `name`; null for none.
const LabelNutrient* labelNutrientNamed(const QString& name);

// The nutrient's NRV in its panel unit; 0 when the standard gives none.
double labelNrv(const LabelNutrient& n);

// The value the panel declares for a content per 100 g or portion: "0" at or under the zero
// limit, else rounded to the interval (halves to even, as numbers are rounded by the standard
// for rounding).
double declaredValue(const LabelNutrient& n, double content);
// The NRV% of a declared value as a whole number (halves to even); 0 for a declared 0.
int nrvPercent(const LabelNutrient& n, double declared);
// The declared value as its panel cell: "1046 kJ", "3.2 g", "0 g".
QString declaredText(const LabelNutrient& n, double declared);

// The nutrient reference values of GB 28050-2011 by reference position r (energy in kJ), as the
// label reference set takes them; nullopt for a position the standard gives no value.
std::optional<double> labelReferenceValue(int r);

}  // namespace nutrition
