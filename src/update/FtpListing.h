#pragma once

#include "update/UpdateServer.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class QIODevice;

namespace update {

// How long a transfer may take: a server that answers nothing, or stops in the middle, ends the
// transfer after these times rather than hanging the caller.
struct FtpTimeouts {
    long connectSeconds = 10;
    long stallSeconds = 10;  // no byte in this time: the server is taken as gone
    long totalSeconds = 30;  // 0: no limit (a large download that keeps moving)
};

// The names in the server's update folder, one per line (name listing, ASCII transfer), read
// with libcurl; nullopt when the connection, the login or the listing fails, times out or is
// cancelled through `cancel` (checked while the transfer runs). Safe on any thread.
std::optional<QStringList> listFolder(const UpdateServer& server, const FtpTimeouts& timeouts = {},
                                      const std::atomic_bool* cancel = nullptr);

// What a download may take and whom it tells how far it is.
struct DownloadLimits {
    qint64 maxBytes = 0;  // a larger file is refused (as announced by the server, or as it comes)
    FtpTimeouts timeouts;
    const std::atomic_bool* cancel = nullptr;
    // Bytes received so far and the whole size (0 while unknown); called on the caller's thread.
    std::function<void(qint64 received, qint64 total)> progress;
};

// Fetches the file `name` (a bare file name) of the server's update folder in binary, with the
// same connection and login as the listing, writing it to `sink`. False when the name is not a
// bare file name, the connection, the login or the transfer fails, times out or is cancelled,
// or the file is larger than the limit; `sink` may then hold a part of it. Safe on any thread.
bool downloadFile(const UpdateServer& server, const QString& name, QIODevice& sink,
                  const DownloadLimits& limits);
// The same into memory; nullopt on any failure.
std::optional<QByteArray> downloadFile(const UpdateServer& server, const QString& name,
                                       const DownloadLimits& limits);

}  // namespace update
