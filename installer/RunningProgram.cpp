#include "installer/RunningProgram.h"

#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QThread>

namespace installer {

bool isProgramRunning(const QString& instanceName) {
    return platform::SingleInstance::isHeld(instanceName);
}

CloseResult closeRunningProgram(const QString& instanceName, int waitMs) {
    if (!isProgramRunning(instanceName))
        return CloseResult::NotRunning;
    const QDeadlineTimer deadline(waitMs);
    // A program still starting answers only once its window runs: ask until it takes the request.
    bool asked = false;
    while (!deadline.hasExpired() && isProgramRunning(instanceName)) {
        if (!asked)
            asked = platform::SingleInstance::requestClose(
                instanceName, int(qMin<qint64>(2000, qMax<qint64>(1, deadline.remainingTime()))));
        QThread::msleep(100);
    }
    return isProgramRunning(instanceName) ? CloseResult::StillRunning : CloseResult::Closed;
}

}  // namespace installer
