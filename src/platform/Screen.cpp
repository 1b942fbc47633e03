#include "platform/Screen.h"

namespace platform {

Screen::~Screen() = default;

}  // namespace platform
