#include "cli/Cli.h"

namespace cli {

// archive list / restore / pack: filled in with the archive module.
QList<Command> archiveCommands() { return {}; }

}  // namespace cli
