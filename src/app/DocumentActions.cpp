/*
 * Ties the File menu, the recent-documents submenu and the frame's hooks to documents_, which
 * reads and writes the documents and returns a DocumentOutcome. Each item follows the same steps:
 * it commits pending grid edits, calls documents_ with the prompter, drops undo steps when work
 * was replaced, and passes the outcome to show(), which applies it to the window and refreshes the
 * menu. The frame's save hooks and the replace check point back into this object, so the exit
 * questions and document replacement save through the same methods as the menu items.
 */
#include "app/DocumentActions.h"

#include "app/CloseSequence.h"
#include "app/MainMenus.h"
#include "app/MainWindow.h"
#include "nutrition/ui/ResultBook.h"
#include "record/Meals.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/RecordUndo.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>

namespace app {

namespace {

// Looks up an action by object name anywhere under the window; it returns null when no such action
// exists, and bind() then skips it.
QAction* itemNamed(MainWindow& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

DocumentActions::DocumentActions(MainWindow& window, base::Prompter& prompter,
                                 platform::Registry* registry)
    : QObject(&window),
      window_(window),
      prompter_(prompter),
      documents_(window.session(), registry) {
    setObjectName(QStringLiteral("DocumentActions"));
    MainMenus& m = window.menus();
    // An action found by name is enabled and connected to its handler; a missing one is left out
    // without any message.
    auto bind = [this](QAction* action, auto&& run) {
        if (!action)
            return;
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, run);
    };
    bind(itemNamed(window, "N_New"), [this] { newRecord(); });
    bind(itemNamed(window, "N_Open"), [this] { open(false); });
    bind(itemNamed(window, "N_OpenAppend"), [this] { open(true); });
    bind(itemNamed(window, "N_ResetPath"), [this] { resetPath(); });
    // The save items are enabled by refreshMenu() when there is something to save.
    connect(m.save, &QAction::triggered, this, [this] { save(); });
    connect(m.saveOther, &QAction::triggered, this, [this] { saveOther(); });
    connect(m.saveMeal, &QAction::triggered, this, [this] { saveMeal(); });
    connect(m.saveAs, &QAction::triggered, this, [this] { saveAs(); });
    // May be null, in which case rebuildRecent() does nothing.
    recentMenu_ = window.findChild<QMenu*>(QStringLiteral("N_Reopen_Menu"));
    // The menu state is recomputed just before the File menu opens, after each evaluation and on
    // each workspace switch, because the same actions also appear in the grids' pop-up menus.
    connect(m.fileMenu, &QMenu::aboutToShow, this, &DocumentActions::refreshMenu);
    // The grids' pop-up menus carry the save items too: keep their states current.
    connect(&window.recordEntry(), &record::RecordEntry::evaluated, this,
            &DocumentActions::refreshMenu);
    connect(&window, &MainWindow::workspaceSwitched, this, &DocumentActions::refreshMenu);

    FrameHooks& hooks = window.hooks();
    // Opening from the command line goes through openPath() with the CommandLine load mode, so it
    // commits edits, forgets undo steps and shows the outcome like an open from the menu.
    hooks.openDocument = [this](const QString& path) {
        return openPath(path, record::LoadMode::CommandLine);
    };
    // The exit questions save through saveDay() and saveWeek(), which also commit edits and show
    // the outcome.
    hooks.save.saveDay = [this](int n) { return saveDay(n); };
    hooks.save.saveWeek = [this] { return saveWeek(); };
    // A document read over work that is not saved asks first, as the exit does.
    documents_.setReplaceCheck([this](const QList<int>& workspaces) {
        return askBeforeReplacing(window_.session().options(), prompter_, window_.hooks().save,
                                  workspaces);
    });
}

// ---- the menu ---------------------------------------------------------------------------------

void DocumentActions::refreshMenu() {
    const record::FileMenuState s = documents_.fileMenuState();
    MainMenus& m = window_.menus();
    m.save->setText(s.save);
    m.save->setEnabled(s.saveEnabled);
    m.saveOtherMenu->menuAction()->setEnabled(s.saveEnabled);
    m.saveOther->setText(s.saveOther);
    m.saveOther->setEnabled(s.saveEnabled);
    m.saveMeal->setText(s.saveMeal);
    m.saveMeal->setEnabled(s.saveMealEnabled);
    m.saveAs->setText(s.saveAs);
    m.saveAs->setEnabled(s.saveEnabled);
    // A label has no meals and no week.
    m.saveMeal->setVisible(!s.labelMode);
    m.saveOtherMenu->menuAction()->setVisible(!s.labelMode);
    // The recent list is rebuilt from documents_ on every refresh.
    rebuildRecent();
}

void DocumentActions::rebuildRecent() {
    if (!recentMenu_)
        return;
    // clear() deletes the old items. Each new item captures its own path by value, so it reopens
    // that path even after the list changes.
    recentMenu_->clear();
    const QStringList paths = documents_.recentDocuments();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QString shown = path;
        // A literal '&' in a path is doubled so that Qt shows it instead of reading it as a
        // shortcut marker.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = recentMenu_->addAction(QString::number(i) + QStringLiteral("& ") + shown);
        a->setObjectName(QStringLiteral("N_Reopen%1").arg(i));
        connect(a, &QAction::triggered, this,
                [this, path] { openPath(path, record::LoadMode::Reopen); });
    }
    // An empty list disables the submenu.
    recentMenu_->menuAction()->setEnabled(!paths.isEmpty());
}

void DocumentActions::commitEdits() {
    // Runs before the document operations so that a cell still being edited counts in what is
    // saved or checked for changes.
    window_.recordEntry().commitPendingEdits();
}

void DocumentActions::forgetSteps(const record::DocumentOutcome& outcome) {
    // A refused or failed operation keeps the undo steps.
    if (!outcome.done && !outcome.cleared)
        return;
    record::RecordUndo& steps = window_.recordEntry().undoSteps();
    // A week document and "新建" replace every workspace; a day or a summary the one it went to.
    if (outcome.cleared || outcome.kind == record::DocumentKind::Week) {
        steps.clearAll();
        return;
    }
    // Otherwise only one workspace's steps are dropped: the one the outcome shows, or the current
    // one when showWorkspace is negative.
    steps.clear(outcome.showWorkspace >= 0 ? outcome.showWorkspace
                                           : window_.session().workspaces().current());
}

// ---- showing an outcome -----------------------------------------------------------------------

void DocumentActions::showWorkspace(int n) {
    QTabBar* tabs = window_.workspaceTabs();
    {
        // Signals are blocked while the tab moves, so the tab bar does not start a switch of its
        // own, and switchToWorkspace() then switches once. Tabs are matched by their data, the
        // workspace number, not by their position.
        const QSignalBlocker block(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabData(i).toInt() == n)
                tabs->setCurrentIndex(i);
        }
    }
    window_.switchToWorkspace(n);
}

