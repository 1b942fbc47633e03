/*
 * Tests update::downloadFile against a local FtpTestServer that requires a login. serverAt builds
 * the UpdateServer for the test server's port and credentials. One test checks that a file arrives
 * byte for byte, both into memory and into an open QFile, with progress reported along the way.
 * Another checks that too large a file, a missing name, a name with a folder, a wrong password and
 * a cancelled download each give std::nullopt, while the same server then still serves the file. A
 * last test checks that a server which never answers ends the download through the timeouts.
 */
#include "FtpTestServer.h"
#include "ServerAt.h"
#include "update/FtpListing.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using test::serverAt;

// Default DownloadLimits with only maxBytes set.
update::DownloadLimits upTo(qint64 bytes) {
    update::DownloadLimits limits;
    limits.maxBytes = bytes;
    return limits;
}

// Every byte value and both line ends: a text transfer would change some of them.
QByteArray binary(int size) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) bytes.append(static_cast<char>(i * 7 % 256));
    return bytes + "\r\nline\nend\r";
}

TEST(DownloadTest, FetchesAFileOfTheFolderByteForByte) {
    const QByteArray package = binary(300000);
    test::FtpTestServer ftp({}, {QStringLiteral("nuca"), QStringLiteral("s3cret")});
    ASSERT_NE(ftp.port(), 0);
    ASSERT_TRUE(ftp.put(QStringLiteral("nuca_27010.nca"), package));
    const update::UpdateServer server =
        serverAt(ftp.port(), QStringLiteral("nuca"), QStringLiteral("s3cret"));

    // Into memory, with its progress told on the way; a limit of exactly its size is enough.
    update::DownloadLimits limits = upTo(package.size());
    qint64 lastReceived = -1;
    qint64 lastTotal = -1;
    limits.progress = [&](qint64 received, qint64 total) {
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        lastTotal = total;
    };
    EXPECT_EQ(update::downloadFile(server, QStringLiteral("nuca_27010.nca"), limits), package);
    EXPECT_EQ(lastReceived, package.size());
    EXPECT_EQ(lastTotal, package.size());

    // Into a file.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("p.nca")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(
        update::downloadFile(server, QStringLiteral("nuca_27010.nca"), file, upTo(package.size())));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), package);
}

TEST(DownloadTest, WhatCannotBeFetchedGivesNothing) {
    test::FtpTestServer ftp({}, {QStringLiteral("nuca"), QStringLiteral("s3cret")});
    ASSERT_NE(ftp.port(), 0);
    ASSERT_TRUE(ftp.put(QStringLiteral("big.nca"), binary(5000)));
    const update::UpdateServer server =
        serverAt(ftp.port(), QStringLiteral("nuca"), QStringLiteral("s3cret"));
    // The flag is already set before the download starts.
    const std::atomic_bool cancelled{true};
    update::DownloadLimits cancelledLimits = upTo(1 << 20);
    cancelledLimits.cancel = &cancelled;
    struct Case {
        const char* what;
        update::UpdateServer server;
        QString name;
        update::DownloadLimits limits;
    };
    // In the first case, binary(5000) is 5011 bytes, the 5000 plus the 11 bytes of the line-end
    // tail, so a 5000-byte limit is too small.
    const Case cases[] = {
        {"larger than the limit", server, QStringLiteral("big.nca"), upTo(5000)},
        {"no such file", server, QStringLiteral("none.nca"), upTo(1 << 20)},
        {"a name with a folder", server, QStringLiteral("../nuca/big.nca"), upTo(1 << 20)},
        {"wrong password", serverAt(ftp.port(), QStringLiteral("nuca"), QStringLiteral("x")),
         QStringLiteral("big.nca"), upTo(1 << 20)},
        {"cancelled", server, QStringLiteral("big.nca"), cancelledLimits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(update::downloadFile(c.server, c.name, c.limits), std::nullopt) << c.what;
    // The same server still gives the file.
    EXPECT_EQ(update::downloadFile(server, QStringLiteral("big.nca"), upTo(1 << 20)), binary(5000));
}

// A server that takes the connection and never answers gives up after the timeouts.
TEST(DownloadTest, AHungServerEndsTheDownload) {
    // A silent server accepts the connection but never replies, so only the timeouts can end this
    // download.
    test::FtpTestServer ftp({}, {}, test::FtpTestServer::Behaviour::Silent);
    ASSERT_NE(ftp.port(), 0);
    update::DownloadLimits limits = upTo(1 << 20);
    limits.timeouts = {1, 1, 0};
    EXPECT_EQ(update::downloadFile(serverAt(ftp.port()), QStringLiteral("a.nca"), limits),
              std::nullopt);
}

}  // namespace
