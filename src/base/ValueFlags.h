#pragma once

#include <QString>

#include <optional>

// Marks of the food composition tables, stored as tiny numbers in nutrient cells.
namespace base {

enum class ValueFlag {
    None = 0,
    Trace = 1,          // 1E-10 "Tr"
    NotDetected = 2,    // 2E-10 "..."
    NotMeasured = 3,    // 3E-10 "—"
    EstimatedZero = 4,  // 4E-10 "(0)"
    Estimated = 5,      // 5E-10 "()"
    NotComputable = 6,  // 6E-10 "un"
};

// The flag a stored value stands for: its number text must read "1E-10" ... "6E-10".
ValueFlag valueFlag(double stored);

// Display text of a flag ("Tr", "...", "—", "(0)", "()", "un"); empty for None.
QString valueFlagText(ValueFlag flag);

// The flag a cell text names: "Tr", "..." (or "…"), "—" (or "－"), "(0)", "()", "un"; None for
// any other text.
ValueFlag valueFlagFromText(const QString& text);

// Caption of a flag in the value-flag menus ("Tr  微量", ...) and its hint (what it means).
QString valueFlagMenuCaption(ValueFlag flag);
QString valueFlagHint(ValueFlag flag);

// A nutrient cell from a text as typed or exchanged: empty is a null cell, a flag symbol is the
// flag's stored value, otherwise a number that is not negative. `ok` is false for other texts.
struct NutrientCellInput {
    bool ok = false;
    std::optional<double> value;
};
NutrientCellInput parseNutrientCell(const QString& text);

// The stored value of a flag (1E-10 ... 6E-10); 0 for None.
double valueFlagStored(ValueFlag flag);

// What a nutrient cell shows: the flag's text, or the number text of the value; empty for null.
QString nutrientCellText(std::optional<double> stored);

// What a nutrient cell counts in a calculation: flags (any value below 1e-9) and null count 0.
double nutrientForCalculation(std::optional<double> stored);

// Whether a nutrient cell holds a measured value: a number, "Tr", "..." and "(0)" do; "—", "()",
// "un" and an empty cell do not (they count 0 in a calculation, but 0 is not what the food holds).
bool nutrientMeasured(std::optional<double> stored);

}  // namespace base
