/*
 * A frameless widget with a large italic banner on top and a footer of two labels, with a stretch
 * between them filling the rest. paintEvent splits the height into 256 bands coloured by
 * bandColour from blue to black, and resizeEvent repaints so the bands fit the new height.
 */
#include "installer/ui/BackgroundWindow.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace installer {

BackgroundWindow::BackgroundWindow(const QString& banner, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TFormain"));
    auto* title = new QLabel(banner, this);
    title->setObjectName(QStringLiteral("Panel_Banner"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(56);
    font.setItalic(true);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: white;"));
    auto* footerLeft = new QLabel(QStringLiteral("Nuvora 膳食营养计算与食谱编制"), this);
    footerRight_ = new QLabel(QStringLiteral("安装程序"), this);
    for (QLabel* l : {footerLeft, footerRight_})
        l->setStyleSheet(QStringLiteral("color: #c0c0c0;"));
    auto* footer = new QHBoxLayout;
    footer->addWidget(footerLeft);
    footer->addStretch();
    footer->addWidget(footerRight_);
    // The right label keeps 32 pixels from the right edge.
    footer->setContentsMargins(12, 4, 32, 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addStretch();
    layout->addLayout(footer);
}

QColor BackgroundWindow::bandColour(int k) {
    return QColor(0, 0, 255 - k);
}

void BackgroundWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Band edges are rounded from k times height/256 so the bands tile; at a height of 100, band 0
    // spans 0 to 0 and is drawn one pixel high.
    const double band = height() / 256.0;
    for (int k = 0; k < 256; ++k) {
        const int top = int(std::lround(k * band));
        const int bottom = int(std::lround((k + 1) * band));
        painter.fillRect(0, top, width(), qMax(1, bottom - top), bandColour(k));
    }
}

void BackgroundWindow::resizeEvent(QResizeEvent* event) {
    // A full repaint, since every band edge moves with the height.
    QWidget::resizeEvent(event);
    update();
}

}  // namespace installer
