#include "exchange/ui/RecordSheetActions.h"

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "exchange/DaySheet.h"
#include "exchange/MenuSheet.h"
#include "exchange/Messages.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"
#include "platform/Shell.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "settings/Options.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

bool exportRecordSheet(record::Session& session, base::Prompter& prompter, platform::Shell* shell) {
    record::Workspaces& ws = session.workspaces();
    const bool week = session.options().saveMode() == settings::SaveMode::Week;
    bool any = !ws.allDishRows().isEmpty();
    for (int n = 0; week && !any && n < record::Workspaces::kDayCount; ++n) any = ws.rowsPresent(n);
    if (!any) {
        prompter.inform(messages::kNothingToExport);
        return false;
    }
    base::Prompter::FileRequest request;
    request.caption = messages::kRecordSaveCaption;
    request.folder = session.folders().path(base::names::kUserFile);
    request.filter = messages::kWorkbookFilter;
    request.defaultSuffix = base::names::kWorkbookExtension;
    QString name = QFileInfo(ws.documentName(ws.current())).completeBaseName();
    if (name.isEmpty())
        name = messages::kUnnamed;
    request.fileName = name + QLatin1Char('.') + base::names::kWorkbookExtension;
    const std::optional<QString> path = prompter.saveFileName(request);
    if (!path || path->isEmpty())
        return false;
    const QList<Sheet> sheets = recordWorkbook(session, prompter, week);
    if (sheets.isEmpty())
        return false;
    const store::Status written = writeXlsx(sheets, *path);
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

bool importMenuSheet(record::Session& session, base::Prompter& prompter,
                     const MenuReplacement& replace) {
    base::Prompter::FileRequest request;
    request.caption = messages::kMenuOpenCaption;
    request.folder = session.folders().path(base::names::kUserFile);
    request.filter = messages::kWorkbookFilter;
    const std::optional<QString> path = prompter.openFileName(request);
    if (!path || path->isEmpty())
        return false;
    const store::Result<Sheet> sheet = readFirstSheet(*path);
    if (!sheet) {
        prompter.error(sheet.message());
        return false;
    }
    return replace(menuRows(*sheet));
}

}  // namespace exchange
