/*
 * A round label that appears for one second after a food is entered, centred over a given widget.
 * showEntered sets the text, places the badge, raises it and restarts a single-shot timer whose
 * timeout hides it. follow places it again from the widget it remembers.
 */
#include "foods/ui/EntryBadge.h"

#include <QTimer>

namespace foods {

EntryBadge::EntryBadge(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Label_Badge"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // The fixed 150 by 150 size together with the 75px border radius makes the label round.
    setFixedSize(150, 150);
    setStyleSheet(QStringLiteral(
        "QLabel#Label_Badge { background: #fff3b0; color: #b03000; border: 3px solid #e0a000;"
        " border-radius: 75px; padding: 12px; font-weight: bold; }"));
    hide();
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kMilliseconds);
    // Restarting this timer in showEntered means a second entry within the second keeps the badge
    // up for a full second more.
    connect(timer_, &QTimer::timeout, this, &QLabel::hide);
}

void EntryBadge::showEntered(const QString& food, const QWidget* over) {
    over_ = over;
    setText(QStringLiteral("“") + food + QStringLiteral("”录入完成"));
    follow();
    show();
    raise();
    timer_->start();
}

void EntryBadge::follow() {
    // Over the middle of the list, where the eye is after a pick.
    if (!over_ || !parentWidget())
        return;
    // mapTo needs over_ to be a descendant of the badge's parent; the badge's top-left corner is
    // then put half its size up and left of that centre.
    const QPoint centre = over_->mapTo(parentWidget(), over_->rect().center());
    move(centre - QPoint(width() / 2, height() / 2));
}

}  // namespace foods
