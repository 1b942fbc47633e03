/*
 * Connects a record session to workbook files in both directions. exportRecordSheet checks that
 * there is something to write and proposes a file name from the current document. It then asks for
 * a path, builds the sheets and hands them to writeAndOpenWorkbook. importMenuSheet asks for a
 * workbook, reads its first sheet and passes the menu rows to the caller's replacement function.
 * Both return false at the first refusal or failure.
 */
#include "exchange/ui/RecordSheetActions.h"

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "exchange/DaySheet.h"
#include "exchange/MenuSheet.h"
#include "exchange/Messages.h"
#include "exchange/XlsxReader.h"
#include "exchange/ui/WorkbookSaving.h"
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
    // In week save mode, a record with no rows in the current list still counts when any of the
    // kDayCount days holds rows. The loop stops at the first such day.
    for (int n = 0; week && !any && n < record::Workspaces::kDayCount; ++n) any = ws.rowsPresent(n);
    if (!any) {
        prompter.inform(messages::kNothingToExport);
        return false;
    }
    QString name = QFileInfo(ws.documentName(ws.current())).completeBaseName();
    // A document without a name, or one whose name has no base part, proposes the unnamed text
    // instead.
    if (name.isEmpty())
        name = messages::kUnnamed;
    const std::optional<QString> path =
        askWorkbookPath(prompter, messages::kRecordSaveCaption,
                        session.folders().path(base::names::kUserFile), name);
    if (!path)
        return false;
    const QList<Sheet> sheets = recordWorkbook(session, prompter, week);
    // An empty sheet list from recordWorkbook stops the export before anything is written or
    // opened.
    if (sheets.isEmpty())
        return false;
    return writeAndOpenWorkbook(sheets, *path, QString(), prompter, shell);
}

bool importMenuSheet(record::Session& session, base::Prompter& prompter,
                     const MenuReplacement& replace) {
    base::Prompter::FileRequest request;
    request.caption = messages::kMenuOpenCaption;
    request.folder = session.folders().path(base::names::kUserFile);
    request.filter = messages::kWorkbookFilter;
    const std::optional<QString> path = prompter.openFileName(request);
    // An empty answer from the dialog is treated like a cancelled one.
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
