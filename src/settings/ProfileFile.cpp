/*
 * Binds one settings file to the reference method fallback it reads with, and moves whole or
 * single-key profiles in and out of it. read() loads the document once and passes it to
 * Profile::read. write() runs Profile::write inside one Ini::edit. Each setter fills one field of
 * a fresh Profile and writes only that key, so the file's other keys stay as they were.
 */
#include "settings/ProfileFile.h"

#include <utility>

namespace settings {

namespace {

using Key = Profile::Key;

}  // namespace

ProfileFile::ProfileFile(QString path, int referenceMethodFallback)
    : ini_(std::move(path)), referenceMethodFallback_(referenceMethodFallback) {}

Profile ProfileFile::read() const {
    return Profile::read(ini_.load(), referenceMethodFallback_);
}

// Checks existence first, so an absent file can be told apart from one whose keys all read as
// defaults.
std::optional<Profile> ProfileFile::readExisting() const {
    if (!exists())
        return std::nullopt;
    return read();
}

bool ProfileFile::write(const Profile& profile, Profile::Keys keys) {
    return ini_.edit([&](IniDocument& d) { return profile.write(d, keys); });
}

int ProfileFile::works() const {
    return ini_.read(keys::kWorks);
}

int ProfileFile::diners() const {
    return ini_.read(keys::kDiners);
}

// Uses the same fallback as read(), so both agree on a missing key.
int ProfileFile::referenceMethod() const {
    return ini_.readInt(keys::kReferenceMethod.section, keys::kReferenceMethod.name,
                        referenceMethodFallback_);
}

// The other fields stay at their defaults but are never written, because only `key` is flagged.
bool ProfileFile::writeOne(Profile::Key key, const std::function<void(Profile&)>& set) {
    Profile p;
    set(p);
    return write(p, key);
}

bool ProfileFile::setDiners(int diners) {
    return writeOne(Key::Diners, [&](Profile& p) { p.diners = diners; });
}

bool ProfileFile::setSummaryPeople(int people) {
    return writeOne(Key::SummaryPeople, [&](Profile& p) { p.summaryPeople = people; });
}

// One flag covers the bound and its label, so both are written together.
bool ProfileFile::setAgeGroup(double lowerBound, QStringView label) {
    return writeOne(Key::AgeGroup, [&](Profile& p) {
        p.ageGroup = lowerBound;
        p.ageLabel = label.toString();
    });
}

bool ProfileFile::setSex(QStringView sex) {
    return writeOne(Key::Sex, [&](Profile& p) { p.sex = sex.toString(); });
}

bool ProfileFile::setLabourLevel(QStringView level) {
    return writeOne(Key::LabourLevel, [&](Profile& p) { p.labourLevel = level.toString(); });
}

bool ProfileFile::setWeightUnit(int index) {
    return writeOne(Key::WeightUnit, [&](Profile& p) { p.setWeightUnit(index); });
}

bool ProfileFile::setEnergyUnit(int index) {
    return writeOne(Key::EnergyUnit, [&](Profile& p) { p.setEnergyUnit(index); });
}

bool ProfileFile::setWeightAttribute(QStringView attribute) {
    return writeOne(Key::WeightAttribute,
                    [&](Profile& p) { p.weightAttribute = attribute.toString(); });
}

bool ProfileFile::setReferenceMethod(int method) {
    return writeOne(Key::ReferenceMethod, [&](Profile& p) { p.referenceMethod = method; });
}

}  // namespace settings
