#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

namespace query::ui {

// The balanced-diet pagoda: five levels with the food groups and the daily amounts the food
// group page judges by, water beside the base and the daily activity. Drawn anew at every size,
// so it stays sharp when the window grows.
class PagodaView : public QWidget {
  public:
    explicit PagodaView(QWidget* parent = nullptr);

    // Paints the pagoda into `area`, keeping its proportions (centred in the area).
    static void paint(QPainter& painter, const QRectF& area);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace query::ui
