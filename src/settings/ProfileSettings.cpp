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

int ProfileSettings::referenceMethod() const {
    return ini_.readInt(keys::kReferenceMethod.section, keys::kReferenceMethod.name,
                        referenceMethodFallback_);
}

bool ProfileSettings::setDiners(int diners) {
    Profile p;
    p.diners = diners;
    return write(p, Key::Diners);
}

bool ProfileSettings::setSummaryPeople(int people) {
    Profile p;
    p.summaryPeople = people;
    return write(p, Key::SummaryPeople);
}

bool ProfileSettings::setAgeGroup(double lowerBound, QStringView label) {
    Profile p;
    p.ageGroup = lowerBound;
    p.ageLabel = label.toString();
    return write(p, Key::AgeGroup);
}

bool ProfileSettings::setSex(QStringView sex) {
    Profile p;
    p.sex = sex.toString();
    return write(p, Key::Sex);
}

bool ProfileSettings::setLabourLevel(QStringView level) {
    Profile p;
    p.labourLevel = level.toString();
    return write(p, Key::LabourLevel);
}

bool ProfileSettings::setWeightUnit(int index) {
    Profile p;
    p.setWeightUnit(index);
    return write(p, Key::WeightUnit);
}

bool ProfileSettings::setEnergyUnit(int index) {
    Profile p;
    p.setEnergyUnit(index);
    return write(p, Key::EnergyUnit);
}

bool ProfileSettings::setWeightAttribute(QStringView attribute) {
    Profile p;
    p.weightAttribute = attribute.toString();
    return write(p, Key::WeightAttribute);
}

bool ProfileSettings::setReferenceMethod(int method) {
    Profile p;
    p.referenceMethod = method;
    return write(p, Key::ReferenceMethod);
}

}  // namespace settings
