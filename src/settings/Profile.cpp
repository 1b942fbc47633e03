/*
 * Converts between a document's profile keys and Profile fields, and maps unit indexes to names.
 * read() fills every field at once, falling back per key, and sets two flags recording what the
 * file actually named. write() puts only the flagged keys into a document, in a fixed order, and
 * reports whether each one was stored. The unit setters keep each index paired with its name, and
 * settlePregnancy() makes the stage and 乳母 agree with the pregnancy box.
 */
#include "settings/Profile.h"

namespace settings {

// Built from the three keys' own fallbacks, so a default profile compares equal to one read from a
// file that lacks all three keys.
MealRatios MealRatios::defaults() {
    return {keys::kBreakfastRatio.fallback.toString(), keys::kLunchRatio.fallback.toString(),
            keys::kDinnerRatio.fallback.toString()};
}

MealRatios MealRatios::shown() const {
    return {breakfast + kMealRatioSuffix, lunch + kMealRatioSuffix, dinner + kMealRatioSuffix};
}

QString weightUnitName(int index) {
    static const QString names[] = {QStringLiteral("g"), QStringLiteral("kg"), QStringLiteral("两"),
                                    QStringLiteral("斤")};
    // Any index outside 0 ... 3, such as 5 or -1, gets names[0], "g"; energyUnitName below does
    // the same with "Kcal".
    return (index >= 0 && index < 4) ? names[index] : names[0];
}

QString energyUnitName(int index) {
    static const QString names[] = {QStringLiteral("Kcal"), QStringLiteral("kJ"),
                                    QStringLiteral("Mj")};
    return (index >= 0 && index < 3) ? names[index] : names[0];
}

Profile Profile::read(const IniDocument& d, int referenceMethodFallback) {
    Profile p;
    p.page = d.read(keys::kPage);
    p.alter = d.read(keys::kAlter);
    p.works = d.read(keys::kWorks);
    p.diners = d.read(keys::kDiners);
    p.summaryPeople = d.read(keys::kSummaryPeople);
    p.ageGroup = d.read(keys::kAgeGroup);
    p.ageLabel = d.read(keys::kAgeLabel);
    p.sex = d.read(keys::kSex);
    p.labourLevel = d.read(keys::kLabourLevel);
    p.pregnantBox = d.read(keys::kPregnantBox);
    p.pregnancyStage = d.read(keys::kPregnancyStage);
    p.lactating = d.read(keys::kLactating);
    p.bodyWeightEvaluation = d.read(keys::kBodyWeightEvaluation);
    p.height = d.read(keys::kHeight);
    p.bodyWeight = d.read(keys::kBodyWeight);

    p.weightUnit = d.read(keys::kWeightUnit);
    // value() tells a missing key from an empty one. A stored empty name is kept as it is, and
    // only a missing name is derived from the index: index 1 with no name gives "kg".
    const std::optional<QString> weightName =
        d.value(keys::kWeightUnitName.section, keys::kWeightUnitName.name);
    p.weightUnitName = weightName ? *weightName : settings::weightUnitName(p.weightUnit);
    // If neither key is present, this is false even though weightUnitName already holds the
    // fallback index's name, so computedWeightUnit() returns nullopt.
    p.weightUnitGiven = (weightName && !weightName->isEmpty()) ||
                        d.hasKey(keys::kWeightUnit.section, keys::kWeightUnit.name);
    p.energyUnit = d.read(keys::kEnergyUnit);
    const std::optional<QString> energyName =
        d.value(keys::kEnergyUnitName.section, keys::kEnergyUnitName.name);
    p.energyUnitName = energyName ? *energyName : settings::energyUnitName(p.energyUnit);
    // True for any stored name, even an empty one.
    p.energyUnitNamed = energyName.has_value();

    const QString attribute = d.read(keys::kWeightAttribute);
    // An empty current key falls through to the older key, so an older file keeps its attribute.
    p.weightAttribute = attribute.isEmpty() ? d.read(keys::kInputMode) : attribute;
    p.mealRatios = {d.read(keys::kBreakfastRatio), d.read(keys::kLunchRatio),
                    d.read(keys::kDinnerRatio)};
    // Uses the caller's fallback rather than the key's own, so Options.ini can read 2 where a
    // workspace file reads 0.
    p.referenceMethod = d.readInt(keys::kReferenceMethod.section, keys::kReferenceMethod.name,
                                  referenceMethodFallback);
    p.autoReference = d.read(keys::kAutoRni);
    return p;
}

bool Profile::write(IniDocument& d, Keys which) const {
    bool ok = true;
    // Runs a writer only for a flagged key. write() is evaluated before `&& ok`, so a failed key
    // never stops later keys from being tried, and ok stays false once any write fails.
    const auto put = [&](Key key, auto write) {
        if (which.testFlag(key))
            ok = write() && ok;
    };
    put(Key::Page, [&] { return d.write(keys::kPage, page); });
    put(Key::Alter, [&] { return d.write(keys::kAlter, alter); });
    put(Key::Works, [&] { return d.write(keys::kWorks, works); });
    put(Key::Diners, [&] { return d.write(keys::kDiners, diners); });
    put(Key::SummaryPeople, [&] { return d.write(keys::kSummaryPeople, summaryPeople); });
    put(Key::AgeGroup, [&] {
        // Both are tried: a label the file cannot hold still leaves the bound.
        const bool bound = d.write(keys::kAgeGroup, ageGroup);
        return d.write(keys::kAgeLabel, ageLabel) && bound;
    });
    put(Key::Sex, [&] { return d.write(keys::kSex, sex); });
    put(Key::LabourLevel, [&] { return d.write(keys::kLabourLevel, labourLevel); });
    put(Key::PregnantBox, [&] { return d.write(keys::kPregnantBox, pregnantBox); });
    // Wrapping these in lambdas lets the two keys be written in either order below; that order
    // decides which comes first in a new file.
    const auto stage = [&] {
        put(Key::PregnancyStage, [&] { return d.write(keys::kPregnancyStage, pregnancyStage); });
    };
    const auto mother = [&] {
        put(Key::Lactating, [&] { return d.write(keys::kLactating, lactating); });
    };
    // If lactating is "False", the stage is written before 乳母; if it is "True" or empty, 乳母 goes
    // first.
    if (lactating == kFalseText) {
        stage();
        mother();
    } else {
        mother();
        stage();
    }
    put(Key::BodyWeightEvaluation,
        [&] { return d.write(keys::kBodyWeightEvaluation, bodyWeightEvaluation); });
    put(Key::Height, [&] { return d.write(keys::kHeight, height); });
    put(Key::BodyWeight, [&] { return d.write(keys::kBodyWeight, bodyWeight); });
    put(Key::WeightUnit, [&] {
        // The index is written before the name, and both are attempted; the result is false if
        // either fails.
        const bool index = d.write(keys::kWeightUnit, weightUnit);
        return d.write(keys::kWeightUnitName, weightUnitName) && index;
    });
    put(Key::EnergyUnit, [&] {
        const bool index = d.write(keys::kEnergyUnit, energyUnit);
        return d.write(keys::kEnergyUnitName, energyUnitName) && index;
    });
    put(Key::WeightAttribute, [&] { return d.write(keys::kWeightAttribute, weightAttribute); });
    put(Key::MealRatios, [&] {
        const bool breakfast = d.write(keys::kBreakfastRatio, mealRatios.breakfast);
        const bool lunch = d.write(keys::kLunchRatio, mealRatios.lunch);
        return d.write(keys::kDinnerRatio, mealRatios.dinner) && breakfast && lunch;
    });
    put(Key::ReferenceMethod, [&] { return d.write(keys::kReferenceMethod, referenceMethod); });
    put(Key::AutoReference, [&] { return d.write(keys::kAutoRni, autoReference); });
    return ok;
}

void Profile::setWorkspace(int number, int worksValue) {
    page = QString::number(number);
    alter = QStringLiteral("1");
    works = worksValue;
}

void Profile::setWeightUnit(int index) {
    weightUnit = index;
    // The name always follows the index, so an out-of-range index such as 9 is kept while the name
    // becomes "g".
    weightUnitName = settings::weightUnitName(index);
}

void Profile::setEnergyUnit(int index) {
    energyUnit = index;
    energyUnitName = settings::energyUnitName(index);
}

void Profile::settlePregnancy() {
    // No pregnancy box clears both fields. A box that is not for a lactating mother forces 乳母 to
    // kFalseText and keeps the stage. A lactating mother loses the stage.
    if (!pregnantOrLactating()) {
        lactating.clear();
        pregnancyStage.clear();
    } else if (!lactatingMother()) {
        lactating = kFalseText;
    } else {
        pregnancyStage.clear();
    }
}

std::optional<QString> Profile::computedWeightUnit() const {
    // A stored name that is not empty wins; an empty one gives way to the index's name, so index 2
    // with an empty name gives "两".
    if (!weightUnitGiven)
        return std::nullopt;
    return weightUnitName.isEmpty() ? settings::weightUnitName(weightUnit) : weightUnitName;
}

}  // namespace settings
