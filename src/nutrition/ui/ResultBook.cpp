#include "nutrition/ui/ResultBook.h"

#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/ResultStyle.h"
#include "nutrition/ui/SharePageView.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace nutrition {

ResultBook::ResultBook(base::Prompter& prompter, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResultBook"));
    book_ = new QStackedWidget(this);
    book_->setObjectName(QStringLiteral("Notebook_SHow"));
    book_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    intake_ = new IntakePageView(prompter, book_);
    share_ = new SharePageView(book_);
    book_->addWidget(intake_);
    book_->addWidget(share_);
    for (int n = 2; n < kResultPages; ++n) {
        auto* page = new QWidget(book_);
        page->setObjectName(QStringLiteral("Page_Show%1").arg(n));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        QLabel* title = makeTitleBar(page);
        layout->addWidget(title);
        layout->addStretch(1);
        placeholderTitles_ << title;
        book_->addWidget(page);
    }
    for (int n = 0; n < kResultPages; ++n) book_->widget(n)->setWindowTitle(resultPageCaption(n));

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("tTabSet_Show"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    for (int n = 0; n < kResultPages; ++n) tabs_->addTab(resultTabCaption(n));
    connect(tabs_, &QTabBar::currentChanged, this, [this](int n) {
        book_->setCurrentIndex(n);
        fillShownPage();
        Q_EMIT pageChosen(n);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(book_, 1);
    layout->addWidget(tabs_);
}

void ResultBook::showEvaluation(const Evaluation& evaluation, WorkspaceKind kind,
                                const QString& workspaceCaption) {
    lastIntake_ = evaluation.intake;
    lastShares_ = evaluation.shares;
    intakeStale_ = true;
    sharesStale_ = true;
    // Titles are cheap and show on every page at once.
    intake_->titleBar()->setText(lastIntake_.title);
    share_->titleBar()->setText(lastShares_.title);
    fillShownPage();
    for (int n = 2; n < kResultPages; ++n)
        placeholderTitles_.at(n - 2)->setText(pageTitle(n, kind, workspaceCaption));
}

void ResultBook::setLabelMode(bool labelMode) {
    labelMode_ = labelMode;
    const QSignalBlocker blocker(tabs_);
    const int wanted = resultPageCount(labelMode);
    while (tabs_->count() > wanted) tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < wanted) tabs_->addTab(resultTabCaption(tabs_->count()));
    book_->setCurrentIndex(tabs_->currentIndex());
}

void ResultBook::fillShownPage() {
    const int shown = book_->currentIndex();
    if (shown == 0 && intakeStale_) {
        intake_->showPage(lastIntake_);
        intakeStale_ = false;
    } else if (shown == 1 && sharesStale_) {
        share_->showPage(lastShares_);
        sharesStale_ = false;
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
    book_->setCurrentIndex(page);
    fillShownPage();
}

QWidget* ResultBook::page(int n) const {
    return book_->widget(n);
}

QLabel* ResultBook::titleBar(int n) const {
    if (n == 0)
        return intake_->titleBar();
    if (n == 1)
        return share_->titleBar();
    return n >= 2 && n < kResultPages ? placeholderTitles_.at(n - 2) : nullptr;
}

}  // namespace nutrition
