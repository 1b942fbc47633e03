#pragma once

#include "platform/Screen.h"

namespace platform {

// The primary screen of the window system; 1024 × 768 when there is none.
class PrimaryScreen : public Screen {
  public:
    QSize size() const override;
};

}  // namespace platform
