/*
 * Shows an update run in a small window while runUpdate works on a worker thread. start launches
 * the thread with hooks that post each step and each percent change back to the window's thread
 * through queued calls. There, showStep and showProgress move the label and the bar. When the
 * thread finishes, its result goes to finish, which sets the final texts, lets endRun report and
 * restart, and emits finished with the exit code. The cancel flag and the result are shared
 * between the two threads.
 */
#include "updater/UpdaterWindow.h"

#include "base/Prompter.h"
#include "updater/Messages.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace updater {

namespace {

// The part of the bar each step fills: fetching the package takes most of it.
struct Span {
    int from;
    int to;
};

// Percent ranges of the bar for each step; the last return covers a value outside the enum.
Span spanOf(Step step) {
    switch (step) {
        case Step::Listing:
            return {0, 5};
        case Step::Announcement:
            return {5, 10};
        case Step::Package:
            return {10, 90};
        case Step::Verifying:
            return {90, 95};
        case Step::Installing:
            return {95, 100};
    }
    return {0, 100};
}

QString textOf(Step step) {
    switch (step) {
        case Step::Listing:
            return messages::kStepListing;
        case Step::Announcement:
            return messages::kStepAnnouncement;
        case Step::Package:
            return messages::kStepPackage;
        case Step::Verifying:
            return messages::kStepVerifying;
        case Step::Installing:
            return messages::kStepInstalling;
    }
    return QString();
}

}  // namespace

UpdaterWindow::UpdaterWindow(Parts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("TForm_UpNucaq"));
    setWindowTitle(messages::kWindowCaption);
    heading_ = new QLabel(messages::kHeading, this);
    heading_->setObjectName(QStringLiteral("Label_Heading"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    step_ = new QLabel(messages::kStepListing, this);
    step_->setObjectName(QStringLiteral("Label_Step"));
    step_->setWordWrap(true);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar_Up"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 16);
    layout->setSpacing(10);
    layout->addWidget(heading_);
    layout->addWidget(step_);
    layout->addWidget(bar_);
    // The width is fixed at 420, and the height is the layout's size hint once all widgets are in
    // it.
    setFixedSize(420, sizeHint().height());
}

UpdaterWindow::~UpdaterWindow() {
    // The cancel flag is set before waiting, so a worker still fetching is asked to end instead of
    // running on.
    cancel_->store(true);
    if (worker_) {
        // What it still posts is dropped with this window.
        worker_->wait();
        delete worker_;
    }
}

void UpdaterWindow::start() {
    // A second call does nothing, so at most one worker exists.
    if (started_)
        return;
    started_ = true;
    // The worker writes this result, and the finished handler reads it after the thread has ended.
    const auto result = std::make_shared<RunResult>();
    RunHooks hooks;
    // Posted to this window; the worker never touches a widget.
    hooks.step = [this](Step step) {
        QMetaObject::invokeMethod(
            this, [this, step] { showStep(step); }, Qt::QueuedConnection);
    };
    // Posts only when the whole percent changes. lastPercent lives in this lambda's copy and
    // starts at -1, so the first call always posts. Example: 1000 of 200000 bytes is 0 percent,
    // and 2000 is 1.
    hooks.progress = [this, lastPercent = -1](qint64 received, qint64 total) mutable {
        const int percent = total > 0 ? static_cast<int>(received * 100 / total) : 0;
        if (percent == lastPercent)
            return;
        lastPercent = percent;
        QMetaObject::invokeMethod(
            this, [this, received, total] { showProgress(received, total); }, Qt::QueuedConnection);
    };
    // The thread gets copies and the shared cancel flag, so it never reads the window's members.
    worker_ = QThread::create(
        [root = parts_.programRoot, timeouts = parts_.timeouts, cancel = cancel_, hooks, result] {
            *result = runUpdate(root, hooks, cancel.get(), timeouts);
        });
    // Queued to this window's thread, since finished is emitted from the worker; clearing worker_
    // makes running false, which lets the window close.
    connect(worker_, &QThread::finished, this, [this, result] {
        worker_->deleteLater();
        worker_ = nullptr;
        finish(*result);
    });
    worker_->start();
}

void UpdaterWindow::showStep(Step step) {
    step_->setText(textOf(step));
    // Each step sets the bar to the start of its span; only the package step moves further within
    // it.
    bar_->setValue(spanOf(step).from);
    Q_EMIT stepShown(step);
}

void UpdaterWindow::showProgress(qint64 received, qint64 total) {
    if (total <= 0)
        return;
    const Span span = spanOf(Step::Package);
    // Example: 50 of 200 bytes gives 10 + 80 * 50 / 200 = 30.
    bar_->setValue(span.from + static_cast<int>((span.to - span.from) * received / total));
}

void UpdaterWindow::finish(const RunResult& result) {
    switch (result.outcome) {
        case RunResult::Outcome::Updated:
            heading_->setText(messages::kHeadingUpdated);
            // value_or(0) only guards the text, since every Updated run has set announced.
            step_->setText(messages::updated(result.announced.value_or(0)));
            bar_->setValue(100);
            break;
        case RunResult::Outcome::NothingToDo:
            heading_->setText(messages::kHeadingNothingToDo);
            step_->setText(messages::kNothingToDo);
            bar_->setValue(100);
            break;
        case RunResult::Outcome::Failed:
            heading_->setText(messages::kHeadingFailed);
            // On failure the bar stays where the run stopped.
            step_->setText(messages::kFailedRestarting);
            break;
    }
    const int code =
        endRun(result, *parts_.shell, parts_.programRoot, [this](const QString& problem) {
            parts_.prompter->warn(problem, messages::kWindowCaption);
        });
    Q_EMIT finished(code);
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
    // The run ends by itself, at once when it is still fetching; the window goes with it.
    if (running()) {
        // The close is refused while the run goes on; the cancelled run still ends through finish,
        // which emits finished.
        cancel_->store(true);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace updater
