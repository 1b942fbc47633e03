#pragma once

#include <QString>

#include <optional>

namespace record {

// The value of a calculator line: numbers ("12", "0.5", ".5"), + - * / (also × ÷ and the full-
// width forms), unary minus and parentheses, with the usual precedence. nullopt for a line that
// is not a complete expression, and for a division by zero.
std::optional<double> evaluateArithmetic(const QString& text);

}  // namespace record
