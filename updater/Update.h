#pragma once

#include "update/FtpListing.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace platform {
class Shell;
}

// One run of the updater on a program folder: find the newest build on the update server of
// the folder's Options.ini, take its signed announcement, fetch and verify its package, and put
// the package's files in place with a backup.
namespace updater {

// Where a run is; each step is shown to the user.
enum class Step {
    Listing,       // looking at the server's update folder
    Announcement,  // fetching and checking the newest build's announcement
    Package,       // fetching the package (with progress)
    Verifying,     // size, SHA-256 and the names of the package
    Installing,    // backing up and replacing the files
};

struct RunHooks {
    std::function<void(Step)> step;
    std::function<void(qint64 received, qint64 total)> progress;  // while fetching the package
};

struct RunResult {
    enum class Outcome {
        NothingToDo,  // no update server set, or no newer build announced
        Updated,      // the package's files are in place
        Failed,       // nothing changed (or all changes taken back); `problem` says why
    };
    Outcome outcome = Outcome::NothingToDo;
    QString problem;
    std::optional<int> installed;  // the build of the program folder before the run
    std::optional<int> announced;  // the newest build the server announces
    QStringList replaced;          // relative paths, when updated
};

// The program the updater starts again, in the program folder.
inline const QString kProgramFile = QStringLiteral("nuca");
// The file with the program's build number ("27008"), which the build stages beside the program
// and every package carries with the build it brings.
inline const QString kBuildFile = QStringLiteral("NucaBuild.txt");

// The largest package taken (the announcement names its size before it is fetched).
inline constexpr qint64 kMaxPackageBytes = qint64(512) << 20;
// An announcement is a few lines.
inline constexpr qint64 kMaxAnnouncementBytes = 64 << 10;

// The build of the program in `programRoot`, from the build file it carries; nullopt when the
// file is missing or holds no build number (then any announced build counts as newer).
std::optional<int> installedBuild(const QString& programRoot);

// Runs the update on `programRoot` (see above). A package is taken only when the announcement's
// signature verifies with the PublicKey setting, its size and SHA-256 are those announced, every
// file stays inside the program folder and out of the updater's own folder, and it carries the
// build file with the announced build number; otherwise nothing is changed. `cancel` is looked at
// until the files are being replaced. Runs on any thread; the hooks are called on it.
RunResult runUpdate(const QString& programRoot, const RunHooks& hooks = {},
                    const std::atomic_bool* cancel = nullptr,
                    const update::FtpTimeouts& timeouts = {});

// Starts the program of `programRoot` detached; false when it cannot be started.
bool restartProgram(platform::Shell& shell, const QString& programRoot);

// The end of every run: its problem, if any, goes to `report`; then the program is started
// again, and a start that fails is reported too. The exit code: 0 when the run updated the
// program or had nothing to do and the program started, 1 otherwise.
int endRun(const RunResult& result, platform::Shell& shell, const QString& programRoot,
           const std::function<void(const QString&)>& report);

}  // namespace updater
