#pragma once

#include "FtpTestServer.h"
#include "Publisher.h"
#include "platform/Shell.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

// What the updater tests share: a publisher that puts builds on a real FTP server, the program
// folder's settings that point at it, and a look at a whole folder to see what changed.
namespace test {

// Starts nothing; records what it was asked to start.
class StartRecorder : public platform::Shell {
  public:
    bool openFolder(const QString&) override { return false; }
    bool openFile(const QString&) override { return false; }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        started << program;
        startArguments << arguments;
        return starts;
    }
    QStringList started;
    QList<QStringList> startArguments;
    bool starts = true;
};

// Every file below `root` (but UpDate/, the updater's own) with its content.
inline QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("UpDate/")))
            continue;
        QFile f(path);
        files.insert(relative,
                     f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A build on the server: its announcement "nuca_BUILD_20270115.txt" and its package
// "nuca_BUILD.nca".
struct Build {
    int build = 27010;
    QByteArray package;
    QByteArray announcement;

    QString announcementName() const { return QStringLiteral("nuca_%1_20270115.txt").arg(build); }
    QString packageName() const { return QStringLiteral("nuca_%1.nca").arg(build); }
};

// A build of `members` announced and signed with `keys`.
inline Build publishedBuild(const Keys& keys, int build,
                            const QList<std::pair<QString, QByteArray>>& members) {
    Build b;
    b.build = build;
    b.package = makePackage(members);
    b.announcement = announce(keys, b.package, b.packageName());
    return b;
}

inline bool put(FtpTestServer& ftp, const Build& b) {
    return ftp.put(b.announcementName(), b.announcement) && ftp.put(b.packageName(), b.package);
}

// Options.ini's update server section for the server on `port`.
inline QByteArray serverSection(int port, const QString& publicKey) {
    return "\r\n[UpdateServer]\r\nHost=127.0.0.1\r\nPort=" + QByteArray::number(port) +
           "\r\nFolder=nuca\r\nPublicKey=" + publicKey.toLatin1() + "\r\n";
}

}  // namespace test
