#pragma once

#include "update/UpdateCheck.h"

#include <QIcon>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class QTimer;
class QToolButton;
class QWidget;

namespace base {
class Prompter;
}
namespace platform {
class Registry;
class Shell;
}  // namespace platform
namespace record {
class DialogRunner;
}
namespace settings {
class Options;
}

namespace update {

// The main window's side of the online update: the check timer `Timer_FTP`, the check on a
// worker thread (the window never waits on the network), the pictures of the toolbar button
// 升级, the text of the status panel, the update window the button opens and the hand-over to
// the updater.
class UpdateControl : public QObject {
    Q_OBJECT
  public:
    struct Parts {
        settings::Options* options = nullptr;
        platform::Registry* registry = nullptr;
        platform::Shell* shell = nullptr;
        base::Prompter* prompter = nullptr;
        record::DialogRunner* dialogs = nullptr;
        QString programRoot;
        QToolButton* button = nullptr;
        QWidget* window = nullptr;
        // Shows a text in the status panel of the switch.
        std::function<void(const QString&)> showStatus;
        // Closes the program once the updater runs.
        std::function<void()> closeProgram;
    };

    static constexpr int kCheckDelayMs = 2000;

    explicit UpdateControl(Parts parts, QObject* parent = nullptr);
    ~UpdateControl() override;

    // The pictures of the button: no newer build known, a newer build out.
    static QIcon picture(bool newer);

    QTimer* timer() const { return timer_; }
    // True from the start of a check until its result is shown.
    bool running() const { return running_; }
    bool newerShown() const { return newerShown_; }
    // The program folder came from a system package: no checks, no update window.
    bool packaged() const { return packaged_; }

    // The switch was saved in the settings dialog: on starts the timer (unless a data upgrade is
    // pending or the program is packaged), off ends a running check; the status panel tells
    // which.
    void switchChanged(bool on);
    // The timer's tick: one check on the worker thread.
    void tick();
    // The button: the update window; "升级" hands over to the updater.
    void openWindow();

  Q_SIGNALS:
    // A check ended (with or without a result) and the picture shows it.
    void checkFinished();

  private:
    void showPicture(bool newer);
    void cancelCheck();
    void handOver();

    Parts parts_;
    QTimer* timer_ = nullptr;
    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic_bool> cancel_;
    bool running_ = false;
    bool newerShown_ = false;
    bool packaged_ = false;
};

}  // namespace update
