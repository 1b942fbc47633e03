#pragma once

#include "platform/Registry.h"

#include <QString>

// The program's own keys below the current user's "Software\\NUCAQ\\Shell".
namespace settings {

// Records the program folder; start-up calls it every time.
bool writeProgramFolder(platform::Registry& registry, const QString& folder);
// The recorded program folder; empty when there is none.
QString programFolder(const platform::Registry& registry);

}  // namespace settings
