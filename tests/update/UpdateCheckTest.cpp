/*
 * Tests the update check against a real FTP server: serverAt builds the UpdateServer,
 * fetchAnnouncement lists its folder into an Announcement (whether the listing worked and the
 * newest announced build), and finishCheck compares that with the current build and records it in
 * an ini-backed registry. fetchAnnouncement must come before finishCheck, which only sees its
 * result. Further cases cover logins, a server that dies, is gone, hangs or is cancelled.
 */
#include "FtpTestServer.h"
#include "ServerAt.h"
#include "platform/IniFileRegistry.h"
#include "settings/ShellRegistry.h"
#include "update/UpdateCheck.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using test::serverAt;

// An unknown current build (nullopt) counts as older than any build, while an equal build is not
// newer.
TEST(UpdateCheckTest, UnknownCurrentBuildCountsAsOlder) {
    EXPECT_TRUE(update::isNewer(27008, 27010));
    EXPECT_FALSE(update::isNewer(27008, 27008));
    EXPECT_FALSE(update::isNewer(27010, 27008));
    EXPECT_TRUE(update::isNewer(std::nullopt, 27008));
}

// The check against a real FTP server with the listings a server may give.
TEST(UpdateCheckTest, ListingsOfARealServer) {
    struct Case {
        const char* name;
        QStringList files;
        std::optional<int> newest;
        bool newer;
    };
    // The current build is 27008 throughout, so newer is true only when newest exceeds it; in
    // "garbage lines" 27020 ends in .zip and is no announcement, leaving 27009.
    const Case cases[] = {
        {"newer build", {"nuca_27010_20270115.txt", "nuca_27010.nca"}, 27010, true},
        {"same build", {"nuca_27008_20261201.txt"}, 27008, false},
        {"older build", {"nuca_27007_20261001.txt"}, 27007, false},
        {"largest wins", {"nuca_27010_20270115.txt", "nuca_27008_20261201.txt"}, 27010, true},
        {"garbage lines",
         {"index.html", "nuca_x_y.txt", "nuca_27009_a.txt", "nuca_27020_a.zip", "__.txt"},
         27009,
         true},
        {"no announcement", {"nuca_27010.nca", "readme"}, std::nullopt, false},
        {"empty folder", {}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FtpTestServer ftp(c.files);
        ASSERT_NE(ftp.port(), 0);
        QTemporaryDir home;
        platform::IniFileRegistry registry(home.filePath(QStringLiteral("NUCAQ.ini")));
        // Seeding 11111 shows whether finishCheck wrote the record: a case without a build must
        // leave exactly 11111.
        settings::writeNewestBuild(registry, 11111);

        const update::Announcement a = update::fetchAnnouncement(serverAt(ftp.port()));
        // Even an empty folder or one without announcements counts as listed, because the listing
        // itself succeeded.
        EXPECT_TRUE(a.listed);
        EXPECT_EQ(a.newest, c.newest);
        const update::CheckResult r = update::finishCheck(registry, 27008, a);
        EXPECT_EQ(r.current, 27008);
        EXPECT_EQ(r.newest, c.newest);
        EXPECT_EQ(r.newer, c.newer);
        // Recorded for the program; a listing without a build leaves the record alone.
        EXPECT_EQ(settings::newestBuild(registry), c.newest.value_or(11111));
    }
}

// This server accepts only user "nuca" with password "s3cret".
TEST(UpdateCheckTest, LoginWithUserAndPassword) {
    test::FtpTestServer ftp({QStringLiteral("nuca_27010_a.txt")},
                            {QStringLiteral("nuca"), QStringLiteral("s3cret")});
    ASSERT_NE(ftp.port(), 0);
    update::Announcement a = update::fetchAnnouncement(
        serverAt(ftp.port(), QStringLiteral("nuca"), QStringLiteral("s3cret")));
    EXPECT_TRUE(a.listed);
    EXPECT_EQ(a.newest, 27010);

    // Refused logins: a wrong password, and anonymous where the server wants a user.
    for (const update::UpdateServer& s :
         {serverAt(ftp.port(), QStringLiteral("nuca"), QStringLiteral("wrong")),
          serverAt(ftp.port())}) {
        // The same Announcement is reused, so each refused login must reset listed and newest
        // rather than keep 27010 from the earlier successful fetch.
        a = update::fetchAnnouncement(s);
        EXPECT_FALSE(a.listed);
        EXPECT_EQ(a.newest, std::nullopt);
    }
}

// A fresh registry, so nullopt from newestBuild proves that a failed listing recorded nothing.
TEST(UpdateCheckTest, ServerGoneOrMissingEndsTheCheck) {
    QTemporaryDir home;
    platform::IniFileRegistry registry(home.filePath(QStringLiteral("NUCAQ.ini")));
    {
        // The server process ends in the middle of the listing.
        test::FtpTestServer ftp({QStringLiteral("nuca_27010_a.txt")}, {},
                                test::FtpTestServer::Behaviour::DiesOnList);
        ASSERT_NE(ftp.port(), 0);
        const update::Announcement a = update::fetchAnnouncement(serverAt(ftp.port()));
        EXPECT_FALSE(a.listed);
        // ended() confirms the failure came from the server process really dying during LIST.
        EXPECT_TRUE(ftp.ended());
        const update::CheckResult r = update::finishCheck(registry, 27008, a);
        EXPECT_FALSE(r.newer);
        EXPECT_EQ(settings::newestBuild(registry), std::nullopt);
    }
    // Nobody listens on the port any more.
    int port = 0;
    {
        // The server lives only in this block, so its port was valid but nobody listens on it
        // afterwards.
        test::FtpTestServer ftp({});
        port = ftp.port();
    }
    ASSERT_NE(port, 0);
    EXPECT_FALSE(update::fetchAnnouncement(serverAt(port)).listed);
}

// A server that takes the connection and never answers gives up after the timeouts.
TEST(UpdateCheckTest, AHungServerEndsTheCheck) {
    // A Silent server accepts the connection and never replies; the 1, 1 and 2 second limits keep
    // the wait short.
    test::FtpTestServer ftp({}, {}, test::FtpTestServer::Behaviour::Silent);
    ASSERT_NE(ftp.port(), 0);
    update::FtpTimeouts shortWaits;
    shortWaits.connectSeconds = 1;
    shortWaits.stallSeconds = 1;
    shortWaits.totalSeconds = 2;
    EXPECT_FALSE(update::fetchAnnouncement(serverAt(ftp.port()), shortWaits).listed);
    // The server still runs, so the check ended because of the client's own timeouts.
    EXPECT_TRUE(ftp.running());
}

TEST(UpdateCheckTest, ACancelledCheckEnds) {
    test::FtpTestServer ftp({QStringLiteral("nuca_27010_a.txt")});
    ASSERT_NE(ftp.port(), 0);
    // With cancel already set, the fetch must report not listed even though this server would
    // announce 27010.
    const std::atomic_bool cancel{true};
    EXPECT_FALSE(update::fetchAnnouncement(serverAt(ftp.port()), {}, &cancel).listed);
}

}  // namespace
