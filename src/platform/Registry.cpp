#include "platform/Registry.h"

namespace platform {

Registry::~Registry() = default;

}  // namespace platform
