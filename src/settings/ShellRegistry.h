#pragma once

#include "platform/Registry.h"

#include <QString>

#include <optional>

// The program's own keys below the current user's "Software\\NUCAQ\\Shell".
namespace settings {

// Records the program folder; start-up calls it every time.
bool writeProgramFolder(platform::Registry& registry, const QString& folder);
// The recorded program folder; empty when there is none.
QString programFolder(const platform::Registry& registry);

// Records the newest build the online update check found.
bool writeNewestBuild(platform::Registry& registry, int build);
// The recorded newest build; nullopt when there is none or it is not a number.
std::optional<int> newestBuild(const platform::Registry& registry);

}  // namespace settings
