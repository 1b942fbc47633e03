#pragma once

#include "base/Prompter.h"
#include "record/Session.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace platform {
class Registry;
}

namespace record {

// The kinds of diet-record document.
enum class DocumentKind {
    None,
    Day,      // one day (or one meal) of a workspace
    Summary,  // the summary of several days, one-day members with `Works` = number of days
    Week,     // the files of the eight workspaces
};

// How a document is read.
enum class LoadMode {
    Open,         // "打开": replaces the workspace, joins the recent list
    Append,       // "打开（数据追加）": adds to the workspace, marks it changed
    Reopen,       // a recent-list item: as Open, the list stays as it is
    CommandLine,  // the document the program was started with, or handed over by a second start
    AfterSave,    // a one-day document just written, read back into its workspace
};

// What a document operation did and what the window does afterwards.
struct DocumentOutcome {
    // The document was written or read.
    bool done = false;
    // The user cancelled a dialog or answered No; nothing was changed.
    bool cancelled = false;
    // The document file written or read, with extension.
    QString path;
    DocumentKind kind = DocumentKind::None;
    // The workspace to show (and evaluate) afterwards; -1: the one shown stays as it is.
    int showWorkspace = -1;
    // A summary was ended: the tab "汇总" goes.
    bool endSummary = false;
    // A summary came with the document: the tab "汇总" is needed.
    bool showSummaryTab = false;
    // After a week document was saved: its name + " -- " + the base title.
    bool weekTitle = false;
    // The record was read from a document: the evaluation also looks for foods that left the
    // food table.
    bool checkFoods = false;
    // "新建（清空）" emptied everything: the window shows its start-up state.
    bool cleared = false;
    // The user asked to start the program again ("还原初始默认路径").
    bool restart = false;
    // A summary table could not be emptied (its message was shown): the program must close.
    bool fatal = false;
};

// The captions and states of the File menu for the workspace shown, set each time the menu opens.
struct FileMenuState {
    QString save;       // "保存(当日)", "保存(汇总)", "保存(一周)"
    QString saveOther;  // "保存一周数据", "保存当日数据", "保存汇总数据"
    QString saveAs;     // "当日数据另存为...", "一周数据另存为..."
    QString saveMeal;   // "保存早餐数据" ... ; "保存三餐记录" while 全日 is selected
    bool saveEnabled = false;      // 保存, 保存其他..., 另存为...
    bool saveMealEnabled = false;  // also needs a meal selected
    bool labelMode = false;        // the meal item and "保存其他..." are hidden
};

// Diet-record documents (.Uca, label mode .Ybq): archives of the tables and settings of one day
// or of the week, written from and read into the workspaces of a session, with the File menu's
// operations on them. Everything a user is told or asked goes through the Prompter; what the
// window must redraw comes back in a DocumentOutcome. Works without any window (nuca-cli).
//
// Tables that come in a document are read through read-only, checked handles and their rows
// written into tables this program creates; a document is read completely before any workspace
// changes, so a document that cannot be read leaves the record as it was. A document is written
// under a temporary name and renamed over the target when complete.
class Documents {
  public:
    // `registry` keeps the recent-documents list; without one there is none.
    explicit Documents(Session& session, platform::Registry* registry = nullptr);

    // Asked before a document read with "打开", from the recent list or from the command line
    // (and a week, also when it is added) replaces workspaces: those it replaces (0 ... 7),
    // once the document was read and nothing has changed yet. The check may save them. False
    // leaves everything as it was (the outcome is cancelled). Unset, documents replace the
    // work without asking.
    using ReplaceCheck = std::function<bool(const QList<int>& workspaces)>;
    void setReplaceCheck(ReplaceCheck check) { replaceCheck_ = std::move(check); }

    // ".Uca", label mode ".Ybq".
    QString extension() const;
    // "数据文件(*.Uca)", label mode "数据文件(*.Ybq)".
    QString fileFilter() const;
    // Where the file dialogs start: `Fielpath` when that folder exists, else UserFile/.
    QString startFolder() const;
    // `path` with the document extension when it has another or none, and resolved against the
    // files of its folder ignoring case, so that 周二.UCA is written as the existing 周二.uca.
    QString documentFile(const QString& path) const;
    // The recent documents of the mode, most recent first.
    QStringList recentDocuments() const;

    FileMenuState fileMenuState() const;

