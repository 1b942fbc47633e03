#pragma once

#include <QString>

// The program's version, from the CMake project version (major.minor.patch.tweak = 2.7.0.8).
namespace base {

constexpr int kVersionMajor = NUCA_VERSION_MAJOR;
constexpr int kVersionMinor = NUCA_VERSION_MINOR;
constexpr int kVersionPatch = NUCA_VERSION_PATCH;
constexpr int kVersionTweak = NUCA_VERSION_TWEAK;

// The build number and the version text follow from these by one rule: update/BuildNumber.h.

// The fixed base title of the main window.
inline QString baseTitle() {
    return QStringLiteral("Nuvora V2.70（标准版）");
}

}  // namespace base
