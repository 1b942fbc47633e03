#pragma once

#include <QLabel>

namespace app {

// One panel of the main window's status bar: a sunken text of fixed width that reports clicks.
class StatusPanel : public QLabel {
    Q_OBJECT
  public:
    StatusPanel(const QString& objectName, int width, QWidget* parent = nullptr);

  Q_SIGNALS:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace app