    // ---- saving --------------------------------------------------------------------------
    // "保存": the week in week save mode, else the current day. `Week` = 0 when saved.
    DocumentOutcome saveCurrent(base::Prompter& prompter);
    // Day n: silently into its document when its ask flag is 0 and the document exists, else
    // through the dialog "保存当日数据" (the summary always asks). Written as a one-day document
    // and read back; its flags become 0.
    DocumentOutcome saveDay(int n, base::Prompter& prompter);
    // The week: silently into the week document when `Dialog10` is 0 and one is known, else
    // through the dialog "保存一周计算数据".
    DocumentOutcome saveWeek(base::Prompter& prompter);
    // "另存为...": the current day (week save mode: the week) under a name asked for.
    DocumentOutcome saveAs(base::Prompter& prompter);
    // "保存其他..." first item: the other unit than the save mode's, with a dialog.
    DocumentOutcome saveOther(base::Prompter& prompter);
    // "保存早餐数据" ...: the selected meal of the current workspace, with a dialog.
    DocumentOutcome saveMeal(base::Prompter& prompter);

    // Writes workspace n as a one-day document of kind "当日" (the whole day, read back into the
    // workspace afterwards) or of one meal (only that meal's dishes and foods) into `target`.
    DocumentOutcome writeDay(const QString& target, const QString& kind, int n,
                             base::Prompter& prompter);
    // Packs the week's files of Working/ into `target`. False after the archive's message.
    bool packWeek(const QString& target, base::Prompter& prompter);

    // ---- reading -------------------------------------------------------------------------
    // "打开" / "打开（数据追加）": the dialog "打开数据文件", then load().
    DocumentOutcome open(bool append, base::Prompter& prompter);
    // Reads document `path` into the current day workspace (a summary into workspace 7, a week
    // into all of them). `workspace` >= 0 names the day instead (AfterSave). On the summary tab
    // a day document is refused: "“汇总”工作区中不能打开当日数据。..." tells to choose a day.
    DocumentOutcome load(const QString& path, LoadMode mode, base::Prompter& prompter,
                         int workspace = -1);

    // ---- the record as a whole -----------------------------------------------------------
    // "新建（清空）": offers to save changed work, ends any summary, empties Working/, resets the
    // flags and forgets every document name. Workspace 0 is opened afresh.
    DocumentOutcome newRecord(base::Prompter& prompter);
    // "还原初始默认路径": asks, points `Fielpath` at UserFile/, and asks whether to start the
    // program again now (restart). The window then settles unsaved work and calls
    // requestRestart().
    DocumentOutcome resetFolder(base::Prompter& prompter);
    // Writes `Option`/`Reset` = "88": the program starts again when its window closes.
    bool requestRestart();

  private:
    // A change flag (SaveAlter) or an ask flag (Dialog) of workspace n or of the week.
    struct FlagWrite {
        bool ask = false;
        int n = 0;
        int value = 0;
    };
    Workspaces& ws() { return session_.workspaces(); }
    const Workspaces& ws() const { return session_.workspaces(); }
    settings::Options& options() { return session_.options(); }
    const settings::Options& options() const { return session_.options(); }
    QString prefix() const;
    bool weekMode() const;
    // A folder of its own in Temp_/ for the files of one document; null after the message.
    std::unique_ptr<QTemporaryDir> makeStaging(base::Prompter& prompter) const;
    // Writes the flags in one go (each write of Options.ini replaces the whole file).
    void writeFlags(const QList<FlagWrite>& flags);
    void rememberFolder(const QString& file);
    void addRecent(const QString& file);
    base::Prompter::FileRequest fileRequest(const QString& caption,
                                            const QString& proposed = QString()) const;
    std::optional<QString> askSaveFile(const QString& caption, const QString& proposed,
                                       base::Prompter& prompter) const;
    DocumentOutcome saveDayAs(int n, const QString& caption, base::Prompter& prompter);
    DocumentOutcome saveWeekAsking(base::Prompter& prompter, bool forceDialog);
    // `ownTables`: the tables in `staging` were written by this program just now (a save read
    // back), not taken from a file.
    DocumentOutcome loadOneDay(const QString& path, const QString& staging, LoadMode mode,
                               int workspace, base::Prompter& prompter, bool ownTables = false);
    DocumentOutcome loadWeek(const QString& path, const QString& staging, LoadMode mode,
                             base::Prompter& prompter);
    bool endSummaryIfAny(DocumentOutcome& outcome, base::Prompter& prompter);
    bool mayReplace(const QList<int>& workspaces) const;

    Session& session_;
    platform::Registry* registry_;
    ReplaceCheck replaceCheck_;
};

}  // namespace record