void DocumentActions::show(const record::DocumentOutcome& outcome) {
    // A fatal outcome ends the program and skips the menu refresh.
    if (outcome.fatal) {
        window_.endProgram();
        return;
    }
    if (outcome.done || outcome.cleared) {
        // endSummary is applied before showSummaryTab, so an outcome that has both leaves the tab
        // shown.
        if (outcome.endSummary)
            window_.setSummaryTabShown(false);
        if (outcome.showSummaryTab)
            window_.setSummaryTabShown(true);
        if (outcome.cleared) {
            // The start-up state; workspace 0 then shows its settings, if it gets any.
            window_.closeEntryBox();
            window_.showBareStatus();
        }
        // A new record or a food check resets the results book to its first page.
        if (outcome.cleared || outcome.checkFoods)
            window_.results()->setCurrentPage(0);
        if (outcome.showWorkspace >= 0)
            showWorkspace(outcome.showWorkspace);
        if (outcome.cleared)
            window_.selectMeal(window_.labelMode() ? record::kWholeDay : record::kBreakfast);
        if (outcome.checkFoods)
            window_.recordEntry().evaluate(true);
        if (outcome.weekTitle)
            window_.showWeekDocumentTitle(outcome.path);
        if (outcome.done && outcome.showWorkspace < 0) {
            // A week save selects 全日 and names the days' document: show both.
            window_.selectMeal(window_.session().workspaces().meal());
            window_.refreshStatus();
        }
    }
    // The menu is refreshed for every outcome that is not fatal, including refused ones.
    refreshMenu();
}

// ---- the items ----------------------------------------------------------------------------------

bool DocumentActions::newRecord() {
    commitEdits();
    const record::DocumentOutcome r = documents_.newRecord(prompter_);
    forgetSteps(r);
    show(r);
    // New reports success by cleared, because it replaces work rather than loading a document.
    return r.cleared;
}

bool DocumentActions::open(bool append) {
    commitEdits();
    window_.closeEntryBox();
    const record::DocumentOutcome r = documents_.open(append, prompter_);
    forgetSteps(r);
    show(r);
    return r.done;
}

bool DocumentActions::openPath(const QString& path, record::LoadMode mode) {
    commitEdits();
    window_.closeEntryBox();
    const record::DocumentOutcome r = documents_.load(path, mode, prompter_);
    forgetSteps(r);
    show(r);
    return r.done;
}

// Saves do not drop undo steps; only new and the loads do.
bool DocumentActions::save() {
    commitEdits();
    const record::DocumentOutcome r = documents_.saveCurrent(prompter_);
    show(r);
    return r.done;
}

bool DocumentActions::saveOther() {
    commitEdits();
    const record::DocumentOutcome r = documents_.saveOther(prompter_);
    show(r);
    return r.done;
}

bool DocumentActions::saveMeal() {
    commitEdits();
    const record::DocumentOutcome r = documents_.saveMeal(prompter_);
    show(r);
    return r.done;
}

bool DocumentActions::saveAs() {
    commitEdits();
    const record::DocumentOutcome r = documents_.saveAs(prompter_);
    show(r);
    return r.done;
}

bool DocumentActions::saveDay(int n) {
    commitEdits();
    const record::DocumentOutcome r = documents_.saveDay(n, prompter_);
    show(r);
    return r.done;
}

bool DocumentActions::saveWeek() {
    commitEdits();
    const record::DocumentOutcome r = documents_.saveWeek(prompter_);
    show(r);
    return r.done;
}

bool DocumentActions::resetPath() {
    // The folder reset is asked about first, and pending edits are committed only when it calls
    // for a restart.
    const record::DocumentOutcome r = documents_.resetFolder(prompter_);
    if (!r.restart)
        return false;
    // The restart closes without the exit questions: unsaved work is settled first.
    commitEdits();
    // Cancel or a failed save keeps the program open, and no restart is requested.
    if (!askAboutUnsavedWork(window_.session().options(), prompter_, window_.hooks().save))
        return false;
    // The restart is recorded in documents_ before the window is closed.
    documents_.requestRestart();
    window_.close();
    return true;
}

}  // namespace app
