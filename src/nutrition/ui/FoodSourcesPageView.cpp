/*
 * Stacks the title bar over the food sources chart with no margins or spacing, and the chart takes
 * all the height left (stretch 1). showPage stores the page, sets the title and passes the page to
 * the chart.
 */
#include "nutrition/ui/FoodSourcesPageView.h"

#include "nutrition/ui/FoodSourcesChartView.h"
#include "nutrition/ui/ResultStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace nutrition {

FoodSourcesPageView::FoodSourcesPageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Page_FoodSources"));
    title_ = makeTitleBar(this);
    chart_ = new FoodSourcesChartView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(chart_, 1);
}

void FoodSourcesPageView::showPage(const FoodSourcesPage& page) {
    page_ = page;
    title_->setText(page.title);
    chart_->showPage(page);
}

}  // namespace nutrition
