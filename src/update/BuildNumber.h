#pragma once

#include <QString>

#include <optional>

namespace update {

// The program's build number and version text. The four version parts are written as decimal
// numbers one after the other (2.7.0.8 gives "2708"); the build number is the first digit, then
// digits 2 and 3, then digits 4 and 5 as two digits ("27008"), the version text the same with
// separators ("V2.70.08").
struct ProgramVersion {
    QString build;  // empty when the version cannot be read
    QString text;   // "V2.70" when the version cannot be read

    std::optional<int> number() const;
};

// From a version "major.minor.release.build" ("2.7.0.8"); anything else is unreadable.
ProgramVersion programVersion(QStringView fourParts);
// The version of this program.
ProgramVersion currentVersion();

}  // namespace update
