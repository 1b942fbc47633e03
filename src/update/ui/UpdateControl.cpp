/*
 * Drives the online update check from the main window. A single-shot timer calls tick, which reads
 * the server from the options and fetches the announcement on a worker QThread; the thread's
 * finished handler compares it with the running build and sets the button picture. A per-check
 * atomic flag lets switchChanged and the destructor stop a fetch whose result should no longer be
 * shown. The button opens UpdateWindow, and only acceptance leads to handOver, which starts the
 * updater and then closes the program. A packaged program folder turns off checks, the window and
 * the button.
 */
#include "update/ui/UpdateControl.h"

#include "base/Prompter.h"
#include "nutrition/SettingsDialogModel.h"
#include "platform/Shell.h"
#include "record/ui/DialogRunner.h"
#include "settings/Options.h"
#include "update/BuildNumber.h"
#include "update/HandOver.h"
#include "update/Messages.h"
#include "update/ui/UpdateWindow.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace update {

UpdateControl::UpdateControl(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer_FTP"));
    timer_->setInterval(kCheckDelayMs);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &UpdateControl::tick);
    // Decided once at construction; every later entry point reads this flag and never asks again.
    packaged_ = isPackaged(parts_.programRoot);
    if (parts_.button) {
        // Gives the button its plain picture from the start, before any check has run.
        showPicture(false);
        connect(parts_.button->defaultAction(), &QAction::triggered, this,
                &UpdateControl::openWindow);
        if (packaged_) {
            parts_.button->defaultAction()->setEnabled(false);
            parts_.button->defaultAction()->setToolTip(messages::kPackaged);
        }
    }
}

UpdateControl::~UpdateControl() {
    // The cancel flag is raised first, so the running listing can give up before wait() blocks on
    // it.
    cancelCheck();
    if (worker_) {
        // The listing gives up within its timeouts once cancelled; nothing is shown any more.
        worker_->disconnect(this);
        worker_->wait();
        delete worker_;
    }
}

QIcon UpdateControl::picture(bool newer) {
    constexpr int kSize = 24;
    QPixmap pixmap =
        QApplication::style()->standardIcon(QStyle::SP_BrowserReload).pixmap(kSize, kSize);
    // The style may return a pixmap of a different size; scaling keeps the corner mark at the same
    // place on every style.
    if (pixmap.size() != QSize(kSize, kSize))
        pixmap = pixmap.scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (newer) {
        // A red mark on the corner: a newer build is out.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::white);
        painter.setBrush(QColor(220, 30, 30));
        // A 10 × 10 circle from x = 13 to 23 and y = 0.5, inside the 24-pixel top-right corner.
        painter.drawEllipse(QRectF(kSize - 11, 0.5, 10, 10));
    }
    return QIcon(pixmap);
}

void UpdateControl::showPicture(bool newer) {
    newerShown_ = newer;
    if (parts_.button)
        parts_.button->defaultAction()->setIcon(picture(newer));
}

void UpdateControl::switchChanged(bool on) {
    // A packaged program reports and behaves as switched off, whatever was saved.
    on = on && !packaged_;
    if (parts_.showStatus)
        parts_.showStatus(nutrition::autoUpdateStatusText(on));
    if (on) {
        timer_->start();
    } else {
        timer_->stop();
        // Stopping the timer only prevents a future tick; a check already on the worker thread
        // needs its flag raised.
        cancelCheck();
    }
}

void UpdateControl::cancelCheck() {
    if (cancel_)
        cancel_->store(true);
}

void UpdateControl::tick() {
    // A direct call may come while the timer is still pending; stopping it keeps that call from
    // being followed by a second tick.
    timer_->stop();
    if (packaged_ || running_ || parts_.options->restartPending())
        return;
    const std::optional<UpdateServer> server = updateServer(*parts_.options);
    if (!server)
        return;
    running_ = true;
    // Each check gets its own flag; the finished handler captures this one, so it reads the flag
    // of its own check.
    cancel_ = std::make_shared<std::atomic_bool>(false);
    // Shared by the worker and the finished handler, so the result outlives whichever of them ends
    // first.
    auto announcement = std::make_shared<Announcement>();
    worker_ = QThread::create([server = *server, cancel = cancel_, announcement] {
        *announcement = fetchAnnouncement(server, {}, cancel.get());
    });
    connect(worker_, &QThread::finished, this, [this, announcement, cancel = cancel_] {
        // The QThread emitted this signal itself, so it is deleted later rather than inside its
        // own signal.
        worker_->deleteLater();
        worker_ = nullptr;
        running_ = false;
        // A cancelled check, or one that found no newest build, leaves the picture unchanged;
        // checkFinished is emitted in every case.
        if (!cancel->load() && announcement->newest) {
            const CheckResult result =
                finishCheck(*parts_.registry, currentVersion().number(), *announcement);
            showPicture(result.newer);
        }
        Q_EMIT checkFinished();
    });
    worker_->start();
}

void UpdateControl::openWindow() {
    if (packaged_)
        return;
    UpdateWindow window(parts_.window);
    if (parts_.dialogs->run(window) != QDialog::Accepted)
        return;
    handOver();
}

void UpdateControl::handOver() {
    const std::optional<QString> updater = prepareHandOver(parts_.programRoot);
    // A folder that could not be prepared and an updater that did not start get the same warning,
    // and the program stays open.
    if (!updater || !parts_.shell->startProgram(*updater, {kUpdaterArgument})) {
        parts_.prompter->warn(messages::kResourceFailed);
        return;
    }
    if (parts_.closeProgram)
        parts_.closeProgram();
}

}  // namespace update
