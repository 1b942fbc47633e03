#pragma once

namespace base {
class Prompter;
}
namespace dishes {
class DishLibrary;
}
namespace platform {
class Shell;
}

namespace exchange {

// "菜肴导出至Excel": asks before exporting every dish, asks where to save (UserFile/ and the
// category's name), writes the category's dishes as a workbook (with the rows per 100 g in
// label mode), opens it with the desktop's spreadsheet program and says it is done; when no
// program opens it, says where the file is. False when nothing was written (given up or failed,
// after the message).
bool exportDishSheet(dishes::DishLibrary& library, int category, base::Prompter& prompter,
                     platform::Shell* shell);

}  // namespace exchange
