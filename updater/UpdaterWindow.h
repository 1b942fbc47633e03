#pragma once

#include "update/FtpListing.h"
#include "updater/Update.h"

#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QThread;

namespace base {
class Prompter;
}
namespace platform {
class Shell;
}

namespace updater {

// The updater's small window: a heading, the step it is at and a progress bar. The run goes on
// a worker thread; at its end a failure is told through the prompter, the program is started
// again through the shell, and `finished` gives the exit code. Closing the window before the
// files are replaced cancels the run.
class UpdaterWindow : public QWidget {
    Q_OBJECT

  public:
    struct Parts {
        QString programRoot;
        base::Prompter* prompter = nullptr;
        platform::Shell* shell = nullptr;
        update::FtpTimeouts timeouts;
    };

    explicit UpdaterWindow(Parts parts, QWidget* parent = nullptr);
    ~UpdaterWindow() override;

    // Starts the run (once).
    void start();
    bool running() const { return worker_ != nullptr; }

  Q_SIGNALS:
    // A step is shown (for watchers of the window).
    void stepShown(updater::Step step);
    void finished(int exitCode);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showStep(Step step);
    void showProgress(qint64 received, qint64 total);
    void finish(const RunResult& result);

    Parts parts_;
    QLabel* heading_ = nullptr;
    QLabel* step_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic_bool> cancel_ = std::make_shared<std::atomic_bool>(false);
    bool started_ = false;
};

}  // namespace updater
