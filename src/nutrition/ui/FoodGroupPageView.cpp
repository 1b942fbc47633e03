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

    layOutTitledViews(this, title_, viewTabs_, views_, QStringLiteral("Panel_GroupTitle"));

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
