#pragma once

#include "nutrition/FoodSourcesPage.h"

#include <QWidget>

class QLabel;

namespace nutrition {

class FoodSourcesChartView;

// Page 4 of the result book, "营养素的食物来源": the title bar and the chart of the animal and
// plant shares of nine nutrients.
class FoodSourcesPageView : public QWidget {
    Q_OBJECT
  public:
    explicit FoodSourcesPageView(QWidget* parent = nullptr);

    void showPage(const FoodSourcesPage& page);
    const FoodSourcesPage& page() const { return page_; }

    QLabel* titleBar() const { return title_; }
    FoodSourcesChartView* chart() const { return chart_; }

  private:
    FoodSourcesPage page_;
    QLabel* title_ = nullptr;
    FoodSourcesChartView* chart_ = nullptr;
};

}  // namespace nutrition
