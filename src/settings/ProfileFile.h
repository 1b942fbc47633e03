#pragma once

#include "settings/Ini.h"
#include "settings/Profile.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace settings {

// A settings file holding the profile keys: a workspace settings file, or Options.ini with the
// set new workspaces start from. Every call opens the file (no caching): read() takes the whole
// profile in one read, write() and the setters change it in one read and one write.
class ProfileFile {
  public:
    // `referenceMethodFallback`: what a missing reference method reads as (0 in a workspace
    // file, where it means "not set"; 2 in Options.ini).
    ProfileFile(QString path, int referenceMethodFallback);

    const QString& path() const { return ini_.path(); }
    bool exists() const { return ini_.exists(); }
    Ini& ini() { return ini_; }
    const Ini& ini() const { return ini_; }

    Profile read() const;
    // nullopt when the file does not exist.
    std::optional<Profile> readExisting() const;
    // The chosen keys of `profile`, in one write. False (nothing written) when the file cannot
    // be written or a key cannot be stored.
    bool write(const Profile& profile, Profile::Keys keys);

    // Single keys, for callers that need no more.
    int works() const;
    int diners() const;
    int referenceMethod() const;
    QString weightUnitName() const { return read().weightUnitName; }
    QString energyUnitName() const { return read().energyUnitName; }
    QString weightAttribute() const { return read().weightAttribute; }

    bool setDiners(int diners);
    bool setSummaryPeople(int people);
    bool setAgeGroup(double lowerBound, QStringView label);
    bool setSex(QStringView sex);
    bool setLabourLevel(QStringView level);
    // The index and its name.
    bool setWeightUnit(int index);
    bool setEnergyUnit(int index);
    bool setWeightAttribute(QStringView attribute);
    bool setReferenceMethod(int method);

  private:
    // One key (or pair) of a profile that `set` fills in.
    bool writeOne(Profile::Key key, const std::function<void(Profile&)>& set);

    Ini ini_;
    int referenceMethodFallback_;
};

}  // namespace settings
