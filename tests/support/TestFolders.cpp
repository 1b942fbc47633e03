/*
 * Gives each test a throwaway program folder under the system temporary path, with helpers that
 * resolve, write and read files relative to it. isolateUserFolders redirects the home and XDG
 * folders of the whole process once.
 */
#include "TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace test {

TempProgramFolder::TempProgramFolder()
    : dir_(QDir::tempPath() + QStringLiteral("/nuca-test-XXXXXX")) {}

QString TempProgramFolder::path(const QString& relative) const {
    QString rel = relative;
    // Backslashes become slashes, so Windows-style names such as "Temp_\\other.dat" resolve inside
    // the folder.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return dir_.path() + QLatin1Char('/') + rel;
}

QString TempProgramFolder::writeFile(const QString& relative, const QByteArray& content) const {
    const QString full = path(relative);
    // Missing parent folders are made first. A failed open writes nothing, yet the path is still
    // returned.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return full;
}

QByteArray TempProgramFolder::readFile(const QString& relative) const {
    QFile f(path(relative));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void isolateUserFolders() {
    // The static gives one home for the whole process, kept until exit, however often this is
    // called.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/nuca-home-XXXXXX"));
    const QByteArray h = home.path().toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_RUNTIME_DIR", h + "/run");
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    // The runtime folder is limited to its owner, the permissions Qt expects of XDG_RUNTIME_DIR.
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Test mode makes QStandardPaths use separate test locations instead of the normal user ones.
    QStandardPaths::setTestModeEnabled(true);
}

}  // namespace test
