#pragma once

#include "update/UpdateServer.h"

namespace test {

// The update server of the test FTP server on `port` (its folder "nuca").
inline update::UpdateServer serverAt(int port, const QString& user = QString(),
                                     const QString& password = QString()) {
    update::UpdateServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.folder = QStringLiteral("nuca");
    s.user = user;
    s.password = password;
    return s;
}

}  // namespace test
