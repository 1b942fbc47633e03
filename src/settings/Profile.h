#pragma once

#include "settings/IniDocument.h"
#include "settings/Keys.h"

#include <QFlags>
#include <QString>

#include <optional>

namespace settings {

// The three recommended meal energy shares, as display texts ("25～30").
struct MealRatios {
    QString breakfast;
    QString lunch;
    QString dinner;

    // "25～30", "40", "30～35 ": what missing keys read as, and the dialog's "默认".
    static MealRatios defaults();
    // As the result page shows them: each followed by " ％".
    MealRatios shown() const;

    friend bool operator==(const MealRatios&, const MealRatios&) = default;
};

// " ％", after a recommended meal share.
inline const QString kMealRatioSuffix = QStringLiteral(" ％");

// How the pregnancy box and 乳母 are stored.
inline const QString kTrueText = QStringLiteral("True");
inline const QString kFalseText = QStringLiteral("False");

// Names of the weight units 0 ... 3 ("g", "kg", "两", "斤") and energy units 0 ... 2 ("Kcal",
// "kJ", "Mj"); the first unit for an index out of range.
QString weightUnitName(int index);
QString energyUnitName(int index);

// The calculation settings of one person, as a settings file holds them: a workspace settings
// file, or Options.ini, whose set new workspaces copy. Each field is one key of Keys.h (the
// units are two: an index and its name) and starts as the value a missing key reads as.
// read() takes every key from a document at once; write() puts the chosen keys into one, so a
// caller changes a file with one read and one write (Ini::edit).
struct Profile {
    // The keys of a write, each field (or pair of fields) one flag.
    enum class Key : unsigned {
        Page = 1u << 0,
        Alter = 1u << 1,
        Works = 1u << 2,
        Diners = 1u << 3,
        SummaryPeople = 1u << 4,
        AgeGroup = 1u << 5,  // the lower bound and its label
        Sex = 1u << 6,
        LabourLevel = 1u << 7,
        PregnantBox = 1u << 8,
        PregnancyStage = 1u << 9,
        Lactating = 1u << 10,
        BodyWeightEvaluation = 1u << 11,
        Height = 1u << 12,
        BodyWeight = 1u << 13,
        WeightUnit = 1u << 14,  // the index and the name
        EnergyUnit = 1u << 15,  // the index and the name
        WeightAttribute = 1u << 16,
        MealRatios = 1u << 17,
        ReferenceMethod = 1u << 18,
        AutoReference = 1u << 19,
    };
    Q_DECLARE_FLAGS(Keys, Key)

    // NucaOption: the workspace number ("7" for the summary), always "1", and 10 for a day or the
    // number of days a summary combines.
    QString page;
    QString alter;
    int works = keys::kWorks.fallback;

    int diners = keys::kDiners.fallback;
    // Summary only: how many people the summary represents.
    int summaryPeople = keys::kSummaryPeople.fallback;
    // Lower bound of the age group in years (0.5 for infants), 111 when never set.
    double ageGroup = keys::kAgeGroup.fallback;
    QString ageLabel;
    QString sex;
    QString labourLevel;
    // As stored: kTrueText when pregnant or lactating, kFalseText, or empty.
    QString pregnantBox;
    // "早期", "中期", "晚期" ("无" from the settings dialog); empty for a lactating mother.
    QString pregnancyStage;
    // As stored: kTrueText for a lactating mother, kFalseText, or empty.
    QString lactating;
    // Written by the settings dialog (height-weight method; the weight also for an infant).
    QString bodyWeightEvaluation;
    double height = keys::kHeight.fallback;
    double bodyWeight = keys::kBodyWeight.fallback;

    int weightUnit = keys::kWeightUnit.fallback;
    // As read: the stored name, or the name of the index when the file has none.
    QString weightUnitName = settings::weightUnitName(keys::kWeightUnit.fallback);
    int energyUnit = keys::kEnergyUnit.fallback;
    QString energyUnitName = settings::energyUnitName(keys::kEnergyUnit.fallback);
    // "净重" or "毛重"; files of older versions carry it under another key, read when the
    // current one is empty.
    QString weightAttribute = keys::kInputMode.fallback.toString();
    MealRatios mealRatios = MealRatios::defaults();
    // 0 = not set in a workspace file; Options.ini reads 2 when it is missing.
    int referenceMethod = keys::kReferenceMethod.fallback;
    // 自动计算 of the settings dialog.
    bool autoReference = keys::kAutoRni.fallback;

    // Found by read(), never written: the file names the energy unit (not just its index), and
    // it names a weight unit at all (a name that is not empty, or an index).
    bool energyUnitNamed = false;
    bool weightUnitGiven = false;

    // Every key of the document; `referenceMethodFallback` is what a missing reference method
    // reads as.
    static Profile read(const IniDocument& d,
                        int referenceMethodFallback = keys::kReferenceMethod.fallback);

    // Writes the chosen keys, always in the same order, so that a new file has its sections in
    // that order: workspace, diners, age, sex, labour, pregnancy, body, units, attribute, meal
    // shares, reference method, 自动计算. Of the stage and 乳母, 乳母 comes first unless it is
    // kFalseText. Keys that cannot be stored are left out; false when there was one.
    bool write(IniDocument& d, Keys keys) const;

    void setWorkspace(int number, int worksValue);
    // The index and its name.
    void setWeightUnit(int index);
    void setEnergyUnit(int index);

    bool pregnantOrLactating() const { return pregnantBox == kTrueText; }
    bool lactatingMother() const { return lactating == kTrueText; }
    // A copied profile names a pregnant woman's stage (乳母 kFalseText) or a lactating mother
    // (乳母 kTrueText, no stage); without the pregnancy box, neither.
    void settlePregnancy();

    // The weight unit rows are computed in: the stored name when it is not empty, else the name
    // of the index; nullopt when the file names none, which means a workspace has no settings yet.
    std::optional<QString> computedWeightUnit() const;

    friend bool operator==(const Profile&, const Profile&) = default;
};

}  // namespace settings

Q_DECLARE_OPERATORS_FOR_FLAGS(settings::Profile::Keys)
