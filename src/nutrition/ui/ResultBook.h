#pragma once

#include "base/Prompter.h"
#include "nutrition/Evaluation.h"
#include "nutrition/FoodSourcesPage.h"
#include "nutrition/ResultPages.h"

#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QStackedWidget;
class QTabBar;

namespace nutrition {

class EnergySourcesPageView;
class FoodGroupPageView;
class FoodSourcesPageView;
class IntakePageView;
class MealEnergyPageView;
class SharePageView;

// The result area of the main window: the page book "Notebook_SHow" with the six result pages
// and the tab strip "tTabSet_Show" at its foot; the tab index is the page index. The label mode
// shows only the first two tabs.
//
// Only the page on screen is filled from an evaluation (a hidden chart rebuilt on every
// keystroke costs more than a frame); the others are filled when they are chosen. Pages other
// than the first are built when they are first shown or asked for: a start builds the page it
// shows, not five more with their charts. Filling the
// meal energy page of a day without breakfast, lunch and dinner tells so; filling the energy
// sources page with an unreadable energy unit tells that. The food sources page keeps what it
// showed while an evaluation does not cover the whole day. The pagoda page is refused to
// children and adolescents: the previous page stays.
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
    // Shows page n, as the print dialog does: no check, no evaluation asked for.
    void setCurrentPage(int page);

    // The pages, built if they were not yet.
    IntakePageView* intakePage() const { return intake_; }
    SharePageView* sharePage();
    MealEnergyPageView* mealEnergyPage();
    EnergySourcesPageView* energySourcesPage();
    FoodSourcesPageView* foodSourcesPage();
    FoodGroupPageView* foodGroupPage();
    QWidget* page(int n);
    // The title bar of page n.
    QLabel* titleBar(int n);
    // Whether page n has been built.
    bool pageBuilt(int n) const;
    QStackedWidget* book() const { return book_; }
    QTabBar* tabs() const { return tabs_; }

  Q_SIGNALS:
    // The user chose page n on the tab strip; the evaluation is made again for it.
    void pageChosen(int page);
    // The food sources page was filled from an evaluation of the whole day: its shares are the
    // ones to keep.
    void foodSourcesShown(const nutrition::FoodSourcesPage& page);

  private:
    void choosePage(int page);
    // Puts page n in place of its stand-in, with the title of the last evaluation.
    void buildPage(int n);
    // Shows page n (built first).
    void showPage(int n);
    template <class Page>
    Page* built(int n, Page* const& page) {
        buildPage(n);
        return page;
    }
    // Fills the page on screen from the last evaluation when it has not seen that one yet.
    void fillShownPage();
    // What a page could not show, in a box with the one button "Yes".
    void tellWithYes(base::Prompter::Icon icon, const QString& text);

    base::Prompter& prompter_;
    QStackedWidget* book_ = nullptr;
    QTabBar* tabs_ = nullptr;
    IntakePageView* intake_ = nullptr;
    SharePageView* share_ = nullptr;
    MealEnergyPageView* mealEnergy_ = nullptr;
    EnergySourcesPageView* energySources_ = nullptr;
    FoodSourcesPageView* foodSources_ = nullptr;
    FoodGroupPageView* foodGroups_ = nullptr;
    bool labelMode_ = false;
    int shownPage_ = 0;
    // The last evaluation (titled for its workspace) and which pages have not shown it yet.
    Evaluation last_;
    std::array<bool, kResultPages> stale_{};
    // The titles of the last evaluation, for pages built later, and the title bars of the pages
    // built.
    std::array<QString, kResultPages> titles_;
    std::array<QLabel*, kResultPages> titleBars_{};
};

}  // namespace nutrition
