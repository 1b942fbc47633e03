// What a nutrition information panel declares: every nutrient's "0" limit and rounding interval,
// the cell texts, and NRV% as whole numbers.

#include "nutrition/LabelRules.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using nutrition::LabelNutrient;

const LabelNutrient& named(const char* name) {
    const LabelNutrient* n = nutrition::labelNutrientNamed(QString::fromUtf8(name));
    EXPECT_NE(n, nullptr) << name;
    static const LabelNutrient none{};
    return n ? *n : none;
}

QString declared(const LabelNutrient& n, double content) {
    return nutrition::declaredText(n, nutrition::declaredValue(n, content));
}

// For each nutrient: a content exactly at its "0" limit is declared as 0, and one above it is
// rounded to the interval (halves to even). Several contents above the limit still round down
// to the limit itself (protein 0.51 g gives 0.5 g, not 0).
TEST(LabelRules, EveryNutrientHasItsZeroLimitAndInterval) {
    struct Case {
        const char* name;
        double limit;
        const char* atLimit;
        double above;
        const char* aboveText;
    } cases[] = {
        {"能量", 17, "0 kJ", 1045.5, "1046 kJ"},
        {"蛋白质", 0.5, "0 g", 0.51, "0.5 g"},
        {"脂肪", 0.5, "0 g", 12.25, "12.2 g"},
        {"碳水化合物", 0.5, "0 g", 58.06, "58.1 g"},
        {"钠", 5, "0 mg", 5.5, "6 mg"},
        {"膳食纤维", 0.5, "0 g", 3.14, "3.1 g"},
        {"胆固醇", 5, "0 mg", 162.4, "162 mg"},
        {"维生素A", 8, "0 μgRE", 8.6, "9 μgRE"},
        {"维生素D", 0.1, "0 μg", 0.26, "0.3 μg"},
        {"维生素E", 0.28, "0 mgα-TE", 1.234, "1.23 mgα-TE"},
        {"维生素B1", 0.03, "0 mg", 0.031, "0.03 mg"},
        {"维生素B2", 0.03, "0 mg", 0.12, "0.12 mg"},
        {"维生素B6", 0.03, "0 mg", 0.046, "0.05 mg"},
        {"维生素B12", 0.05, "0 μg", 0.051, "0.05 μg"},
        {"维生素C", 2.0, "0 mg", 2.04, "2.0 mg"},
        {"烟酸", 0.28, "0 mg", 1.1, "1.10 mg"},
        {"叶酸", 8, "0 μg", 8.4, "8 μg"},
        {"钙", 8, "0 mg", 36.5, "36 mg"},
        {"磷", 14, "0 mg", 14.2, "14 mg"},
        {"钾", 20, "0 mg", 20.6, "21 mg"},
        {"镁", 6, "0 mg", 6.49, "6 mg"},
        {"铁", 0.3, "0 mg", 0.36, "0.4 mg"},
        {"锌", 0.30, "0 mg", 0.304, "0.30 mg"},
        {"碘", 3.0, "0 μg", 3.04, "3.0 μg"},
        {"硒", 1.0, "0 μg", 1.06, "1.1 μg"},
        {"铜", 0.03, "0 mg", 0.031, "0.03 mg"},
        {"锰", 0.06, "0 mg", 0.061, "0.06 mg"},
    };
    QStringList tested;
    for (const Case& c : cases) {
        const LabelNutrient& n = named(c.name);
        EXPECT_EQ(declared(n, c.limit).toStdString(), c.atLimit) << c.name;
        EXPECT_EQ(declared(n, c.above).toStdString(), c.aboveText) << c.name;
        EXPECT_EQ(declared(n, 0).toStdString(), c.atLimit) << c.name;
        tested << QString::fromUtf8(c.name);
    }
    // The panel's list is exactly these, the core nutrients first and marked so.
    QStringList listed;
    for (const LabelNutrient& n : nutrition::labelNutrients()) {
        listed << QString::fromUtf8(n.name);
        EXPECT_EQ(n.core, listed.size() <= 5) << n.name;
    }
    EXPECT_EQ(listed, tested);
}

// NRV% of the declared value, as a whole number with halves to even; a declared 0 is 0%.
TEST(LabelRules, NrvPercentIsAWholeNumberOfTheDeclaredValue) {
    struct Case {
        const char* name;
        double declared;
        int percent;
    } cases[] = {
        {"能量", 1046, 12},                                           // 12.45
        {"能量", 8400, 100},                                          // the NRV itself
        {"蛋白质", 0, 0},    {"蛋白质", 1.5, 2},                      // 2.5: to even
        {"蛋白质", 2.1, 4},                                           // 3.5: to even
        {"钠", 10, 0},                                                // 0.5: to even
        {"钠", 2000, 100},   {"维生素A", 800, 100}, {"锰", 0.06, 2},  // of 3 mg
        {"铜", 0.75, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nutrition::nrvPercent(named(c.name), c.declared), c.percent)
            << c.name << " " << c.declared;
}

// The reference values by position: energy in kJ, manganese among the standard's values, and
// none for chloride.
TEST(LabelRules, ReferenceValuesByPosition) {
    EXPECT_EQ(nutrition::labelReferenceValue(1), 8400);
    EXPECT_EQ(nutrition::labelReferenceValue(22), 2000);
    EXPECT_EQ(nutrition::labelReferenceValue(32), 3);
    EXPECT_FALSE(nutrition::labelReferenceValue(24));
    EXPECT_FALSE(nutrition::labelReferenceValue(38));
    EXPECT_EQ(nutrition::labelNutrient(1), nullptr);  // water is not declared
    EXPECT_EQ(nutrition::labelNutrientNamed(QStringLiteral("水分")), nullptr);
}

}  // namespace
