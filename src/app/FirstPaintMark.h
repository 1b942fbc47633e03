#pragma once

// For the start-up benchmark only: with the environment variable NUCA_FIRST_PAINT_MARK set, a
// program writes "first-paint <ns> <width> <height>" to standard output once the first frame of
// its main window has been painted (<ns>: the steady clock, which on the systems we run on is the
// same for every process, so the benchmark can subtract the moment it started the program; then
// the window's size), and then closes that window as the user would. Without the variable
// nothing is watched.
//
// Header only, so that the bare Qt program the benchmark compares with marks its first frame
// in the same way.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace app {

inline constexpr const char* kFirstPaintMarkVariable = "NUCA_FIRST_PAINT_MARK";

class FirstPaintMark : public QObject {
  public:
    // Watches `window` when the benchmark asked for it.
    static void watch(QWidget* window) {
        if (qEnvironmentVariableIsSet(kFirstPaintMarkVariable))
            window->installEventFilter(new FirstPaintMark(window));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window's own paint event comes first in a frame; the call queued here runs once
        // the whole frame (children included) has been painted and handed to the screen.
        if (event->type() == QEvent::Paint && !marked_) {
            marked_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::printf(
                        "first-paint %lld %d %d\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                        window_->width(), window_->height());
                    std::fflush(stdout);
                    window_->close();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    explicit FirstPaintMark(QWidget* window) : QObject(window), window_(window) {}

    QWidget* window_;
    bool marked_ = false;
};

}  // namespace app
