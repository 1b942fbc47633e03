#pragma once

#include "nutrition/ReferenceSet.h"
#include "store/Result.h"

#include <QString>

#include <array>
#include <optional>

// The reference data kept in tables: the reference intake table, the standard weight table and
// the current person profile with its reference set (the "Names" row of the profile table).
namespace nutrition {

// The 27 records of a reference intake table file, in table order.
store::Result<ReferenceTable> loadReferenceTable(const QString& path);

// The rows of a standard weight table file (RyNT18): female rows carry Age0, male rows Age1.
store::Result<QList<StandardWeight>> loadStandardWeights(const QString& path);

inline const QString kProfileRowName = QStringLiteral("Names");
inline const QString kTick = QStringLiteral("√");

// The current profile as stored.
struct StoredProfile {
    int diners = 1;
    QString sex;
    QString age;      // real age (height-weight) or row age (table), as text
    QString ageBand;  // "18～"
    QString labour;
    bool pregnant = false;
    QString stage;  // "早期", "中期", "晚期"
    bool lactating = false;
    std::optional<double> height;
    std::optional<double> weight;
    std::optional<double> standardWeight;
    QString bmi;
    QString assessment;
    std::array<double, kReferencePositions> reference{};  // 0 = no value; energy in kcal

    double value(int r) const { return reference.at(static_cast<size_t>(r - 1)); }
    Pregnancy pregnancy() const;
    // The record of the reference intake table whose upper levels apply to this profile.
    int upperLevelRecord() const { return recordForStoredProfile(age, pregnancy()); }
};

// Reads the "Names" row; NotFound when the table has none.
store::Result<StoredProfile> readProfile(const QString& path);

// What the settings dialog saves on confirm.
struct ProfileUpdate {
    ReferenceSource source = ReferenceSource::Table;
    int diners = 1;
    ReferencePerson profile;
    QString ageText;             // height-weight method: the age as entered
    QString standardWeightText;  // height-weight method: the box text (empty = leave unchanged)
    QString bmi;
    QString assessment;
    std::array<QString, kReferencePositions> boxes;  // "" leaves a value, " －" stores 0
    // The unit of the energy box. The row keeps energy in kcal whatever unit a day is shown in.
    EnergyUnit energyUnit = EnergyUnit::Kcal;
};

// Writes the "Names" row (appending it when missing): the profile fields the source owns, then the
// 37 reference values, energy converted into kcal (to 0.1 kcal, so that a value typed in kJ or MJ
// reads back as typed). A box that is neither empty, " －" nor a number is refused (InvalidValue,
// naming the position) and nothing is written.
store::Status saveProfile(const QString& path, const ProfileUpdate& update);

// Writes the number of diners alone.
store::Status saveDiners(const QString& path, int diners);

}  // namespace nutrition
