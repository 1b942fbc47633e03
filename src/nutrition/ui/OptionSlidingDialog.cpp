/*
 * Makes a frameless dialog of fixed width whose whole content sits in a body frame laid out at the
 * final open height, while a timer changes only the window's height. showEvent starts the window
 * at kStartHeight, and each tick adds the step until the open test passes. accept and reject store
 * the result and let the same timer shrink the window, calling QDialog::done once the next height
 * would drop below kClosedHeight. The flag that turns sliding on or off is shared by every
 * instance.
 */
#include "nutrition/ui/OptionSlidingDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace nutrition {

namespace {

// showEvent and close read this on each call, so setAnimated also affects dialogs that are already
// open.
bool slidingOn = true;

}  // namespace

OptionSlidingDialog::OptionSlidingDialog(const QString& title, Motion motion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), motion_(motion) {
    setWindowTitle(title);
    setFixedWidth(kWidth);

    // The whole dialog at its open height; the window shows as much of it as it is high.
    body_ = new QFrame(this);
    body_->setObjectName(QStringLiteral("Panel_Body"));
    body_->setStyleSheet(QStringLiteral(
        "#Panel_Body { background: #f4f7f1; border: 1px solid #6b8e4e; }"
        "#Label_Title { background: #6b8e4e; color: white; font-weight: bold; padding: 3px; }"));
    // The height the growing stops at.
    int openHeight = kStartHeight;
    // Repeats the growing steps from kStartHeight so the body is exactly as tall as the window
    // gets: with step 8 and 130 not beyond, 5 grows to 133.
    while (!(motion_.beyond ? openHeight > motion_.openHeight : openHeight >= motion_.openHeight))
        openHeight += motion_.step;

    auto* heading = new QLabel(title, body_);
    heading->setObjectName(QStringLiteral("Label_Title"));
    content_ = new QVBoxLayout;
    content_->setContentsMargins(12, 6, 12, 0);
    content_->setSpacing(4);

    auto* ok = new QPushButton(QStringLiteral("确定"), body_);
    ok->setObjectName(QStringLiteral("Button_OK"));
    auto* cancel = new QPushButton(QStringLiteral("放弃"), body_);
    cancel->setObjectName(QStringLiteral("Button_Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &OptionSlidingDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &OptionSlidingDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(1, 1, 1, 8);
    layout->addWidget(heading);
    layout->addLayout(content_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    body_->setGeometry(0, 0, kWidth, openHeight);

    timer_.setInterval(motion_.interval);
    connect(&timer_, &QTimer::timeout, this, &OptionSlidingDialog::tick);
}

void OptionSlidingDialog::setAnimated(bool on) {
    slidingOn = on;
}

bool OptionSlidingDialog::animated() {
    return slidingOn;
}

void OptionSlidingDialog::setAnchor(QPoint bottomLeft) {
    anchor_ = bottomLeft;
    anchored_ = true;
}

void OptionSlidingDialog::place(int height) {
    height_ = height;
    setFixedHeight(height);
    // The window's lower edge stays on the anchor, so a taller window moves up by the growth;
    // without an anchor only the height changes.
    if (anchored_)
        move(anchor_.x(), anchor_.y() - height);
}

void OptionSlidingDialog::showEvent(QShowEvent* event) {
    closing_ = false;
    if (slidingOn) {
        place(kStartHeight);
        timer_.start();
    } else {
        // With sliding off, the window opens at once at the body's full height.
        place(body_->height());
    }
    QDialog::showEvent(event);
}

void OptionSlidingDialog::tick() {
    if (closing_) {
        const int next = height_ - motion_.step;
        // From 133 with step 8, the window shrinks to 125, …, 13; the next height would be 5,
        // which is below 6, so the dialog finishes at 13.
        if (next < kClosedHeight) {
            timer_.stop();
            QDialog::done(result_);
            return;
        }
        place(next);
        return;
    }
    const int next = height_ + motion_.step;
    place(next);
    const bool open = motion_.beyond ? next > motion_.openHeight : next >= motion_.openHeight;
    if (open)
        timer_.stop();
}

void OptionSlidingDialog::close(int result) {
    result_ = result;
    // With sliding off or the window hidden, there is nothing to animate, so the dialog finishes
    // at once with the result.
    if (!slidingOn || !isVisible()) {
        timer_.stop();
        QDialog::done(result);
        return;
    }
    // If the window was still growing, the running timer simply switches to shrinking from the
    // current height.
    closing_ = true;
    timer_.start();
}

void OptionSlidingDialog::accept() {
    close(Accepted);
}

void OptionSlidingDialog::reject() {
    close(Rejected);
}

}  // namespace nutrition
