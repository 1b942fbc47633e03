/*
 * Tests updateServer, which reads the [UpdateServer] section of Options.ini and a separate
 * password file into an optional UpdateServer. The fixture rewrites both files per case, and
 * server() reads them together, so each expectation sees the files as last written.
 */
#include "settings/Options.h"
#include "update/UpdateServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UpdateServerTest : public ::testing::Test {
  protected:
    // Each call replaces the whole file, always with the [Option] section first and the tested
    // text after it.
    void writeOptions(const QByteArray& text) {
        QFile f(dir.filePath(QStringLiteral("Options.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Option]\r\nUpData=0\r\n" + text);
    }
    void writePassword(const QByteArray& text, QFileDevice::Permissions permissions) {
        QFile f(passwordFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        // Permissions are set after closing, so the file's mode is exactly the one the case
        // checks.
        ASSERT_TRUE(f.setPermissions(permissions));
    }
    std::optional<update::UpdateServer> server() {
        return update::updateServer(settings::Options(dir.filePath(QStringLiteral("Options.ini"))),
                                    passwordFile);
    }

    QTemporaryDir dir;
    // Depends on dir being declared above it, since members are initialized in declaration order.
    QString passwordFile = dir.filePath(QStringLiteral("password"));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
};

TEST_F(UpdateServerTest, NoHostNoCheck) {
    writeOptions("");
    // Without Host there is no server, even when Folder and User are set.
    EXPECT_FALSE(server());
    writeOptions("[UpdateServer]\r\nFolder=/nuca\r\nUser=nuca\r\n");
    EXPECT_FALSE(server());
}

TEST_F(UpdateServerTest, SettingsWithDefaults) {
    writeOptions("[UpdateServer]\r\nHost=ftp.example.org\r\n");
    std::optional<update::UpdateServer> s = server();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->host, QStringLiteral("ftp.example.org"));
    EXPECT_EQ(s->port, 21);
    EXPECT_EQ(s->folder, QString());
    EXPECT_EQ(s->user, QString());

    writeOptions(
        "[UpdateServer]\r\nHost=127.0.0.1\r\nPort=2121\r\nFolder=/pub/nuca\r\nUser=nuca\r\n"
        "PublicKey=ab12\r\n");
    s = server();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->port, 2121);
    EXPECT_EQ(s->folder, QStringLiteral("/pub/nuca"));
    EXPECT_EQ(s->user, QStringLiteral("nuca"));
    EXPECT_EQ(s->publicKey, QStringLiteral("ab12"));
    // No password file: an empty password.
    EXPECT_EQ(s->password, QString());

    // An out-of-range port such as 99999 falls back to the default 21.
    writeOptions("[UpdateServer]\r\nHost=127.0.0.1\r\nPort=99999\r\n");
    EXPECT_EQ(server()->port, 21);
}

TEST_F(UpdateServerTest, PasswordOnlyFromAFileOfItsOwner) {
    // Password= in Options.ini is ignored; only the file supplies a password.
    writeOptions("[UpdateServer]\r\nHost=127.0.0.1\r\nUser=nuca\r\nPassword=fromini\r\n");
    writePassword("s3cret\n", ownerOnly);
    // The trailing newline of the file is not part of the password.
    EXPECT_EQ(server()->password, QStringLiteral("s3cret"));
    // Readable by others: not used.
    writePassword("s3cret\n", ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // A file that group or others can read gives an empty password.
    EXPECT_EQ(server()->password, QString());
    // Anonymous: the file is not read.
    writePassword("s3cret\n", ownerOnly);
    // Without User the login is anonymous and the password file is not consulted.
    writeOptions("[UpdateServer]\r\nHost=127.0.0.1\r\n");
    EXPECT_EQ(server()->password, QString());
}

}  // namespace
