/*
 * Holds the two steps the workbook exports share. askWorkbookPath turns a save dialog into an
 * optional path, treating an empty answer as giving up. writeAndOpenWorkbook writes the sheets,
 * tries to open the file through the shell and reports the outcome.
 */
#include "exchange/ui/WorkbookSaving.h"

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "exchange/Messages.h"
#include "exchange/XlsxWriter.h"
#include "platform/Shell.h"

#include <QDir>

namespace exchange {

std::optional<QString> askWorkbookPath(base::Prompter& prompter, const QString& caption,
                                       const QString& folder, const QString& name) {
    base::Prompter::FileRequest request;
    request.caption = caption;
    request.folder = folder;
    request.filter = messages::kWorkbookFilter;
    request.defaultSuffix = base::names::kWorkbookExtension;
    // The proposed name is `name`, a dot and the workbook extension, in the given folder.
    request.fileName = name + QLatin1Char('.') + base::names::kWorkbookExtension;
    const std::optional<QString> path = prompter.saveFileName(request);
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

bool writeAndOpenWorkbook(const QList<Sheet>& sheets, const QString& path, const QString& title,
                          base::Prompter& prompter, platform::Shell* shell) {
    const store::Status written = writeXlsx(sheets, path, title);
    if (!written) {
        prompter.error(written.message());
        return false;
    }
    // A null shell or a failed open still returns true, because the file was written. Only the
    // message differs: it then shows the path with native separators.
    if (shell && shell->openFile(path))
        prompter.tell(base::Prompter::Icon::Information, messages::kDoneTitle, messages::kDone);
    else
        prompter.tell(base::Prompter::Icon::Information, messages::kDoneTitle,
                      messages::sheetNotOpened(QDir::toNativeSeparators(path)));
    return true;
}

}  // namespace exchange
