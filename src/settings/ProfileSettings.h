#pragma once

#include "settings/Ini.h"

#include <QString>
#include <QStringView>

namespace settings {

// The three recommended meal energy shares, as display texts ("25～30").
struct MealRatios {
    QString breakfast;
    QString lunch;
    QString dinner;

    friend bool operator==(const MealRatios&, const MealRatios&) = default;
};

// Names of the weight units 0 ... 3 ("g", "kg", "两", "斤") and energy units 0 ... 2 ("Kcal",
// "kJ", "Mj"); the first unit for an index out of range.
QString weightUnitName(int index);
QString energyUnitName(int index);

// The calculation settings of one person profile: diners, age group, sex, labour level,
// pregnancy, units, weight attribute, meal energy ratios and reference method. A workspace
// settings file holds them, and Options.ini holds the set new workspaces start from; both use
// these keys. Every call opens the file (no caching).
class ProfileSettings {
  public:
    // `referenceMethodFallback`: what a missing reference method reads as (0 in a workspace
    // file, where it means "not set"; 2 in Options.ini).
    ProfileSettings(QString path, int referenceMethodFallback);

    const QString& path() const { return ini_.path(); }
    bool exists() const { return ini_.exists(); }
    Ini& ini() { return ini_; }
    const Ini& ini() const { return ini_; }

    // NucaOption: workspace number, "1", and "10" for a day or the number of summarised days.
    QString page() const;
    QString alter() const;
    int works() const;

    int diners() const;
    bool setDiners(int diners);
    // Summary only: how many people the summary represents.
    int summaryPeople() const;
    bool setSummaryPeople(int people);

    // Lower bound of the age group in years (0.5 for infants), 111 when never set.
    double ageGroup() const;
    QString ageLabel() const;
    bool setAgeGroup(double lowerBound, QStringView label);

    QString sex() const;
    bool setSex(QStringView sex);
    QString labourLevel() const;
    bool setLabourLevel(QStringView level);

    // The "pregnant or lactating" box as stored ("True" / "False").
    QString pregnantBox() const;
    bool pregnantOrLactating() const;
    bool setPregnantOrLactating(bool on);
    // "早期", "中期", "晚期"; empty when lactating or not pregnant.
    QString pregnancyStage() const;
    bool setPregnancyStage(QStringView stage);
    bool lactating() const;
    bool setLactating(bool on);

    int weightUnit() const;
    // The stored name; when it is missing, the name of the unit index.
    QString weightUnitName() const;
    bool setWeightUnit(int index);
    int energyUnit() const;
    QString energyUnitName() const;
    // The file holds the name of the energy unit, not just its index.
    bool namesEnergyUnit() const;
    bool setEnergyUnit(int index);

    // "净重" or "毛重". Files of older versions carry it under another key, read when the
    // current one is empty.
    QString weightAttribute() const;
    // The two readings above from a file read once, for callers that need several settings.
    static QString energyUnitNameIn(const IniDocument& d);
    static QString weightAttributeIn(const IniDocument& d);
    bool setWeightAttribute(QStringView attribute);

    MealRatios mealRatios() const;
    bool setMealRatios(const MealRatios& ratios);

    int referenceMethod() const;
    bool setReferenceMethod(int method);

    QString bodyWeightEvaluation() const;
    bool setBodyWeightEvaluation(QStringView text);

  private:
    Ini ini_;
    int referenceMethodFallback_;
};

}  // namespace settings
