#include "nutrition/ui/FoodGroupPageView.h"

#include "nutrition/ui/FoodGroupChartView.h"
#include "nutrition/ui/ResultStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nutrition {

namespace {

const QColor kValueColour(29, 53, 87);

}  // namespace

FoodGroupPageView::FoodGroupPageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Page_FoodGroups"));
    title_ = makeTitleBar(this);

    viewTabs_ = new QTabBar(this);
    viewTabs_->setObjectName(QStringLiteral("TabSet_GroupView"));
    viewTabs_->setDrawBase(false);
    viewTabs_->setExpanding(false);
    viewTabs_->addTab(kFoodGroupChartView);
    viewTabs_->addTab(kFoodGroupNumericView);

    views_ = new QStackedWidget(this);
    chart_ = new FoodGroupChartView(views_);
    views_->addWidget(chart_);
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(12);
    row->addStretch(1);
    QStringList headers = foodGroupHeaders();
    headers.prepend(QString());
    for (int t = 0; t < kTables; ++t) {
        QTableWidget* table = makeResultTable(kTableRows, headers, host);
        table->setObjectName(QStringLiteral("GroupTable%1").arg(t));
        row->addWidget(table, 0, Qt::AlignTop);
        tables_ << table;
    }
    row->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(host);
    views_->addWidget(scroll);
    connect(viewTabs_, &QTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);

    // The view tabs share the title's band, which leaves the height to the views.
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("Panel_GroupTitle"));
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, kTitleBackground);
    band->setPalette(bandPalette);
    band->setAutoFillBackground(true);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(4, 0, 0, 0);
    bandLayout->setSpacing(0);
    bandLayout->addWidget(viewTabs_, 0, Qt::AlignBottom);
    bandLayout->addWidget(title_, 1);
    // Balances the tabs, so the title stands in the middle of the page.
    bandLayout->addSpacing(viewTabs_->sizeHint().width());
    title_->setStyleSheet(QStringLiteral(
        "QLabel#Label_Title { background: transparent; color: #1d3557; padding: 3px; }"));
    auto* underline = new QWidget(this);
    underline->setFixedHeight(1);
    underline->setAutoFillBackground(true);
    QPalette linePalette = underline->palette();
    linePalette.setColor(QPalette::Window, kTitleUnderline);
    underline->setPalette(linePalette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(underline);
    layout->addWidget(views_, 1);

    showPage(makeFoodGroupPage(nullptr, 111));
}

void FoodGroupPageView::showPage(const FoodGroupPage& page) {
    page_ = page;
    title_->setText(page.title);
    QFont bold = font();
    bold.setBold(true);
    for (QTableWidget* t : tables_) t->clearContents();
    for (int g = 0; g < kFoodGroups; ++g) {
        const FoodGroupRow& r = page.rows.at(static_cast<size_t>(g));
        QTableWidget* t = tables_.at(g / kTableRows);
        const int row = g % kTableRows;
        t->setItem(row, kName, new QTableWidgetItem(r.name));
        auto* amount = new QTableWidgetItem(r.amount);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setForeground(kValueColour);
        amount->setFont(bold);
        t->setItem(row, kAmount, amount);
        auto* range = new QTableWidgetItem(r.range);
        range->setTextAlignment(Qt::AlignCenter);
        t->setItem(row, kRange, range);
    }
    for (QTableWidget* t : tables_) fitTable(t);
    chart_->showPage(page);
}

int FoodGroupPageView::currentView() const {
    return viewTabs_->currentIndex();
}

void FoodGroupPageView::setCurrentView(int view) {
    viewTabs_->setCurrentIndex(view);
}

QTableWidgetItem* FoodGroupPageView::cell(int group, Column column) const {
    if (group < 0 || group >= kFoodGroups)
        return nullptr;
    return tables_.at(group / kTableRows)->item(group % kTableRows, column);
}

}  // namespace nutrition
