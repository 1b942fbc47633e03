/*
 * Connects the summary buttons and the week-summary action to record::makeSummary and
 * record::endSummary, and adjusts the option page when the summary tab is shown. makeSummary
 * commits pending edits, then stops the grids from painting and flags a long loop for the whole
 * merge. Meanwhile, hooks select each day's tab and move two progress bars, with event processing
 * throttled. Afterwards it clears the summary's undo steps and chooses the workspace to show by
 * outcome. selectTab finds a tab by its tab data rather than its index, with the tab bar's signals
 * blocked.
 */
#include "app/SummaryActions.h"

#include "app/MainWindow.h"
#include "record/ui/RecordEntry.h"
#include "record/ui/RecordUndo.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace app {

namespace {

// The summary workspace number, used for undo steps, rows and tab data.
constexpr int kSummary = MainWindow::kSummary;
// The progress bars are painted at most this often while rows are merged.
constexpr int kPaintInterval = 40;

// The grids are not painted while a summary is merged; they show the summary afterwards.
class GridsFrozen {
  public:
    // Painting is off from construction to destruction, so even an early exit turns it back on.
    explicit GridsFrozen(MainWindow& window) : window_(window) {
        window_.foodGrid()->setUpdatesEnabled(false);
        window_.dishGrid()->setUpdatesEnabled(false);
    }
    ~GridsFrozen() {
        window_.foodGrid()->setUpdatesEnabled(true);
        window_.dishGrid()->setUpdatesEnabled(true);
    }
    GridsFrozen(const GridsFrozen&) = delete;
    GridsFrozen& operator=(const GridsFrozen&) = delete;

  private:
    MainWindow& window_;
};

// The merge paints its progress and so lets window events through meanwhile.
class LongLoop {
  public:
    // The window's long-loop flag is set for the object's lifetime.
    explicit LongLoop(MainWindow& window) : window_(window) { window_.setLongLoopRunning(true); }
    ~LongLoop() { window_.setLongLoopRunning(false); }
    LongLoop(const LongLoop&) = delete;
    LongLoop& operator=(const LongLoop&) = delete;

  private:
    MainWindow& window_;
};

}  // namespace

SummaryActions::SummaryActions(MainWindow& window, base::Prompter& prompter)
    : QObject(&window), window_(window), prompter_(prompter) {
    // The second bar belongs to the status bar and stays hidden until a merge starts.
    rowsBar_ = new QProgressBar(window.statusBar());
    rowsBar_->setObjectName(QStringLiteral("ProgressBar2"));
    rowsBar_->setMaximumWidth(220);
    rowsBar_->hide();
    window.statusBar()->addPermanentWidget(rowsBar_);

    QPushButton* summary = window.summaryButton();
    summary->setEnabled(true);
    connect(summary, &QPushButton::clicked, this, [this] { makeSummary(); });
    QPushButton* end = window.endSummaryButton();
    end->setEnabled(true);
    connect(end, &QPushButton::clicked, this, [this] { endSummary(); });
    // The 操作 item has no action of its own: it makes the summary as the button does.
    if (auto* item = window.findChild<QAction*>(QStringLiteral("N_WeekSummary"))) {
        // The action exists only if the window has a child with this object name; otherwise
        // nothing is connected.
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this] { makeSummary(); });
    }
    // Each switch of workspace, including the ones made here, updates the option page buttons.
    connect(&window, &MainWindow::workspaceSwitched, this,
            [this](int workspace) { workspaceShown(workspace); });
}

record::SummaryResult SummaryActions::makeSummary() {
    record::Session& session = window_.session();
    record::Workspaces& ws = session.workspaces();
    // In label mode it returns Unavailable with 0 and changes nothing, not even pending edits.
    if (session.labelMode())
        return {record::SummaryResult::Outcome::Unavailable, 0};
    window_.recordEntry().commitPendingEdits();
    window_.closeEntryBox();
    // The workspace to return to when too few days can be summarised.
    const int before = ws.current();

