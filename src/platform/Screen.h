#pragma once

#include <QSize>

namespace platform {

// The display the main window opens on.
class Screen {
  public:
    virtual ~Screen();

    // Resolution in pixels (width × height).
    virtual QSize size() const = 0;
};

// A screen of a given size, for tests and for starts without a windowing system.
class FixedScreen : public Screen {
  public:
    explicit FixedScreen(QSize size) : size_(size) {}
    QSize size() const override { return size_; }

  private:
    QSize size_;
};

}  // namespace platform
