/*
 * Tests computeReferenceSet, which turns a source (table, height-weight or label), a person and an
 * energy unit into the box texts, their labels, a record number and the BMI assessment. It uses
 * the shipped reference intake table and a few standard-weight rows. The compute helper fixes
 * those two inputs, so each test varies only the source, the person and the unit. Further tests
 * pin how boxValue reads box texts and how the age-band helpers map an age to a row age, a band
 * text and a record.
 */
#include "nutrition/ReferenceSet.h"

#include "base/Numbers.h"

#include "ShippedData.h"

#include <gtest/gtest.h>

namespace {

using nutrition::EnergyUnit;
using nutrition::Pregnancy;
using nutrition::ReferenceSource;

// The shipped 2013 reference intake table.
const nutrition::ReferenceTable& dris() {
    return test::shippedReferenceTable();
}

// The standard weight rows used by the height-weight examples.
QList<nutrition::StandardWeight> weights() {
    // The 11 and 16 rows match the children in HeightWeightMethod: their 37.69 and 50.81 come back
    // as standard weights 37.7 and 50.8, and the 2350 of the 11 row is the energy that case
    // expects. The 16 row has no such value, and its case still gets 2390.
    return {
        {1, false, 75, 9.4, 800},
        {1, true, 76.5, 10.05, 900},
        {11, true, 145.3, 37.69, 2350},
        {16, false, 160.1, 50.81, std::nullopt},
    };
}

nutrition::ReferencePerson tableProfile(bool male, double band, const char* labour) {
    nutrition::ReferencePerson p;
    p.male = male;
    p.bandAge = band;
    p.labour = QString::fromUtf8(labour);
    return p;
}

nutrition::ReferenceBoxes compute(ReferenceSource s, const nutrition::ReferencePerson& p,
                                  EnergyUnit u) {
    return nutrition::computeReferenceSet(s, p, u, dris(), weights());
}

TEST(ReferenceSet, TableMethodAdultWoman) {
    struct Case {
        EnergyUnit unit;
        const char* energy;
        const char* fat;
        const char* carbohydrate;
    } cases[] = {
        {EnergyUnit::Kcal, "1800", "50", "261"},
        {EnergyUnit::KJ, "7531", "50", "261"},  // 7531 / 4.184 = 1799.95 kcal
        {EnergyUnit::MJ, "7.53", "50", "261"},  // 7530 / 4.184 = 1799.71 kcal
    };
    // Only the energy text changes with the unit. Record 20 is the 18～ band, position 6 shows
    // kNoValue, and the energy label stays empty for an adult.
    for (const auto& c : cases) {
        const auto b = compute(ReferenceSource::Table, tableProfile(false, 18, "轻体力"), c.unit);
        EXPECT_EQ(b.record, 20);
        EXPECT_EQ(b.text(1).toStdString(), c.energy);
        EXPECT_EQ(b.text(2), QStringLiteral("55"));
        EXPECT_EQ(b.text(3).toStdString(), c.fat);
        EXPECT_EQ(b.text(4).toStdString(), c.carbohydrate);
        EXPECT_EQ(b.text(7), QStringLiteral("700"));
        EXPECT_EQ(b.text(25), QStringLiteral("20"));
        EXPECT_EQ(b.text(6), nutrition::kNoValue);
        EXPECT_EQ(b.fatLabel, QStringLiteral("20～30(%E)"));
        EXPECT_EQ(b.carbohydrateLabel, QStringLiteral("50～65(%E)"));
        EXPECT_EQ(b.energyLabel, QString());
    }
}

TEST(ReferenceSet, InfantsGetEnergyPerKilogramAndNoCarbohydrate) {
    // With a weight, the energy box holds 450 for 5 kg. Without one (the 0.5 band below) it holds
    // the per-kilogram 80, under the label kcal/(kg·d) in both cases.
    auto p = tableProfile(true, 0, "中体力");
    p.infantWeight = 5;
    const auto b = compute(ReferenceSource::Table, p, EnergyUnit::Kcal);
    EXPECT_EQ(b.record, 1);
    EXPECT_EQ(b.text(1), QStringLiteral("450"));
    EXPECT_EQ(b.energyLabel, QStringLiteral("kcal/(kg·d)"));
    EXPECT_EQ(b.text(3), QStringLiteral("48"));
    EXPECT_EQ(b.fatLabel, QString());
    EXPECT_EQ(b.text(4), nutrition::kNoValue);
    // Positions 5, 36 and 37 come back empty, while 4 and 34 show kNoValue, so an empty box and a
    // no-value box are different results.
    for (int r : {5, 36, 37}) EXPECT_EQ(b.text(r), QString()) << r;
    EXPECT_EQ(b.text(34), nutrition::kNoValue);

    p.bandAge = 0.5;
    // Resetting infantWeight makes the older case run without a weight, so its energy is the bare
    // per-kilogram figure.
    p.infantWeight.reset();
    const auto older = compute(ReferenceSource::Table, p, EnergyUnit::Kcal);
    EXPECT_EQ(older.record, 2);
    EXPECT_EQ(older.text(1), QStringLiteral("80"));
    EXPECT_EQ(older.text(3), QStringLiteral("40"));
}

TEST(ReferenceSet, PregnancyUsesItsRecordAndTeenageAddition) {
    struct Case {
        double band;
        const char* labour;
        const char* energy;
    } cases[] = {{18, "中体力", "2400"}, {14, "中体力", "2600"}, {14, "重体力", "2850"}};
    // Every band and labour level gives record 25, so pregnancy picks its own record. Energy is
    // 2400 for the 18～ band and 2600 for the 14～ band at the same labour, and 2850 with heavy
    // labour.
    for (const auto& c : cases) {
        auto p = tableProfile(false, c.band, c.labour);
        p.pregnancy = {Pregnancy::State::Pregnant, QStringLiteral("中期")};
        const auto b = compute(ReferenceSource::Table, p, EnergyUnit::Kcal);
        EXPECT_EQ(b.record, 25);
        EXPECT_EQ(b.text(1).toStdString(), c.energy) << c.band << c.labour;
        EXPECT_EQ(b.text(2), QStringLiteral("70"));
        EXPECT_EQ(b.text(25), QStringLiteral("24"));
    }
    auto p = tableProfile(false, 18, "轻体力");
    p.pregnancy = {Pregnancy::State::Lactating, QString()};
    // Lactation uses record 27 and needs no stage text.
    EXPECT_EQ(compute(ReferenceSource::Table, p, EnergyUnit::Kcal).record, 27);
}

TEST(ReferenceSet, HeightWeightMethod) {
    struct Case {
        bool male;
        double age, height, weight;
        const char* labour;
        EnergyUnit unit;
        double standardWeight;
        const char* energy;
        const char* protein;
        const char* fat;
        const char* carbohydrate;
        const char* bmi;
        const char* assessment;
        int record;
    } cases[] = {
        {true, 18, 169, 70.8, "轻体力", EnergyUnit::Kcal, 64, "2140", "80.3", "59.5", "310.4", "",
         "-", 20},
        {true, 18, 169, 70.8, "轻体力", EnergyUnit::KJ, 64, "8954", "80.3", "59.5", "310.4", "",
         "-", 20},
        {false, 30, 160, 55, "中体力", EnergyUnit::Kcal, 56.5, "2310", "86.5", "64.1", "334.6",
         "21.5", "体重正常", 20},
        {true, 55, 170, 90, "轻体力", EnergyUnit::Kcal, 65, "1620", "60.7", "45", "234.7", "31.1",
         "肥胖", 21},
        {true, 11, 145, 40, "中体力", EnergyUnit::Kcal, 37.7, "2350", "88.1", "65.3", "340.8", "",
         "-", 13},
        {false, 16, 160, 50, "轻体力", EnergyUnit::Kcal, 50.8, "2390", "89.6", "66.4", "346.4", "",
         "-", 18},
    };
    // Energy, protein, fat and carbohydrate follow from the standard weight and the labour level.
    // Only the 30 and 55 cases get a BMI and an assessment; the others show an empty BMI and "-".
    // The 55 case falls in record 21 and 16 in record 18.
    for (const auto& c : cases) {
        nutrition::ReferencePerson p;
        p.male = c.male;
        p.age = c.age;
        p.height = c.height;
        p.weight = c.weight;
        p.labour = QString::fromUtf8(c.labour);
        const auto b = compute(ReferenceSource::HeightWeight, p, c.unit);
        EXPECT_DOUBLE_EQ(b.standardWeight, c.standardWeight) << c.age;
        EXPECT_EQ(b.text(1).toStdString(), c.energy) << c.age;
        EXPECT_EQ(b.text(2).toStdString(), c.protein) << c.age;
        EXPECT_EQ(b.text(3).toStdString(), c.fat) << c.age;
        EXPECT_EQ(b.text(4).toStdString(), c.carbohydrate) << c.age;
        EXPECT_EQ(b.bmi.toStdString(), c.bmi) << c.age;
        EXPECT_EQ(b.assessment.toStdString(), c.assessment) << c.age;
        EXPECT_EQ(b.record, c.record) << c.age;
        // The note is hidden for ages 1 through 11 inclusive, so here only the 11 case hides it.
        EXPECT_EQ(b.noteHidden, c.age >= 1 && c.age <= 11) << c.age;
    }
}

TEST(ReferenceSet, LabelSourceUsesNutrientReferenceValues) {
    struct Case {
        EnergyUnit unit;
        const char* energy;
    } cases[] = {{EnergyUnit::KJ, "8400"}, {EnergyUnit::Kcal, "2008"}, {EnergyUnit::MJ, "8.4"}};
    for (const auto& c : cases) {
        // A default ReferencePerson is enough because the label source always gives record 20.
        // 8400 kJ is the reference energy, and the kcal text is 8400 / 4.184 = 2007.6, shown as
        // 2008.
        const auto b = compute(ReferenceSource::Label, nutrition::ReferencePerson{}, c.unit);
        EXPECT_EQ(b.text(1).toStdString(), c.energy);
        EXPECT_EQ(b.record, 20);
        EXPECT_EQ(b.text(3), QStringLiteral("60"));
        EXPECT_EQ(b.text(6), QStringLiteral("300"));
        EXPECT_EQ(b.text(29), QStringLiteral("1.5"));
        EXPECT_EQ(b.text(24), QStringLiteral("2300"));  // chloride of 18～
        EXPECT_EQ(b.text(35), QStringLiteral("400"));   // choline, female column
        EXPECT_EQ(b.text(34), QStringLiteral("310"));
    }
}

TEST(ReferenceSet, BoxValues) {
    bool isNumber = false;
    // kNoValue reads as 0, and an empty text reads as no value. Text that is not a number also
    // reads as no value and leaves the isNumber flag, passed by pointer, false.
    EXPECT_EQ(nutrition::boxValue(nutrition::kNoValue), 0.0);
    EXPECT_EQ(nutrition::boxValue(QStringLiteral("80.3")), 80.3);
    EXPECT_FALSE(nutrition::boxValue(QString()).has_value());
    EXPECT_FALSE(nutrition::boxValue(QStringLiteral("abc"), &isNumber).has_value());
    EXPECT_FALSE(isNumber);
}

TEST(AgeBands, BandsRowAgesAndRecords) {
    struct Case {
        double age;
        double rowAge;
        const char* band;
        int record;
    } cases[] = {
        {0, 0, "0～", 1},     {0.5, 0.5, "0.5～", 2}, {1, 1, "1～", 3},     {3, 3, "3～", 5},
        {6, 6, "6～", 8},     {7, 7, "7～", 9},       {11, 11, "11～", 13}, {12, 12, "11～", 14},
        {14, 14, "14～", 16}, {17, 17, "14～", 19},   {18, 18, "18～", 20}, {49, 18, "18～", 20},
        {50, 50, "50～", 21}, {55, 50, "50～", 21},   {64, 50, "50～", 21}, {65, 65, "65～", 22},
        {79, 65, "65～", 22}, {80, 80, "80～", 23},   {95, 80, "80～", 23},
    };
    // Row ages keep each child's year (12 stays 12, record 14), while the band text groups them
    // (12 is in 11～). Adults collapse to the band's lower bound: 49 to 18, 64 to 50, 95 to 80.
    for (const auto& c : cases) {
        EXPECT_EQ(nutrition::rowAgeOfAge(c.age), c.rowAge) << c.age;
        EXPECT_EQ(nutrition::bandOfAge(c.age).toStdString(), c.band) << c.age;
        EXPECT_EQ(nutrition::recordForRowAge(nutrition::rowAgeOfAge(c.age)), c.record) << c.age;
    }
    // A stored age text of 55 with an empty second argument gives the 50～ record 21, and an adult
    // row age that is not a band bound, such as 33, falls to record 20.
    EXPECT_EQ(nutrition::recordForStoredProfile(QStringLiteral("55"), {}), 21);
    EXPECT_EQ(nutrition::recordForRowAge(33), 20);
    // bandAge accepts an ASCII tilde as well as the full-width one, and it rejects 12～, which is
    // not among the 18 band texts.
    EXPECT_EQ(nutrition::bandAge(QStringLiteral("18~")), 18.0);
    EXPECT_EQ(nutrition::bandAge(QStringLiteral("0.5～")), 0.5);
    EXPECT_FALSE(nutrition::bandAge(QStringLiteral("12～")).has_value());
    EXPECT_EQ(nutrition::ageBandTexts().size(), 18);
}

}  // namespace
