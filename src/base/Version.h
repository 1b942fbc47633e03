#pragma once

#include <QString>

// The program's version, from the CMake project version (major.minor.patch.tweak = 2.7.0.8).
namespace base {

constexpr int kVersionMajor = NUCA_VERSION_MAJOR;
constexpr int kVersionMinor = NUCA_VERSION_MINOR;
constexpr int kVersionPatch = NUCA_VERSION_PATCH;
constexpr int kVersionTweak = NUCA_VERSION_TWEAK;

// Build number: 27008 for 2.7.0.8.
constexpr int kBuildNumber =
    kVersionMajor * 10000 + kVersionMinor * 1000 + kVersionPatch * 100 + kVersionTweak;

// Version text: "V2.70.08".
inline QString versionText() {
    return QStringLiteral("V%1.%2%3.%4")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionPatch)
        .arg(kVersionTweak, 2, 10, QLatin1Char('0'));
}

// The fixed base title of the main window.
inline QString baseTitle() {
    return QStringLiteral("Nuvora V2.70（标准版）");
}

}  // namespace base
