/*
 * Exports one dish category, or every dish after a yes to the confirmation, as a one-sheet
 * workbook. It reads the library rows, asks for a path starting in the user folder, builds the
 * sheet with dishSheet and returns what writeAndOpenWorkbook returns. A refused question,
 * unreadable library or cancelled path returns false before anything is written.
 */
#include "exchange/ui/DishSheetExport.h"

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "dishes/DishLibrary.h"
#include "exchange/DishSheet.h"
#include "exchange/Messages.h"
#include "exchange/ui/WorkbookSaving.h"
#include "platform/Shell.h"
#include "settings/Options.h"

#include <QDir>

namespace exchange {

bool exportDishSheet(dishes::DishLibrary& library, int category, base::Prompter& prompter,
                     platform::Shell* shell) {
    const bool all = category == dishes::Categories::kAll;
    if (all && prompter.ask(base::Prompter::Icon::Information, messages::kDoneTitle,
                            messages::kAllDishesQuestion, base::Prompter::Yes | base::Prompter::No,
                            base::Prompter::Yes) != base::Prompter::Yes)
        return false;
    const std::optional<dishes::LibraryRows> rows = library.rows();
    if (!rows) {
        prompter.error(messages::kLibraryNotRead);
        return false;
    }
    const QString name = all ? messages::kAllDishes : library.categoryName(category);
    const std::optional<QString> path = askWorkbookPath(
        prompter, messages::kSaveCaption, library.folders().path(base::names::kUserFile),
        name.isEmpty() ? QString::number(category) : name);
    if (!path)
        return false;
    // The mode is read from the options at export time and decides which rows dishSheet adds.
    const bool labelMode = library.options().mode() == base::names::Mode::Label;
    return writeAndOpenWorkbook({dishSheet(*rows, category, labelMode)}, *path,
                                messages::kDishWorkbookTitle, prompter, shell);
}

}  // namespace exchange
