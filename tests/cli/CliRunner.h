/*
 * Starts the built command-line program as a child process and collects its exit code and both
 * output streams.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace test {

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// Runs the built nuca-cli with the given arguments (and environment) and waits for it.
inline CliResult runCli(
    const QStringList& arguments, const QString& workingDir = QString(),
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(NUCA_CLI_PATH), arguments);
    CliResult r;
    // After a minute the child is killed, and the result keeps exitCode -1 with empty streams. A
    // crash also reports -1, so neither can pass for a real exit code.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

}  // namespace test
