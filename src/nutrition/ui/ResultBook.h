#pragma once

#include "nutrition/IntakePage.h"
#include "nutrition/SharePage.h"

#include "base/Prompter.h"
#include "nutrition/Evaluation.h"
#include "nutrition/ResultPages.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTabBar;

namespace nutrition {

class IntakePageView;
class SharePageView;

// The result area of the main window: the page book "Notebook_SHow" with the six result pages
// and the tab strip "tTabSet_Show" at its foot; the tab index is the page index. The label mode
// shows only the first two tabs. Pages 0 and 1 show an evaluation; pages 2 to 5 (meal energy,
// energy sources, food sources, food groups) show their title bars so far.
class ResultBook : public QWidget {
    Q_OBJECT
  public:
    explicit ResultBook(base::Prompter& prompter, QWidget* parent = nullptr);

    // Shows an evaluation of a workspace (its kind and tab caption give the titles).
    void showEvaluation(const Evaluation& evaluation, WorkspaceKind kind,
                        const QString& workspaceCaption);

    // Six tabs, or the first two in the label mode (a later page shown falls back to page 0).
    void setLabelMode(bool labelMode);
    bool labelMode() const { return labelMode_; }

    int currentPage() const;
    void setCurrentPage(int page);

    IntakePageView* intakePage() const { return intake_; }
    SharePageView* sharePage() const { return share_; }
    QWidget* page(int n) const;
    // The title bar of page n.
    QLabel* titleBar(int n) const;
    QStackedWidget* book() const { return book_; }
    QTabBar* tabs() const { return tabs_; }

  Q_SIGNALS:
    // The user chose page n on the tab strip; the evaluation is made again for it.
    void pageChosen(int page);

  private:
    // Fills the page on screen from the last evaluation when it has not seen that one yet.
    void fillShownPage();

    QStackedWidget* book_ = nullptr;
    QTabBar* tabs_ = nullptr;
    IntakePageView* intake_ = nullptr;
    SharePageView* share_ = nullptr;
    QList<QLabel*> placeholderTitles_;  // pages 2 ... 5
    bool labelMode_ = false;
    // The last evaluation's pages; each view is filled only while it is on screen, since
    // rebuilding a hidden chart on every keystroke costs more than a frame.
    IntakePage lastIntake_;
    SharePage lastShares_;
    bool intakeStale_ = false;
    bool sharesStale_ = false;
};

}  // namespace nutrition
