/*
 * Checks the nutrition catalogue's lookup tables and unit conversions. It matches record columns
 * against food-table column names and reference positions, checks the rounding of energy converted
 * from kilocalories in each unit, and checks weight units in grams.
 */
#include "nutrition/Catalogue.h"

#include <gtest/gtest.h>

namespace {

using nutrition::EnergyUnit;

TEST(Catalogue, RecordColumnsAndReferencePositionsPointAtEachOther) {
    for (const auto& c : nutrition::recordColumns()) {
        // Record column k is food-table column Y(28+k), so k = 1 is Y29.
        EXPECT_EQ(QString::fromLatin1(c.foodColumn), QStringLiteral("Y%1").arg(28 + c.k));
        // Position 0 means the column has no reference value, so only nonzero positions are
        // checked to point back.
        if (c.referencePosition != 0) {
            EXPECT_EQ(nutrition::referencePosition(c.referencePosition).recordColumn, c.k)
                << c.field;
        }
    }
    // The number after Y is read with either case of the letter; a field without that form gives
    // 0.
    EXPECT_EQ(nutrition::recordColumnOfField(QStringLiteral("Y05")), 5);
    EXPECT_EQ(nutrition::recordColumnOfField(QStringLiteral("y28")), 28);
    EXPECT_EQ(nutrition::recordColumnOfField(QStringLiteral("用量")), 0);
}

TEST(Catalogue, EnergyUnitsConvertToWholeKcalAndKjAndHundredthsOfMj) {
    // A whole megajoule is some 239 kcal: megajoules keep two decimals.
    struct Case {
        double kcal;
        EnergyUnit unit;
        double expect;
    } cases[] = {
        {80, EnergyUnit::Kcal, 80},   {80, EnergyUnit::KJ, 335},
        {80, EnergyUnit::MJ, 0.33},   {53, EnergyUnit::MJ, 0.22},
        {700, EnergyUnit::MJ, 2.93},  {2140, EnergyUnit::KJ, 8954},
        {1800, EnergyUnit::KJ, 7531}, {1800, EnergyUnit::MJ, 7.53},
        {1791, EnergyUnit::MJ, 7.49}, {2140.4, EnergyUnit::Kcal, 2140},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nutrition::energyFromKcal(c.kcal, c.unit), c.expect) << c.kcal;
    }
    // Eight megajoules are 8000 kJ, divided by 4.184 to give kilocalories.
    EXPECT_NEAR(nutrition::energyToKcal(8, EnergyUnit::MJ), 8000 / 4.184, 1e-9);
    EXPECT_EQ(nutrition::energyUnitFromName(QStringLiteral("MJ")), EnergyUnit::MJ);
    EXPECT_EQ(nutrition::energyUnitFromName(QStringLiteral("kj")), EnergyUnit::KJ);
    // Unit names match in any case; an unknown one gives an empty optional.
    EXPECT_FALSE(nutrition::energyUnitFromName(QStringLiteral("cal")).has_value());
}

TEST(Catalogue, WeightUnitsInGrams) {
    struct Case {
        const char* name;
        double grams;
        bool known;
    } cases[] = {{"g", 1, true},    {"kg", 1000, true}, {"两", 50, true},
                 {"斤", 500, true}, {"", 1, false},     {"lb", 1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(nutrition::gramsPerUnit(QString::fromUtf8(c.name)), c.grams) << c.name;
        EXPECT_EQ(nutrition::isKnownWeightUnit(QString::fromUtf8(c.name)), c.known) << c.name;
    }
}

}  // namespace
