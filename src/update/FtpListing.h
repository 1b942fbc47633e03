#pragma once

#include "update/UpdateServer.h"

#include <QStringList>

#include <atomic>
#include <optional>

namespace update {

// How long the listing may take: a server that answers nothing, or stops in the middle, ends the
// listing after these times rather than hanging the caller.
struct FtpTimeouts {
    long connectSeconds = 10;
    long stallSeconds = 10;  // no byte in this time: the server is taken as gone
    long totalSeconds = 30;
};

// The names in the server's update folder, one per line (name listing, ASCII transfer), read
// with libcurl; nullopt when the connection, the login or the listing fails, times out or is
// cancelled through `cancel` (checked while the transfer runs). Safe on any thread.
std::optional<QStringList> listFolder(const UpdateServer& server, const FtpTimeouts& timeouts = {},
                                      const std::atomic_bool* cancel = nullptr);

}  // namespace update
