#pragma once

#include "base/Prompter.h"
#include "record/DaySummary.h"

#include <QObject>

class QProgressBar;

namespace app {

class MainWindow;

// The day summary in the main window: the buttons "汇总" and "结束汇总" of the 选项 page and the
// 操作 item "一周汇总", the progress of a run (days in the window's progress bar, the rows of the
// day in a second one), and the look of the 选项 page on the summary tab: no meal buttons, entry
// buttons, "汇总" or "模式", but "结束汇总". The work itself is record::makeSummary and
// record::endSummary.
class SummaryActions : public QObject {
    Q_OBJECT
  public:
    SummaryActions(MainWindow& window, base::Prompter& prompter);

    // "汇总": combines the days into the tab "汇总" and shows it. On a refusal the summary is
    // ended and 周日 is shown; when a summary table cannot be emptied the program ends.
    record::SummaryResult makeSummary();
    // "结束汇总": empties the summary, removes its tab and shows 周日. False when the program
    // had to end.
    bool endSummary();

    // The rows of the day being merged; shown only while a summary is made.
    QProgressBar* rowsBar() const { return rowsBar_; }

  private:
    // The 选项 page for the workspace now on screen.
    void workspaceShown(int workspace);
    // Shows workspace n and puts its tab in front.
    void showWorkspace(int n);
    // Selects workspace n's tab without switching to it.
    void selectTab(int n);

    MainWindow& window_;
    base::Prompter& prompter_;
    QProgressBar* rowsBar_ = nullptr;
};

}  // namespace app
