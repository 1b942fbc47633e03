/*
 * Lets tests start the built programs as a user would, without touching the real user's files or
 * other test runs. `readFile` and `writeFile` are free helpers. `Home` owns a temporary folder
 * that started programs see as `HOME`, `XDG_CONFIG_HOME` and `XDG_DATA_HOME`, with the offscreen
 * Qt platform and a single-instance name of their own. `run()` starts a program and waits for it,
 * returning exit code and output. `start()` leaves the program running and keeps the `QProcess`,
 * which the destructor kills if needed and deletes.
 */
#pragma once

// A private home for the built programs the tests start as a user would.

#include "InstanceAnswer.h"

#include "platform/IniFileRegistry.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace test {

// Returns an empty array when the file cannot be opened.
inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    // Creates the parent folders before opening; on an open failure the `ASSERT` returns from this
    // helper only.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A private home with its XDG folders and a single-instance name of its own.
class Home {
  public:
    // The instance name joins the test process id with a per-process counter. Two Homes in one
    // test get different names (counter 1, 2, …), and so do test processes running side by side.
    Home()
        : dir(QDir::tempPath() + QStringLiteral("/nucaq-home-XXXXXX")),
          instance(QStringLiteral("nucaq-test-%1-%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(++counter_)) {
        // Made up front, so `TMPDIR` points at an existing folder whenever `privateTemp` is set.
        QDir().mkpath(path(QStringLiteral("tmp")));
    }
    // The body runs before the member `dir` is destroyed, so every started program has ended
    // before its home is removed. Programs still running are killed, and each gets up to 5 seconds
    // to end.
    ~Home() {
        for (QProcess* p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString target() const { return path(QStringLiteral("程序/Nucaq27")); }
    QString installed(const QString& relative) const {
        return target() + QLatin1Char('/') + relative;
    }
    // A new registry object on the INI file below the `config` folder that started programs get as
    // `XDG_CONFIG_HOME`.
    platform::IniFileRegistry registry() const {
        return platform::IniFileRegistry(path(QStringLiteral("config/NUCAQ/NUCAQ.ini")));
    }

    QProcessEnvironment environment() const {
        // Starts from the test's own environment, so `PATH` and the like stay, and then overrides
        // only the home-related variables.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Each home gets its own single-instance name, so programs of different homes never find
        // one another.
        env.insert(QString::fromLatin1(platform::SingleInstance::kNameVariable), instance);
        if (privateTemp)
            env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
        return env;
    }

    struct Result {
        int code = -1;
        QString out;
        QString err;
    };
    // Waits up to 90 seconds by default. A crashed or killed program reports code -1, while stdout
    // and stderr are read separately as UTF-8.
    Result run(const QString& program, const QStringList& arguments, int timeoutMs = 90000) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        EXPECT_TRUE(p.waitForFinished(timeoutMs)) << program.toStdString();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QProcess* start(const QString& program, const QStringList& arguments) {
        auto* p = new QProcess;
        p->setProcessEnvironment(environment());
        // The program's stderr goes straight to the test's own stderr, while stdout stays readable
        // through the returned `QProcess`.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, arguments);
        // The home owns the process: callers must not delete it, and the destructor cleans it up.
        started << p;
        return p;
    }

    // Uses this home's instance name, so only a program started with this environment can count.
    bool answering(QProcess* p) const { return instanceAnswers(instance, p); }

    QTemporaryDir dir;
    QString instance;
    // Temporary files (and the guards' sockets) below the home: for programs the test kills,
    // which leave their work folders behind.
    bool privateTemp = false;
    QList<QProcess*> started;

  private:
    // Shared by all Homes in the process; it is incremented before use, so the first name ends in
    // 1.
    static inline int counter_ = 0;
};

}  // namespace test
