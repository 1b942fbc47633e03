#pragma once

#include <QString>

namespace installer {

enum class CloseResult {
    NotRunning,    // no program runs under the guard's name
    Closed,        // it ran and has ended when asked
    StillRunning,  // it did not end in time (it may be asking the user about saving)
};

// True while a program holds the single-instance guard of `instanceName`.
bool isProgramRunning(const QString& instanceName);

// Asks the running program to end through its own close sequence and waits up to `waitMs` for
// it to give up its guard.
CloseResult closeRunningProgram(const QString& instanceName, int waitMs);

}  // namespace installer
