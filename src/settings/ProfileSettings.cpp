/*
 * Reads and writes the profile keys of one settings file, using a reference method fallback chosen
 * per file at construction. Whole reads go through Profile::read on one loaded document, and
 * writes go through Profile::write inside one Ini::edit. Each setter writes a single flagged field
 * of a default Profile and leaves the file's other keys untouched.
 */
#include "settings/ProfileSettings.h"

#include <utility>

namespace settings {

namespace {

using Key = Profile::Key;

}  // namespace

ProfileSettings::ProfileSettings(QString path, int referenceMethodFallback)
    : ini_(std::move(path)), referenceMethodFallback_(referenceMethodFallback) {}

Profile ProfileSettings::read() const {
    return Profile::read(ini_.load(), referenceMethodFallback_);
}

// Returns nullopt only when the file is absent; an existing file with missing keys still yields a
// Profile.
std::optional<Profile> ProfileSettings::readExisting() const {
    if (!exists())
        return std::nullopt;
    return read();
}

bool ProfileSettings::write(const Profile& profile, Profile::Keys keys) {
    return ini_.edit([&](IniDocument& d) { return profile.write(d, keys); });
}

int ProfileSettings::works() const {
    return ini_.read(keys::kWorks);
}

int ProfileSettings::diners() const {
    return ini_.read(keys::kDiners);
}

// readInt uses this file's fallback, such as 2 for Options.ini, which matches read().
int ProfileSettings::referenceMethod() const {
    return ini_.readInt(keys::kReferenceMethod.section, keys::kReferenceMethod.name,
                        referenceMethodFallback_);
}

// Only `key` is set in the write flags, so the default values of the other fields never reach the
// file.
bool ProfileSettings::writeOne(Profile::Key key, const std::function<void(Profile&)>& set) {
    Profile p;
    set(p);
    return write(p, key);
}

bool ProfileSettings::setDiners(int diners) {
    return writeOne(Key::Diners, [&](Profile& p) { p.diners = diners; });
}

bool ProfileSettings::setSummaryPeople(int people) {
    return writeOne(Key::SummaryPeople, [&](Profile& p) { p.summaryPeople = people; });
}

bool ProfileSettings::setAgeGroup(double lowerBound, QStringView label) {
    return writeOne(Key::AgeGroup, [&](Profile& p) {
        p.ageGroup = lowerBound;
        p.ageLabel = label.toString();
    });
}

bool ProfileSettings::setSex(QStringView sex) {
    return writeOne(Key::Sex, [&](Profile& p) { p.sex = sex.toString(); });
}

bool ProfileSettings::setLabourLevel(QStringView level) {
    return writeOne(Key::LabourLevel, [&](Profile& p) { p.labourLevel = level.toString(); });
}

// Profile::setWeightUnit pairs the index with its name, so both keys are written.
bool ProfileSettings::setWeightUnit(int index) {
    return writeOne(Key::WeightUnit, [&](Profile& p) { p.setWeightUnit(index); });
}

bool ProfileSettings::setEnergyUnit(int index) {
    return writeOne(Key::EnergyUnit, [&](Profile& p) { p.setEnergyUnit(index); });
}

bool ProfileSettings::setWeightAttribute(QStringView attribute) {
    return writeOne(Key::WeightAttribute,
                    [&](Profile& p) { p.weightAttribute = attribute.toString(); });
}

bool ProfileSettings::setReferenceMethod(int method) {
    return writeOne(Key::ReferenceMethod, [&](Profile& p) { p.referenceMethod = method; });
}

}  // namespace settings
