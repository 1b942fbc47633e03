/*
 * Carries out the shell requests with per-platform commands started detached: the file browser or
 * opener for folders and files, or the given program itself. Each open call first checks that the
 * path exists as a folder or file, and fails without starting anything otherwise.
 */
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace platform {

Shell::~Shell() = default;

bool SystemShell::openFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
#if defined(Q_OS_WIN)
    return QProcess::startDetached(QStringLiteral("explorer.exe"), {path});
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {path});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
#endif
}

bool SystemShell::openFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
#if defined(Q_OS_WIN)
    // The empty argument fills start's window-title slot, so the file path is not taken for a
    // title.
    return QProcess::startDetached(QStringLiteral("cmd.exe"),
                                   {QStringLiteral("/c"), QStringLiteral("start"), QString(),
                                    QDir::toNativeSeparators(info.absoluteFilePath())});
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {info.absoluteFilePath()});
#else
    // xdg-open starts whether or not a program takes the type: ask the desktop's choice first.
    const QString type = QMimeDatabase().mimeTypeForFile(info).name();
    // Waits at most five seconds. A timeout, a failing exit or empty output counts as no program
    // for the type, and the query is killed.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(5000) || query.exitCode() != 0 ||
        query.readAllStandardOutput().trimmed().isEmpty()) {
        query.kill();
        return false;
    }
    return QProcess::startDetached(QStringLiteral("xdg-open"), {info.absoluteFilePath()});
#endif
}

bool SystemShell::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace platform
