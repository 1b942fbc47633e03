/*
 * A centred row with a caption and a bold, dark blue value. The stretches on both sides keep the
 * pair in the middle, and setTexts() replaces both texts at once.
 */
#include "nutrition/ui/EnergyHeader.h"

#include <QHBoxLayout>
#include <QLabel>

namespace nutrition {

// The object names let the labels be found by name. Callers can also reach them through caption()
// and value().
EnergyHeader::EnergyHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_Energy"));
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("Label_EnergyCaption"));
    value_ = new QLabel(this);
    value_->setObjectName(QStringLiteral("Label_Energy"));
    QFont bold = value_->font();
    bold.setBold(true);
    value_->setFont(bold);
    QPalette palette = value_->palette();
    palette.setColor(QPalette::WindowText, QColor(29, 53, 87));
    value_->setPalette(palette);
    // The value keeps its room while the page is empty, so nothing moves when it fills.
    value_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000(Kcal)")) + 4);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 1);
    layout->setSpacing(4);
    // Equal stretch before and after the labels centres them whatever the header's width.
    layout->addStretch(1);
    layout->addWidget(caption_);
    layout->addWidget(value_);
    layout->addStretch(1);
}

void EnergyHeader::setTexts(const QString& caption, const QString& value) {
    caption_->setText(caption);
    value_->setText(value);
}

}  // namespace nutrition
