#pragma once

#include <QString>

namespace base {

// Rounds x to n decimals, halves to even: x * 10^n rounded to the nearest integer (ties to even),
// then divided by 10^n. n may be 0.
double roundHalfEven(double x, int decimals);

// The program's number text: the shortest general decimal form with at most 15 significant
// digits and no trailing zeros. Plain notation for 1E-5 <= |x| < 1E15, otherwise scientific
// ("1E-10", "1.5E20"). NaN and infinities read "NAN", "INF", "-INF".
QString numberText(double x);

// Parses a decimal number as a user or a settings file writes it (leading/trailing blanks
// allowed, '.' as decimal point, optional exponent). nullopt-like: *ok false when not a number.
double parseNumber(const QString& text, bool* ok);

}  // namespace base
