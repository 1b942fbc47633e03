#pragma once

#include <QLabel>

class QTimer;

namespace foods {

// The round badge ("Label_Badge") a window with "连续录入" shows for a second after each food it
// entered while staying open: "“鸡蛋（均值）”录入完成", over the middle of the list picked from.
class EntryBadge : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kMilliseconds = 1000;

    explicit EntryBadge(QWidget* parent);

    // Shows the badge for `food` over the centre of `over` (a child of the badge's parent).
    void showEntered(const QString& food, const QWidget* over);
    // Keeps the badge over the centre of the widget it was last shown over.
    void follow();

  private:
    QTimer* timer_ = nullptr;
    const QWidget* over_ = nullptr;
};

}  // namespace foods
