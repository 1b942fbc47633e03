/*
 * Shows evaluation results as a stack of pages switched by a tab bar along the bottom. Page 0 is
 * built at once; the other pages start as empty widgets, and buildPage puts the real view in their
 * place the first time each is needed. showEvaluation stores the evaluation in last_, updates the
 * titles and marks the pages stale. fillShownPage then fills only the current page, once per
 * evaluation, so the other pages are filled when the user reaches them.
 */
#include "nutrition/ui/ResultBook.h"

#include "nutrition/Messages.h"
#include "nutrition/ui/EnergySourcesPageView.h"
#include "nutrition/ui/FoodGroupPageView.h"
#include "nutrition/ui/FoodSourcesPageView.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/MealEnergyPageView.h"
#include "nutrition/ui/ResultStyle.h"
#include "nutrition/ui/SharePageView.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace nutrition {

namespace {

// These are indexes shared by book_, the tabs, titles_, titleBars_ and stale_; index 0 is the
// intake page and index 1 the shares page.
constexpr int kMealEnergyPage = 2;
constexpr int kEnergySourcesPage = 3;
constexpr int kFoodSourcesPage = 4;
constexpr int kFoodGroupPage = 5;

}  // namespace

ResultBook::ResultBook(base::Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("ResultBook"));
    book_ = new QStackedWidget(this);
    book_->setObjectName(QStringLiteral("Notebook_SHow"));
    book_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    intake_ = new IntakePageView(prompter, book_);
    book_->addWidget(intake_);
    intake_->setWindowTitle(resultPageCaption(0));
    titleBars_[0] = intake_->titleBar();
    // Stand-ins for the pages built later.
    for (int n = 1; n < kResultPages; ++n) book_->addWidget(new QWidget(book_));

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("tTabSet_Show"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    for (int n = 0; n < kResultPages; ++n) tabs_->addTab(resultTabCaption(n));
    connect(tabs_, &QTabBar::currentChanged, this, &ResultBook::choosePage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(book_, 1);
    layout->addWidget(tabs_);
}

void ResultBook::choosePage(int page) {
    // The refused page is never shown: the tab goes back to the page already shown, with signals
    // blocked so choosePage is not entered again.
    if (page == kFoodGroupPage && last_.groups.refused()) {
        prompter_.tell(base::Prompter::Icon::Information, QString(), messages::kFoodGroupAge);
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(shownPage_);
        return;
    }
    shownPage_ = page;
    showPage(page);
    // The evaluation asked for fills the page; without one it shows the last evaluation.
    Q_EMIT pageChosen(page);
    // If a slot connected to pageChosen called showEvaluation, the page is already filled and not
    // stale, so this call returns at once.
    fillShownPage();
}

bool ResultBook::pageBuilt(int n) const {
    // A page counts as built once its title bar is recorded; page 0 is recorded in the
    // constructor, so buildPage never replaces it.
    return n >= 0 && n < kResultPages && titleBars_.at(static_cast<size_t>(n));
}

void ResultBook::buildPage(int n) {
    if (n < 0 || n >= kResultPages || pageBuilt(n))
        return;
    QWidget* page = nullptr;
    QLabel* title = nullptr;
    // Records the view and its title bar, and returns the view with its own type so each case can
    // keep its typed pointer.
    const auto make = [&](auto* view) {
        page = view;
        title = view->titleBar();
        return view;
    };
    switch (n) {
        case 1:
            share_ = make(new SharePageView(book_));
            break;
        case kMealEnergyPage:
            mealEnergy_ = make(new MealEnergyPageView(book_));
            break;
        case kEnergySourcesPage:
            energySources_ = make(new EnergySourcesPageView(prompter_, book_));
            break;
        case kFoodSourcesPage:
            foodSources_ = make(new FoodSourcesPageView(book_));
            break;
        default:
            foodGroups_ = make(new FoodGroupPageView(book_));
            break;
    }
    page->setWindowTitle(resultPageCaption(n));
    title->setText(titles_.at(static_cast<size_t>(n)));
    titleBars_.at(static_cast<size_t>(n)) = title;
    // Inserting at n moves the empty widget to n+1 before it is removed. Restoring the saved index
    // means that, if the empty widget was the current one, the new page becomes current.
    QWidget* standIn = book_->widget(n);
    const int current = book_->currentIndex();
    book_->insertWidget(n, page);
    book_->removeWidget(standIn);
    delete standIn;
    book_->setCurrentIndex(current);
}

void ResultBook::showPage(int n) {
    buildPage(n);
    book_->setCurrentIndex(n);
}

void ResultBook::showEvaluation(const Evaluation& evaluation, WorkspaceKind kind,
                                const QString& workspaceCaption) {
    // This copy is taken before last_ is overwritten, so an evaluation without food sources keeps
    // the ones shown before.
    const FoodSourcesPage sources = last_.sources;
    last_ = evaluation;
    last_.mealEnergy.title = pageTitle(kMealEnergyPage, kind, workspaceCaption);
    last_.energySources.title = pageTitle(kEnergySourcesPage, kind, workspaceCaption);
    last_.groups.title = pageTitle(kFoodGroupPage, kind, workspaceCaption);
    // The food sources are made again only over the whole day.
    if (!evaluation.sources.computed)
        last_.sources = sources;
    last_.sources.title = pageTitle(kFoodSourcesPage, kind, workspaceCaption);
    // Food sources become stale only if they already were, or if new ones came with this
    // evaluation; every other page becomes stale. For example, a filled sources page with no new
    // sources is not drawn again.
    const bool sourcesStale = stale_[kFoodSourcesPage] || evaluation.sources.computed;
    stale_.fill(true);
    stale_[kFoodSourcesPage] = sourcesStale;
    // Titles are cheap and show on every page at once.
    titles_[0] = last_.intake.title;
    titles_[1] = last_.shares.title;
    for (int n = kMealEnergyPage; n < kResultPages; ++n)
        titles_.at(static_cast<size_t>(n)) = pageTitle(n, kind, workspaceCaption);
    for (int n = 0; n < kResultPages; ++n) {
        // A page that is not built yet takes its title from titles_ when buildPage creates it.
        if (pageBuilt(n))
            titleBars_.at(static_cast<size_t>(n))->setText(titles_.at(static_cast<size_t>(n)));
    }
    fillShownPage();
}

void ResultBook::setLabelMode(bool labelMode) {
    labelMode_ = labelMode;
    const QSignalBlocker blocker(tabs_);
    // Tabs are removed from or added at the end. If the current tab is removed, QTabBar picks
    // another tab, and shownPage_ reads that tab back; the blocker stops choosePage from running
    // meanwhile.
    const int wanted = resultPageCount(labelMode);
    while (tabs_->count() > wanted) tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < wanted) tabs_->addTab(resultTabCaption(tabs_->count()));
    shownPage_ = tabs_->currentIndex();
    showPage(shownPage_);
    fillShownPage();
}

