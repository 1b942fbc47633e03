/*
 * Builds the pagoda page: a title bar over two tab-switched views, the chart and two side-by-side
 * tables, held in a stacked widget whose index follows the tab bar. showPage copies the page,
 * writes the title and puts each group's name, amount and range into table g / kTableRows at row g
 * % kTableRows. It then refits the tables that need it and passes the page on to the chart. cell
 * maps a group to its table and row in the same way.
 */
#include "nutrition/ui/FoodGroupPageView.h"

#include "nutrition/ui/FoodGroupChartView.h"
#include "nutrition/ui/ResultStyle.h"

#include <QLabel>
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
    viewTabs_ = makeViewTabs(this, QStringLiteral("TabSet_GroupView"),
                             {kFoodGroupChartView, kFoodGroupNumericView});

    views_ = new QStackedWidget(this);
    chart_ = new FoodGroupChartView(views_);
    views_->addWidget(chart_);
    QStringList headers = foodGroupHeaders();
    headers.prepend(QString());
    views_->addWidget(
        scrolled(makeTableRow(kTables, kTableRows, headers, QStringLiteral("GroupTable%1"),
                              QMargins(4, 4, 4, 4), 12, tables_)));
    // The tab index is used directly as the stacked index, so the tab order must match the
    // addWidget order: chart at 0, tables at 1, as in View.
    connect(viewTabs_, &QTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);

    layOutTitledViews(this, title_, viewTabs_, views_, QStringLiteral("Panel_GroupTitle"));

    // The views are filled once here, so the tables and chart hold cells and bars before any
    // caller's page arrives.
    showPage(makeFoodGroupPage(nullptr, 111));
}

void FoodGroupPageView::showPage(const FoodGroupPage& page) {
    page_ = page;
    title_->setText(page.title);
    GridFill fill;
    const CellLook amount = cellLook(Qt::AlignRight | Qt::AlignVCenter, kValueColour, true);
    for (int g = 0; g < kFoodGroups; ++g) {
        const FoodGroupRow& r = page.rows.at(static_cast<size_t>(g));
        // For example, group 7 goes to table 1, row 2.
        QTableWidget* t = tables_.at(g / kTableRows);
        const int row = g % kTableRows;
        fill.show(t, row, kName, r.name);
        fill.show(t, row, kAmount, r.amount, amount);
        fill.show(t, row, kRange, r.range, cellLook(Qt::AlignCenter));
    }
    for (QTableWidget* t : tables_) {
        // A table is refitted only when this call changed one of its cells, except on the first
        // call, when every table is fitted.
        if (fill.changed(t) || !fitted_)
            fitTable(t);
    }
    fitted_ = true;
    chart_->showPage(page);
}

int FoodGroupPageView::currentView() const {
    return viewTabs_->currentIndex();
}

void FoodGroupPageView::setCurrentView(int view) {
    viewTabs_->setCurrentIndex(view);
}

QTableWidgetItem* FoodGroupPageView::cell(int group, Column column) const {
    // A group outside 0 ... 9 gives nullptr instead of indexing past tables_.
    if (group < 0 || group >= kFoodGroups)
        return nullptr;
    return tables_.at(group / kTableRows)->item(group % kTableRows, column);
}

}  // namespace nutrition
