/*
 * Splits an update check into a network part, fetchAnnouncement, which can run on any thread, and
 * a finishing part. The finishing part records the newest build in the registry and compares it
 * with the current build.
 */
#include "update/UpdateCheck.h"

#include "settings/ShellRegistry.h"
#include "update/Listing.h"

namespace update {

Announcement fetchAnnouncement(const UpdateServer& server, const FtpTimeouts& timeouts,
                               const std::atomic_bool* cancel) {
    const std::optional<QStringList> lines = listFolder(server, timeouts, cancel);
    if (!lines)
        return {};
    // The listing succeeded, even when no line announces a build.
    return {true, newestBuild(*lines)};
}

// With current 27008 and newest 27010 the result is true; with equal builds it is false.
bool isNewer(std::optional<int> current, int newest) {
    return !current || *current < newest;
}

CheckResult finishCheck(platform::Registry& registry, std::optional<int> current,
                        const Announcement& announcement) {
    CheckResult result{current, announcement.newest, false};
    // The registry is written only when a build was found. A failed or empty listing leaves the
    // registry unchanged and newer false.
    if (announcement.newest) {
        settings::writeNewestBuild(registry, *announcement.newest);
        result.newer = isNewer(current, *announcement.newest);
    }
    return result;
}

}  // namespace update