void ResultBook::tellWithYes(base::Prompter::Icon icon, const QString& text) {
    // Yes is the only button and the default one, so the message needs a single press.
    prompter_.ask(icon, QString(), text, base::Prompter::Yes, base::Prompter::Yes);
}

void ResultBook::fillShownPage() {
    const int shown = book_->currentIndex();
    // An empty stack reports index -1, and out-of-range indexes do nothing; a page is filled only
    // while it is stale.
    if (shown < 0 || shown >= kResultPages || !stale_.at(static_cast<size_t>(shown)))
        return;
    stale_.at(static_cast<size_t>(shown)) = false;
    switch (shown) {
        case 0:
            intake_->showPage(last_.intake);
            break;
        case 1:
            sharePage()->showPage(last_.shares);
            break;
        case kMealEnergyPage:
            mealEnergyPage()->showPage(last_.mealEnergy);
            if (last_.mealEnergy.mealsMissing)
                tellWithYes(base::Prompter::Icon::Information, messages::kNoThreeMeals);
            break;
        case kEnergySourcesPage:
            energySourcesPage()->showPage(last_.energySources);
            if (last_.energySources.unitMissing)
                tellWithYes(base::Prompter::Icon::Warning, messages::kEnergyUnitUnread);
            break;
        case kFoodSourcesPage:
            foodSourcesPage()->showPage(last_.sources);
            // The signal fires whenever the page is filled with sources that were computed,
            // including sources kept from an earlier evaluation.
            if (last_.sources.computed)
                Q_EMIT foodSourcesShown(last_.sources);
            break;
        case kFoodGroupPage:
            foodGroupPage()->showPage(last_.groups);
            break;
        default:
            break;
    }
}

int ResultBook::currentPage() const {
    return tabs_->currentIndex();
}

void ResultBook::setCurrentPage(int page) {
    // The check is against the tab count, which can be lower than kResultPages in label mode.
    if (page < 0 || page >= tabs_->count())
        return;
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(page);
    shownPage_ = page;
    showPage(page);
    fillShownPage();
}

QWidget* ResultBook::page(int n) {
    buildPage(n);
    // An index out of range builds nothing, and QStackedWidget::widget returns nullptr for it.
    return book_->widget(n);
}

QLabel* ResultBook::titleBar(int n) {
    buildPage(n);
    return n >= 0 && n < kResultPages ? titleBars_.at(static_cast<size_t>(n)) : nullptr;
}

SharePageView* ResultBook::sharePage() {
    return built(1, share_);
}

MealEnergyPageView* ResultBook::mealEnergyPage() {
    return built(kMealEnergyPage, mealEnergy_);
}

EnergySourcesPageView* ResultBook::energySourcesPage() {
    return built(kEnergySourcesPage, energySources_);
}

FoodSourcesPageView* ResultBook::foodSourcesPage() {
    return built(kFoodSourcesPage, foodSources_);
}

FoodGroupPageView* ResultBook::foodGroupPage() {
    return built(kFoodGroupPage, foodGroups_);
}

}  // namespace nutrition
