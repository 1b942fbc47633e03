#pragma once

#include "nutrition/FoodSourcesPage.h"
#include "nutrition/ui/ResultChartView.h"

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QValueAxis;

namespace nutrition {

// The chart of the food sources page: for each of the nine nutrients a bar of its share from
// animal foods (orange-red) beside one from plant foods (green), in percent of the intake,
// under the axis title "占 总 摄 入 量 的 ％".
class FoodSourcesChartView : public ResultChartView {
    Q_OBJECT
  public:
    explicit FoodSourcesChartView(QWidget* parent = nullptr);

    void showPage(const FoodSourcesPage& page);

    QBarSeries* series() const { return series_; }
    QBarSet* animalSet() const { return animal_; }
    QBarSet* plantSet() const { return plant_; }
    QBarCategoryAxis* categoryAxis() const { return categories_; }
    QValueAxis* valueAxis() const { return values_; }

  private:
    QBarSeries* series_ = nullptr;
    QBarSet* animal_ = nullptr;
    QBarSet* plant_ = nullptr;
    QBarCategoryAxis* categories_ = nullptr;
};

}  // namespace nutrition
