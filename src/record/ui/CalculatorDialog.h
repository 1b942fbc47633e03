#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace record {

// "数值计算器" ("Form_Calculator"): a line for a sum such as "2*75+30" ("Edit_Expression") with
// its value beneath ("Label_Result", up to 12 digits) and a keypad for the mouse. Opened from
// the amount column it fills the amount: Enter or "填入用量" ("Button_Use") takes the value,
// rounded to one decimal. Opened from the help menu it only computes: Enter replaces the sum by
// its value. "=" does that in both, Esc and "关闭" close.
class CalculatorDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDigits = 12;

    // `forAmount`: opened from the amount column of the food grid.
    explicit CalculatorDialog(bool forAmount, QWidget* parent = nullptr);

    // The value of the line; nullopt while it is no complete sum.
    std::optional<double> value() const;
    // The value as the amount takes it: rounded to one decimal, as text; empty without value.
    QString amountText() const;
    // A value as the calculator shows it (at most 12 significant digits).
    static QString valueText(double value);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void press(const QString& key);
    void showValue();
    void equals();
    void take();

    bool forAmount_;
    QLineEdit* expression_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton* useButton_ = nullptr;
};

}  // namespace record
