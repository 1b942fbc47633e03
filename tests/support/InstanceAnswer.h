#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QTest>

namespace test {

// Waits until the program started as `process` answers on the single-instance guard `name`: it
// takes an empty document path and acknowledges it, which it does only once its event loop runs
// (after loading its data). Merely accepting the connection would not do: a later start's
// hand-over would then also wait out the whole start of this one, which on a loaded machine
// takes long. Header only: it needs Qt Network, which only the programs with windows link.
inline bool instanceAnswers(const QString& name, const QProcess* process, int timeoutMs = 60000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && process->state() != QProcess::NotRunning) {
        QLocalSocket s;
        s.connectToServer(name);
        if (s.waitForConnected(200)) {
            s.write("\n");
            QByteArray reply;
            while (!reply.endsWith('\n') && t.elapsed() < timeoutMs &&
                   process->state() != QProcess::NotRunning) {
                if (s.waitForReadyRead(200))
                    reply += s.readAll();
                else if (s.state() != QLocalSocket::ConnectedState)
                    break;
            }
            if (reply == "ok\n")
                return true;
        }
        QTest::qWait(100);
    }
    return false;
}

}  // namespace test
