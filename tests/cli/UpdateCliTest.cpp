/*
 * Runs update check against a local FTP test server. The fixture keeps two temporary folders: a
 * program folder, whose Options.ini names the server, and a home, which the CLI process receives
 * as HOME and XDG_CONFIG_HOME. recorded() reads the newest build back from that home's NUCAQ.ini.
 * Each test writes the options, starts or stops a server, runs the check, and then compares the
 * exit code, the output and what was recorded.
 */
#include "CliRunner.h"
#include "FtpTestServer.h"
#include "platform/IniFileRegistry.h"
#include "settings/ShellRegistry.h"
#include "update/Messages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder whose Options.ini names the update server, and a home of its own.
class UpdateCliTest : public ::testing::Test {
  protected:
    // Rewrites Options.ini from scratch each time. With port 0 no [UpdateServer] section is
    // written, which is how the no-server case is set up.
    void setServer(int port) {
        QFile f(program.filePath(QStringLiteral("Options.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Option]\r\nUpData=0\r\n");
        if (port)
            f.write(QStringLiteral("[UpdateServer]\r\nHost=127.0.0.1\r\nPort=%1\r\nFolder=nuca\r\n")
                        .arg(port)
                        .toLatin1());
    }
    test::CliResult check(bool json) {
        QStringList args{QStringLiteral("update"), QStringLiteral("check"),
                         QStringLiteral("--program"), program.path()};
        if (json)
            args << QStringLiteral("--json");
        // Pointing HOME and XDG_CONFIG_HOME at the temporary home keeps the recorded build out of
        // the real user's settings and lets recorded() find it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        return test::runCli(args, QString(), env);
    }
    std::optional<int> recorded() const {
        // std::nullopt means nothing has been recorded; the failure tests expect exactly that.
        return settings::newestBuild(
            platform::IniFileRegistry(home.filePath(QStringLiteral(".config/NUCAQ/NUCAQ.ini"))));
    }

    QTemporaryDir program;
    QTemporaryDir home;
};

TEST_F(UpdateCliTest, ReportsAndRecordsTheNewestBuild) {
    struct Case {
        const char* name;
        QStringList files;
        QJsonValue newest;
        bool newer;
        const char* plain;
    };
    // The server lists files named nuca_BUILD_x.txt, and newest is the highest build among them. A
    // listing with no such name gives a null newest. current is expected to be 27008 in every
    // case.
    const Case cases[] = {
        {"newer",
         {"nuca_27008_a.txt", "nuca_27010_b.txt"},
         27010,
         true,
         "current\t27008\nnewest\t27010\nnewer\tyes\n"},
        {"same", {"nuca_27008_a.txt"}, 27008, false, "current\t27008\nnewest\t27008\nnewer\tno\n"},
        {"none", {"readme"}, QJsonValue::Null, false, "current\t27008\nnewest\t\nnewer\tno\n"},
    };
    // The home persists across cases, so the "same" case expects 27008 to be recorded after
    // "newer" recorded 27010: the record follows the latest answer, not the highest build seen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FtpTestServer ftp(c.files);
        ASSERT_NE(ftp.port(), 0);
        setServer(ftp.port());
        test::CliResult r = check(true);
        ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(o.value(QStringLiteral("current")), QJsonValue(27008));
        EXPECT_EQ(o.value(QStringLiteral("newest")), c.newest);
        EXPECT_EQ(o.value(QStringLiteral("newer")), QJsonValue(c.newer));
        if (c.newest.isDouble()) {
            EXPECT_EQ(recorded(), c.newest.toInt());
        }

        // The plain form prints three tab-separated lines, leaving the value empty when there is
        // no newest build.
        r = check(false);
        ASSERT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.outText(), QString::fromUtf8(c.plain));
    }
}

TEST_F(UpdateCliTest, NoServerOrNoAnswerFails) {
    setServer(0);
    test::CliResult r = check(true);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errText().contains(update::messages::kNoServer)) << r.errText().toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    // The server is destroyed at the end of this block, leaving a port that just had a listener
    // and now has none. The check therefore fails to get an answer rather than finding no server
    // configured.
    int port = 0;
    {
        test::FtpTestServer ftp({});
        port = ftp.port();
    }
    setServer(port);
    r = check(true);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errText().contains(update::messages::kCheckFailed)) << r.errText().toStdString();
    // Neither failure writes a newest build.
    EXPECT_EQ(recorded(), std::nullopt);
}

// A packaged program folder is updated by the package manager: no server is asked, even one
// that announces a newer build.
TEST_F(UpdateCliTest, APackagedProgramIsNotChecked) {
    test::FtpTestServer ftp({QStringLiteral("nuca_27010_a.txt")});
    ASSERT_NE(ftp.port(), 0);
    setServer(ftp.port());
    // An empty file named Packaged in the program folder is enough for the check to refuse.
    QFile marker(program.filePath(QStringLiteral("Packaged")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const test::CliResult r = check(false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errText().contains(update::messages::kPackaged)) << r.errText().toStdString();
    EXPECT_EQ(recorded(), std::nullopt);
}

}  // namespace
