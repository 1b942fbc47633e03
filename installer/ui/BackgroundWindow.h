#pragma once

#include <QWidget>

class QLabel;

namespace installer {

// The installer's full-screen background: a banner with the product's name over a blue that
// fades to black, and a footer. The wizard and the progress window are its children.
class BackgroundWindow : public QWidget {
    Q_OBJECT
  public:
    explicit BackgroundWindow(const QString& banner, QWidget* parent = nullptr);

    // The colour of band `k` (0 at the top ... 255 at the bottom): pure blue of 255 - k.
    static QColor bandColour(int k);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* footerRight_;
};

}  // namespace installer
