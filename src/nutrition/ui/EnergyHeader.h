#pragma once

#include <QWidget>

class QLabel;

namespace nutrition {

// The line under the title of the meal energy and energy sources pages: "全日总能量：" (or
// "平均每日能量：") and the energy it stands for, centred.
class EnergyHeader : public QWidget {
    Q_OBJECT
  public:
    explicit EnergyHeader(QWidget* parent = nullptr);

    void setTexts(const QString& caption, const QString& value);

    QLabel* caption() const { return caption_; }
    QLabel* value() const { return value_; }

  private:
    QLabel* caption_ = nullptr;
    QLabel* value_ = nullptr;
};

}  // namespace nutrition
