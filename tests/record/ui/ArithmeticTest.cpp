/*
 * Checks that evaluateArithmetic turns a typed calculator line into a number, or into no value
 * when the line cannot be read, for each line in a table.
 */
#include "record/ui/Arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

TEST(Arithmetic, CalculatorLines) {
    struct Case {
        const char* line;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"150", 150},
        {".5", 0.5},
        {"2*75+30", 180},
        {"2+3*4", 14},  // products first
        {"(2+3)*4", 20},
        {"10-4-3", 3},  // left to right
        {"100/8/5", 2.5},
        {"-3+5", 2},
        {"2*-3", -6},
        {"-(1+2)", -3},
        {" 2 × 75 ÷ 3 ", 50},         // the keypad's signs, blanks
        {"２＊７５＋（３０）", 180},  // as a Chinese input method types it
        {"1/0", std::nullopt},
        {"", std::nullopt},
        {"2+", std::nullopt},
        {"(2+3", std::nullopt},
        {"2+3)", std::nullopt},
        {"()", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"2a", std::nullopt},
        {"1e5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line goes through QString::fromUtf8, so the keypad signs and the full-width digits
        // and brackets reach the evaluator as typed.
        const std::optional<double> v = record::evaluateArithmetic(QString::fromUtf8(c.line));
        // Whether a value was produced must match before anything else is checked, so a line that
        // should fail stops its case before any value is compared.
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value);
        }
    }
}

}  // namespace