    QProgressBar* days = window_.progressBar();
    QElapsedTimer painted;
    painted.start();
    // Lets pending events through without user input; now forces it, otherwise it runs at most
    // every 40 ms. For example, calls at 10, 25 and 45 ms only process events at 45 ms.
    const auto paint = [&painted](bool now) {
        if (now || painted.elapsed() >= kPaintInterval) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            painted.restart();
        }
    };
    const auto hideBars = [this, days] {
        if (days)
            days->hide();
        rowsBar_->hide();
    };

    record::SummaryHooks hooks;
    // With the range 0 to kDayCount-1, the value n is the index of the day.
    hooks.dayStarted = [&](int n) {
        selectTab(n);
        if (days) {
            days->setRange(0, record::Workspaces::kDayCount - 1);
            days->setValue(n);
            days->show();
        }
        // The range 0 to 1 holds until rowsMerged sets the real row total.
        rowsBar_->setRange(0, 1);
        rowsBar_->setValue(0);
        rowsBar_->show();
        paint(true);
    };
    hooks.rowsMerged = [&](int done, int total) {
        rowsBar_->setMaximum(total);
        rowsBar_->setValue(done);
        paint(false);
    };
    record::SummaryResult result;
    {
        // This scope ends the freeze and the long loop before the outcome is handled, so the grids
        // paint the summary afterwards.
        GridsFrozen frozen(window_);
        LongLoop loop(window_);
        // An empty summary gets a title with 0 days, whatever count the merge reports.
        hooks.showResult = [&](int summarised) {
            hideBars();
            window_.setSummaryTabShown(true);
            showWorkspace(kSummary);
            const bool empty = !ws.rowsPresent(kSummary);
            window_.showSummaryTitle(ws.documentName(kSummary), empty ? 0 : summarised, empty);
        };
        result = record::makeSummary(ws, prompter_, hooks);
    }
    // Hidden again, because showResult may never have run.
    hideBars();

    using Outcome = record::SummaryResult::Outcome;
    // The summary's rows were written anew (or emptied): its steps knew others.
    if (result.outcome == Outcome::Made || result.outcome == Outcome::Refused)
        window_.recordEntry().undoSteps().clear(kSummary);
    // Made and Unavailable leave the workspace that showResult chose, or the current one.
    switch (result.outcome) {
        case Outcome::Made:
        case Outcome::Unavailable:
            break;
        case Outcome::TooFewDays:
            // A negative previous workspace falls back to workspace 0.
            showWorkspace(before < 0 ? 0 : before);
            break;
        case Outcome::Refused:
            // The summary was ended.
            window_.setSummaryTabShown(false);
            showWorkspace(0);
            break;
        case Outcome::Fatal:
            window_.endProgram();
            break;
    }
    return result;
}

bool SummaryActions::endSummary() {
    window_.recordEntry().commitPendingEdits();
    // A failed end of the summary ends the program; the summary tab and undo steps are left as
    // they are.
    if (!record::endSummary(window_.session().workspaces(), prompter_)) {
        window_.endProgram();
        return false;
    }
    window_.recordEntry().undoSteps().clear(kSummary);
    window_.setSummaryTabShown(false);
    showWorkspace(0);
    return true;
}

// Exactly one of the two sets of buttons is visible: the entry and mode buttons outside the
// summary, the end button on it.
void SummaryActions::workspaceShown(int workspace) {
    const bool summary = workspace == kSummary;
    window_.mealButtonBox()->setVisible(!summary);
    window_.summaryButton()->setVisible(!summary);
    window_.modeButton()->setVisible(!summary);
    window_.entryButton()->setVisible(!summary);
    window_.quickEntryButton()->setVisible(!summary);
    window_.endSummaryButton()->setVisible(summary);
}

void SummaryActions::showWorkspace(int n) {
    selectTab(n);
    window_.switchToWorkspace(n);
}

// Signals are blocked so that selecting the tab does not trigger its own workspace switch. If no
// tab carries n, the selection is unchanged.
void SummaryActions::selectTab(int n) {
    QTabBar* tabs = window_.workspaceTabs();
    const QSignalBlocker block(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).toInt() == n) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
}

}  // namespace app
