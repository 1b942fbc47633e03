#pragma once

#include "record/MenuImport.h"

#include <QList>
#include <QString>

#include <functional>

namespace base {
class Prompter;
}
namespace platform {
class Shell;
}
namespace record {
class Session;
}

namespace exchange {

// "数据导出至 Excel ": asks where to save (UserFile/ and the document's name, 无名 without one),
// writes the record as a workbook (the day shown; in week save mode every day with dishes and
// their averages), opens it with the desktop's spreadsheet program and says it is done. A record
// without dishes says so and asks nothing. False when nothing was written.
bool exportRecordSheet(record::Session& session, base::Prompter& prompter, platform::Shell* shell);

// Enters a menu's rows into the day shown; false when they were not entered (after the messages).
using MenuReplacement = std::function<bool(const QList<record::MenuRow>& rows)>;

// "从 Excel 中返回数据": asks for a workbook (starting in UserFile/), reads its first sheet as a
// menu and hands its rows to `replace`. A file that is not a workbook gives its message.
bool importMenuSheet(record::Session& session, base::Prompter& prompter,
                     const MenuReplacement& replace);

}  // namespace exchange
