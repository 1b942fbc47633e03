#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server on 127.0.0.1 for the update tests (ftp_server.py beside this header, on
// pyftpdlib): started on a free port by the constructor, stopped by the destructor. The tests
// that use it define NUCA_SOURCE_DIR.
namespace test {

class FtpTestServer {
  public:
    struct Login {
        QString user;  // empty: anonymous only
        QString password;
    };

    enum class Behaviour {
        Serves,
        DiesOnList,  // the process ends in the middle of the first listing
        Silent,      // takes connections and never answers
    };

    // Serves `files` (names, empty contents) in the folder `folder`.
    explicit FtpTestServer(const QStringList& files, const Login& login = {},
                           Behaviour behaviour = Behaviour::Serves,
                           const QString& folder = QStringLiteral("nuca"))
        : folder_(folder) {
        QDir(root_.path()).mkpath(folder);
        for (const QString& name : files) {
            QFile f(root_.filePath(folder + u'/' + name));
            f.open(QIODevice::WriteOnly);
        }
        QStringList args{QStringLiteral(NUCA_SOURCE_DIR "/tests/support/ftp_server.py"),
                         root_.path()};
        if (!login.user.isEmpty())
            args << QStringLiteral("--user") << login.user << QStringLiteral("--password")
                 << login.password;
        if (behaviour == Behaviour::DiesOnList)
            args << QStringLiteral("--die-on-list");
        if (behaviour == Behaviour::Silent)
            args << QStringLiteral("--silent");
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(QStringLiteral("/usr/bin/python3"), args);
        if (!process_.waitForStarted(10000))
            return;
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        port_ = process_.readLine().trimmed().toInt();
    }

    ~FtpTestServer() { stop(); }

    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    // 0 when the server did not come up.
    int port() const { return port_; }
    bool running() const { return process_.state() == QProcess::Running; }
    // Whether the server process has ended by itself (waits for it a while).
    bool ended() {
        return process_.state() == QProcess::NotRunning || process_.waitForFinished(10000);
    }

    // Puts a file with `bytes` into the served folder (served from then on).
    bool put(const QString& name, const QByteArray& bytes) {
        QFile f(root_.filePath(folder_ + u'/' + name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(10000);
    }

  private:
    QString folder_;
    QTemporaryDir root_;
    QProcess process_;
    int port_ = 0;
};

}  // namespace test
