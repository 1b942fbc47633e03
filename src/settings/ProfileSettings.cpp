#include "settings/ProfileSettings.h"

#include "settings/Keys.h"

#include <utility>

namespace settings {

namespace {

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

}  // namespace

QString weightUnitName(int index) {
    static const QString names[] = {QStringLiteral("g"), QStringLiteral("kg"), QStringLiteral("两"),
                                    QStringLiteral("斤")};
    return (index >= 0 && index < 4) ? names[index] : names[0];
}

QString energyUnitName(int index) {
    static const QString names[] = {QStringLiteral("Kcal"), QStringLiteral("kJ"),
                                    QStringLiteral("Mj")};
    return (index >= 0 && index < 3) ? names[index] : names[0];
}

ProfileSettings::ProfileSettings(QString path, int referenceMethodFallback)
    : ini_(std::move(path)), referenceMethodFallback_(referenceMethodFallback) {}

QString ProfileSettings::page() const {
    return ini_.read(keys::kPage);
}
QString ProfileSettings::alter() const {
    return ini_.read(keys::kAlter);
}
int ProfileSettings::works() const {
    return ini_.read(keys::kWorks);
}

int ProfileSettings::diners() const {
    return ini_.read(keys::kDiners);
}
bool ProfileSettings::setDiners(int diners) {
    return ini_.write(keys::kDiners, diners);
}

int ProfileSettings::summaryPeople() const {
    return ini_.read(keys::kSummaryPeople);
}
bool ProfileSettings::setSummaryPeople(int people) {
    return ini_.write(keys::kSummaryPeople, people);
}

double ProfileSettings::ageGroup() const {
    return ini_.read(keys::kAgeGroup);
}
QString ProfileSettings::ageLabel() const {
    return ini_.read(keys::kAgeLabel);
}
bool ProfileSettings::setAgeGroup(double lowerBound, QStringView label) {
    return ini_.edit([&](IniDocument& d) {
        return d.write(keys::kAgeGroup, lowerBound) && d.write(keys::kAgeLabel, label);
    });
}

QString ProfileSettings::sex() const {
    return ini_.read(keys::kSex);
}
bool ProfileSettings::setSex(QStringView sex) {
    return ini_.write(keys::kSex, sex);
}

QString ProfileSettings::labourLevel() const {
    return ini_.read(keys::kLabourLevel);
}
bool ProfileSettings::setLabourLevel(QStringView level) {
    return ini_.write(keys::kLabourLevel, level);
}

QString ProfileSettings::pregnantBox() const {
    return ini_.read(keys::kPregnantBox);
}
bool ProfileSettings::pregnantOrLactating() const {
    return pregnantBox() == kTrue;
}
bool ProfileSettings::setPregnantOrLactating(bool on) {
    return ini_.write(keys::kPregnantBox, on ? kTrue : kFalse);
}

QString ProfileSettings::pregnancyStage() const {
    return ini_.read(keys::kPregnancyStage);
}
bool ProfileSettings::setPregnancyStage(QStringView stage) {
    return ini_.write(keys::kPregnancyStage, stage);
}

bool ProfileSettings::lactating() const {
    return ini_.read(keys::kLactating) == kTrue;
}
bool ProfileSettings::setLactating(bool on) {
    return ini_.write(keys::kLactating, on ? kTrue : kFalse);
}

int ProfileSettings::weightUnit() const {
    return ini_.read(keys::kWeightUnit);
}

QString ProfileSettings::weightUnitName() const {
    const IniDocument d = ini_.load();
    const auto name = d.value(keys::kWeightUnitName.section, keys::kWeightUnitName.name);
    return name ? *name : settings::weightUnitName(d.read(keys::kWeightUnit));
}

bool ProfileSettings::setWeightUnit(int index) {
    return ini_.edit([&](IniDocument& d) {
        return d.write(keys::kWeightUnit, index) &&
               d.write(keys::kWeightUnitName, settings::weightUnitName(index));
    });
}

int ProfileSettings::energyUnit() const {
    return ini_.read(keys::kEnergyUnit);
}

QString ProfileSettings::energyUnitName() const {
    return energyUnitNameIn(ini_.load());
}

QString ProfileSettings::energyUnitNameIn(const IniDocument& d) {
    const auto name = d.value(keys::kEnergyUnitName.section, keys::kEnergyUnitName.name);
    return name ? *name : settings::energyUnitName(d.read(keys::kEnergyUnit));
}

bool ProfileSettings::namesEnergyUnit() const {
    const IniDocument d = ini_.load();
    return d.value(keys::kEnergyUnitName.section, keys::kEnergyUnitName.name).has_value();
}

bool ProfileSettings::setEnergyUnit(int index) {
    return ini_.edit([&](IniDocument& d) {
        return d.write(keys::kEnergyUnit, index) &&
               d.write(keys::kEnergyUnitName, settings::energyUnitName(index));
    });
}

QString ProfileSettings::weightAttribute() const {
    return weightAttributeIn(ini_.load());
}

QString ProfileSettings::weightAttributeIn(const IniDocument& d) {
    const QString current = d.read(keys::kWeightAttribute);
    return current.isEmpty() ? d.read(keys::kInputMode) : current;
}

bool ProfileSettings::setWeightAttribute(QStringView attribute) {
    return ini_.write(keys::kWeightAttribute, attribute);
}

MealRatios ProfileSettings::mealRatios() const {
    const IniDocument d = ini_.load();
    return {d.read(keys::kBreakfastRatio), d.read(keys::kLunchRatio), d.read(keys::kDinnerRatio)};
}

bool ProfileSettings::setMealRatios(const MealRatios& ratios) {
    return ini_.edit([&](IniDocument& d) {
        return d.write(keys::kBreakfastRatio, ratios.breakfast) &&
               d.write(keys::kLunchRatio, ratios.lunch) &&
               d.write(keys::kDinnerRatio, ratios.dinner);
    });
}

int ProfileSettings::referenceMethod() const {
    return ini_.readInt(keys::kReferenceMethod.section, keys::kReferenceMethod.name,
                        referenceMethodFallback_);
}

bool ProfileSettings::setReferenceMethod(int method) {
    return ini_.write(keys::kReferenceMethod, method);
}

QString ProfileSettings::bodyWeightEvaluation() const {
    return ini_.read(keys::kBodyWeightEvaluation);
}

bool ProfileSettings::setBodyWeightEvaluation(QStringView text) {
    return ini_.write(keys::kBodyWeightEvaluation, text);
}

}  // namespace settings
