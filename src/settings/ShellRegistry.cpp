/*
 * Reads and writes two single values below the program's shell registry key: the program folder
 * and the newest build number. Each value has a write and a read function, and both build the
 * subkey path through the same helper, so a read always addresses the value that its write stored.
 */
#include "settings/ShellRegistry.h"

#include "settings/Keys.h"

namespace settings {

namespace {

QString programPathKey() {
    return keys::kShellKey.toString() + QLatin1Char('\\') + keys::kProgramPathKey.toString();
}

QString newestBuildKey() {
    return keys::kShellKey.toString() + QLatin1Char('\\') + keys::kNewestBuildKey.toString();
}

}  // namespace

bool writeProgramFolder(platform::Registry& registry, const QString& folder) {
    return registry.setValue(programPathKey(), keys::kProgramPathValue.toString(), folder);
}

// A missing value reads as an empty string.
QString programFolder(const platform::Registry& registry) {
    return registry.value(programPathKey(), keys::kProgramPathValue.toString()).value_or(QString());
}

bool writeNewestBuild(platform::Registry& registry, int build) {
    return registry.setValue(newestBuildKey(), keys::kNewestBuildValue.toString(),
                             QString::number(build));
}

// The build is stored as decimal text. A missing value becomes an empty string, which makes toInt
// fail, so the result is nullopt, and the same happens for text such as "12a".
std::optional<int> newestBuild(const platform::Registry& registry) {
    bool ok = false;
    const int build = registry.value(newestBuildKey(), keys::kNewestBuildValue.toString())
                          .value_or(QString())
                          .toInt(&ok);
    return ok ? std::optional<int>(build) : std::nullopt;
}

}  // namespace settings
