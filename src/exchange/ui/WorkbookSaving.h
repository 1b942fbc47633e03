#pragma once

#include "exchange/Sheet.h"

#include <QList>
#include <QString>

#include <optional>

namespace base {
class Prompter;
}
namespace platform {
class Shell;
}

// What the program's workbook exports share: the save dialog, and the written file handed to the
// desktop's spreadsheet program.
namespace exchange {

// The save dialog of a workbook, starting in `folder` with `name`.xlsx proposed; nullopt when the
// user gave up.
std::optional<QString> askWorkbookPath(base::Prompter& prompter, const QString& caption,
                                       const QString& folder, const QString& name);

// Writes the sheets to `path`, opens the file with the desktop's spreadsheet program and says it
// is done; when no program opens it, says where the file is. False after the message when the
// workbook could not be written.
bool writeAndOpenWorkbook(const QList<Sheet>& sheets, const QString& path, const QString& title,
                          base::Prompter& prompter, platform::Shell* shell);

}  // namespace exchange
