#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QTimer>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace nutrition {

// A small settings dialog that slides up from the status bar: it opens a few pixels high and
// grows every few milliseconds until it is fully open, and shrinks the same way when it is
// closed (确定, 放弃 or Esc), closing for good once it is almost flat. The subclasses put their
// controls into content().
class OptionSlidingDialog : public QDialog {
    Q_OBJECT
  public:
    struct Motion {
        int step = 8;          // pixels per tick
        int interval = 10;     // milliseconds per tick
        int openHeight = 130;  // fully open at this height ...
        bool beyond = false;   // ... or only above it
    };
    static constexpr int kStartHeight = 5;
    // Closed once the height is below this.
    static constexpr int kClosedHeight = 6;
    static constexpr int kWidth = 240;

    OptionSlidingDialog(const QString& title, Motion motion, QWidget* parent = nullptr);

    // The point (global) the dialog's lower left corner sits on: the top of the status bar.
    void setAnchor(QPoint bottomLeft);
    // Sliding for every dialog of this kind; off, they open and close at once (tests).
    static void setAnimated(bool on);
    static bool animated();
    // The dialog is growing or shrinking.
    bool sliding() const { return timer_.isActive(); }

  public Q_SLOTS:
    void accept() override;
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    QVBoxLayout* content() const { return content_; }

  private:
    void close(int result);
    void tick();
    void place(int height);

    Motion motion_;
    QTimer timer_;
    QWidget* body_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QPoint anchor_;
    bool anchored_ = false;
    bool closing_ = false;
    int result_ = Rejected;
    int height_ = kStartHeight;
};

}  // namespace nutrition
