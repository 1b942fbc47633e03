#include "cli/Cli.h"

namespace cli {

// table dump: filled in with the table engine.
QList<Command> tableCommands() { return {}; }

}  // namespace cli
