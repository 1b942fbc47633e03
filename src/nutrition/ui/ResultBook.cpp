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
    share_ = new SharePageView(book_);
    mealEnergy_ = new MealEnergyPageView(book_);
    energySources_ = new EnergySourcesPageView(prompter, book_);
    foodSources_ = new FoodSourcesPageView(book_);
    foodGroups_ = new FoodGroupPageView(book_);
    for (QWidget* page : {static_cast<QWidget*>(intake_), static_cast<QWidget*>(share_),
                          static_cast<QWidget*>(mealEnergy_), static_cast<QWidget*>(energySources_),
                          static_cast<QWidget*>(foodSources_), static_cast<QWidget*>(foodGroups_)})
        book_->addWidget(page);
    for (int n = 0; n < kResultPages; ++n) book_->widget(n)->setWindowTitle(resultPageCaption(n));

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
    if (page == kFoodGroupPage && last_.groups.refused()) {
        prompter_.tell(base::Prompter::Icon::Information, QString(), messages::kFoodGroupAge);
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(shownPage_);
        return;
    }
    shownPage_ = page;
    book_->setCurrentIndex(page);
    // The evaluation asked for fills the page; without one it shows the last evaluation.
    Q_EMIT pageChosen(page);
    fillShownPage();
}

void ResultBook::showEvaluation(const Evaluation& evaluation, WorkspaceKind kind,
                                const QString& workspaceCaption) {
    const FoodSourcesPage sources = last_.sources;
    last_ = evaluation;
    last_.mealEnergy.title = pageTitle(kMealEnergyPage, kind, workspaceCaption);
    last_.energySources.title = pageTitle(kEnergySourcesPage, kind, workspaceCaption);
    last_.groups.title = pageTitle(kFoodGroupPage, kind, workspaceCaption);
    // The food sources are made again only over the whole day.
    if (!evaluation.sources.computed)
        last_.sources = sources;
    last_.sources.title = pageTitle(kFoodSourcesPage, kind, workspaceCaption);
    const bool sourcesStale = stale_[kFoodSourcesPage] || evaluation.sources.computed;
    stale_.fill(true);
    stale_[kFoodSourcesPage] = sourcesStale;
    // Titles are cheap and show on every page at once.
    titleBar(0)->setText(last_.intake.title);
    titleBar(1)->setText(last_.shares.title);
    for (int n = kMealEnergyPage; n < kResultPages; ++n)
        titleBar(n)->setText(pageTitle(n, kind, workspaceCaption));
    fillShownPage();
}

void ResultBook::setLabelMode(bool labelMode) {
    labelMode_ = labelMode;
    const QSignalBlocker blocker(tabs_);
    const int wanted = resultPageCount(labelMode);
    while (tabs_->count() > wanted) tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < wanted) tabs_->addTab(resultTabCaption(tabs_->count()));
    shownPage_ = tabs_->currentIndex();
    book_->setCurrentIndex(shownPage_);
    fillShownPage();
}

void ResultBook::fillShownPage() {
    const int shown = book_->currentIndex();
    if (shown < 0 || shown >= kResultPages || !stale_.at(static_cast<size_t>(shown)))
        return;
    stale_.at(static_cast<size_t>(shown)) = false;
    switch (shown) {
        case 0:
            intake_->showPage(last_.intake);
            break;
        case 1:
            share_->showPage(last_.shares);
            break;
        case kMealEnergyPage:
            mealEnergy_->showPage(last_.mealEnergy);
            if (last_.mealEnergy.mealsMissing) {
                prompter_.ask(base::Prompter::Icon::Information, QString(), messages::kNoThreeMeals,
                              base::Prompter::Yes, base::Prompter::Yes);
            }
            break;
        case kEnergySourcesPage:
            energySources_->showPage(last_.energySources);
            if (last_.energySources.unitMissing) {
                prompter_.ask(base::Prompter::Icon::Warning, QString(), messages::kEnergyUnitUnread,
                              base::Prompter::Yes, base::Prompter::Yes);
            }
            break;
        case kFoodSourcesPage:
            foodSources_->showPage(last_.sources);
            if (last_.sources.computed)
                Q_EMIT foodSourcesShown(last_.sources);
            break;
        case kFoodGroupPage:
            foodGroups_->showPage(last_.groups);
            break;
        default:
            break;
    }
}

int ResultBook::currentPage() const {
    return tabs_->currentIndex();
}

void ResultBook::setCurrentPage(int page) {
    if (page < 0 || page >= tabs_->count())
        return;
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(page);
    shownPage_ = page;
    book_->setCurrentIndex(page);
    fillShownPage();
}

QWidget* ResultBook::page(int n) const {
    return book_->widget(n);
}

QLabel* ResultBook::titleBar(int n) const {
    switch (n) {
        case 0:
            return intake_->titleBar();
        case 1:
            return share_->titleBar();
        case kMealEnergyPage:
            return mealEnergy_->titleBar();
        case kEnergySourcesPage:
            return energySources_->titleBar();
        case kFoodSourcesPage:
            return foodSources_->titleBar();
        case kFoodGroupPage:
            return foodGroups_->titleBar();
        default:
            return nullptr;
    }
}

}  // namespace nutrition
