#pragma once

#include "update/FtpListing.h"
#include "update/UpdateServer.h"

#include <atomic>
#include <optional>

namespace platform {
class Registry;
}

namespace update {

// What the server's update folder announces. `listed` is false when the server could not be
// reached, refused the login, or the listing failed; then nothing is known.
struct Announcement {
    bool listed = false;
    std::optional<int> newest;  // nullopt: no usable ".txt" line
};

// Lists the server's update folder and finds the newest build in it. Safe on any thread: it
// touches nothing but the network.
Announcement fetchAnnouncement(const UpdateServer& server, const FtpTimeouts& timeouts = {},
                               const std::atomic_bool* cancel = nullptr);

// Whether `newest` is a newer build than `current`; an unknown current build counts as older.
bool isNewer(std::optional<int> current, int newest);

struct CheckResult {
    std::optional<int> current;
    std::optional<int> newest;
    bool newer = false;
};

// The end of a check, on the caller's thread: a found build is recorded in the registry
// (`Serial_New`) and compared with the current one.
CheckResult finishCheck(platform::Registry& registry, std::optional<int> current,
                        const Announcement& announcement);

}  // namespace update
