#include "settings/ShellRegistry.h"

#include "settings/Keys.h"

namespace settings {

namespace {

QString programPathKey() {
    return keys::kShellKey.toString() + QLatin1Char('\\') + keys::kProgramPathKey.toString();
}

}  // namespace

bool writeProgramFolder(platform::Registry& registry, const QString& folder) {
    return registry.setValue(programPathKey(), keys::kProgramPathValue.toString(), folder);
}

QString programFolder(const platform::Registry& registry) {
    return registry.value(programPathKey(), keys::kProgramPathValue.toString()).value_or(QString());
}

}  // namespace settings
