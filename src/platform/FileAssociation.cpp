/*
 * Defines the out-of-line virtual destructor of the file association interface.
 */
#include "platform/FileAssociation.h"

namespace platform {

FileAssociation::~FileAssociation() = default;

}  // namespace platform
