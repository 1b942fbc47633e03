/*
 * Checks the number helpers and the value marks. It covers rounding half to even at n decimals,
 * the shortest text of a double, and strict parsing of decimal text. It also covers the tiny
 * stored values that stand for marks such as trace or not measured. The marks are stored as the
 * doubles 1E-10 to 6E-10, read back to a flag and a cell text, and count as zero in any
 * calculation. The cell parser turns typed text into such a mark or a plain number.
 */
#include "base/Numbers.h"
#include "base/ValueFlags.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Numbers, RoundsHalfToEven) {
    struct Case {
        double x;
        int n;
        double expect;
    } cases[] = {
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.5, 0, 2},
        {-2.5, 0, -2},
        {3.5, 0, 4},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {12.345, 1, 12.3},
        {2.25, 1, 2.2},
        {2.35, 1, 2.4},
        {1234.5678, 0, 1235},
        {-0.0625, 3, -0.062},
        // x * 10^n is taken as the machine computes it: 2.675 * 100 gives exactly 267.5.
        {2.675, 2, 2.68},
        {1.005, 2, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(base::roundHalfEven(c.x, c.n), c.expect) << c.x << " to " << c.n;
    }
}

// Texts keep at most 15 significant digits, so 0.1 + 0.2 prints 0.3 and one third shows fifteen
// 3s. Exponent form, with a capital E and no padding, takes over from 1E15 upward and below
// 0.0001; 0.0001 itself stays plain.
TEST(Numbers, NumberTextIsShortestGeneralForm) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {-1, "-1"},
        {2140, "2140"},
        {80.3, "80.3"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1e-10, "1E-10"},
        {3e-10, "3E-10"},
        {-2.5e-7, "-2.5E-7"},
        {100.25, "100.25"},
        {64, "64"},
        {0.8, "0.8"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::numberText(c.x).toStdString(), c.text);
    // NaN gets its own word instead of a number.
    EXPECT_EQ(base::numberText(std::nan("")), QStringLiteral("NAN"));
}

TEST(Numbers, ParsesOnlyPlainDecimalNumbers) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12", true, 12},  {" 0.5 ", true, 0.5}, {"-3", true, -3},    {"1E-10", true, 1e-10},
        {"", false, 0},    {"abc", false, 0},    {"12a", false, 0},   {"0x10", false, 0},
        {"inf", false, 0}, {"nan", false, 0},    {"+2.5", true, 2.5}, {"+-3", false, 0},
        {"1,5", false, 0},
    };
    for (const auto& c : cases) {
        // ok starts at the opposite of the expected answer, so each case proves the parser writes
        // it either way. Surrounding spaces and one plus sign are allowed. Hex, infinity, NaN, a
        // comma decimal and trailing letters are refused, and the value is then 0.
        bool ok = !c.ok;
        const double v = base::parseNumber(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

// 7E-10 and 1.5E-10 lie among the marks but are ordinary values and print as numbers.
TEST(ValueFlags, TinyStoredValuesReadAsMarksAndCountZero) {
    struct Case {
        double stored;
        base::ValueFlag flag;
        const char* shown;
    } cases[] = {
        {1e-10, base::ValueFlag::Trace, "Tr"},
        {2e-10, base::ValueFlag::NotDetected, "..."},
        {3e-10, base::ValueFlag::NotMeasured, "—"},
        {4e-10, base::ValueFlag::EstimatedZero, "(0)"},
        {5e-10, base::ValueFlag::Estimated, "()"},
        {6e-10, base::ValueFlag::NotComputable, "un"},
        {7e-10, base::ValueFlag::None, "7E-10"},
        {1.5e-10, base::ValueFlag::None, "1.5E-10"},
        {0, base::ValueFlag::None, "0"},
        {12.5, base::ValueFlag::None, "12.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::valueFlag(c.stored), c.flag) << c.stored;
        EXPECT_EQ(base::nutrientCellText(c.stored).toStdString(), c.shown);
        if (c.flag != base::ValueFlag::None) {
            // For a mark, the stored value and the flag turn into each other both ways, and the
            // mark weighs nothing in a calculation.
            EXPECT_EQ(base::valueFlagStored(c.flag), c.stored);
            EXPECT_EQ(base::nutrientForCalculation(c.stored), 0.0);
        }
    }
    // An empty cell shows nothing and counts as zero; a plain number passes through unchanged.
    EXPECT_EQ(base::nutrientCellText(std::nullopt), QString());
    EXPECT_EQ(base::nutrientForCalculation(std::nullopt), 0.0);
    EXPECT_EQ(base::nutrientForCalculation(12.5), 12.5);
}

// Marks are case-sensitive, so "tr" is refused, and negative numbers are refused as well.
TEST(ValueFlags, CellTextsReadAsFlagsNumbersOrNull) {
    struct Case {
        const char* text;
        bool ok;
        std::optional<double> value;
    };
    // Both spellings of the ellipsis and of the dash; anything else must be a plain number that
    // is not negative.
    const Case cases[] = {
        {"", true, std::nullopt},     {"  ", true, std::nullopt},   {"Tr", true, 1e-10},
        {"...", true, 2e-10},         {"…", true, 2e-10},           {"—", true, 3e-10},
        {"－", true, 3e-10},          {"(0)", true, 4e-10},         {"()", true, 5e-10},
        {"un", true, 6e-10},          {"12.5", true, 12.5},         {"0", true, 0.0},
        {"3E-10", true, 3e-10},       {"-1", false, std::nullopt},  {"tr", false, std::nullopt},
        {"1,5", false, std::nullopt}, {"abc", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const base::NutrientCellInput in = base::parseNutrientCell(QString::fromUtf8(c.text));
        EXPECT_EQ(in.ok, c.ok) << c.text;
        // A mark is compared by what its cell shows rather than by its exact double, so any stored
        // value that reads as the same mark passes. For example, the number 3E-10 must show as the
        // dash.
        if (c.ok && c.value && *c.value < 1e-9) {
            ASSERT_TRUE(in.value) << c.text;
            EXPECT_EQ(base::nutrientCellText(in.value), base::nutrientCellText(c.value)) << c.text;
        } else if (c.ok) {
            // Refused texts leave the value unchecked; the others must match exactly, including
            // nullopt for a blank cell.
            EXPECT_EQ(in.value, c.value) << c.text;
        }
    }
}

// A total counts the rows whose food has a measured value: marks that say "little or none was
// found" are measurements, marks that say "not measured" or "cannot be given" are not.
TEST(ValueFlags, MeasuredValuesAreNumbersAndTheMarksOfAMeasurement) {
    struct Case {
        const char* cell;  // as typed; "" is an empty cell
        bool measured;
    };
    const Case cases[] = {
        {"12.5", true},
        {"0", true},
        {"Tr", true},
        {"...", true},
        {"(0)", true},
        {"—", false},
        {"()", false},
        {"un", false},
        {"", false},
        // As the food table stores them.
        {"1E-10", true},
        {"4E-10", true},
        {"3E-10", false},
        {"5E-10", false},
        {"6E-10", false},
        {"1E-9", true},  // a tiny number that is no mark
    };
    // Every cell here must parse; the check is only which parsed values count toward a total.
    for (const Case& c : cases) {
        const base::NutrientCellInput in = base::parseNutrientCell(QString::fromUtf8(c.cell));
        ASSERT_TRUE(in.ok) << c.cell;
        EXPECT_EQ(base::nutrientMeasured(in.value), c.measured) << c.cell;
    }
}

}  // namespace
