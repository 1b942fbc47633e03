#include "exchange/ui/DishSheetExport.h"

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "dishes/DishLibrary.h"
#include "exchange/DishSheet.h"
#include "exchange/Messages.h"
#include "exchange/XlsxWriter.h"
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
    base::Prompter::FileRequest request;
    request.caption = messages::kSaveCaption;
    request.folder = library.folders().path(base::names::kUserFile);
    request.filter = messages::kWorkbookFilter;
    request.defaultSuffix = base::names::kWorkbookExtension;
    const QString name = all ? messages::kAllDishes : library.categoryName(category);
    request.fileName = (name.isEmpty() ? QString::number(category) : name) + QLatin1Char('.') +
                       base::names::kWorkbookExtension;
    const std::optional<QString> path = prompter.saveFileName(request);
    if (!path || path->isEmpty())
        return false;
    const bool labelMode = library.options().mode() == base::names::Mode::Label;
    const store::Status written =
        writeXlsx({dishSheet(*rows, category, labelMode)}, *path, messages::kDishWorkbookTitle);
    if (!written) {
        prompter.error(written.message());
        return false;
    }
    if (shell && shell->openFile(*path))
        prompter.tell(base::Prompter::Icon::Information, messages::kDoneTitle, messages::kDone);
    else
        prompter.tell(base::Prompter::Icon::Information, messages::kDoneTitle,
                      messages::sheetNotOpened(QDir::toNativeSeparators(*path)));
    return true;
}

}  // namespace exchange
