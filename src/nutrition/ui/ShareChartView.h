#pragma once

#include "nutrition/SharePage.h"
#include "nutrition/ui/ResultChartView.h"

#include <QList>

class QBarCategoryAxis;
class QStackedBarSeries;
class QValueAxis;

namespace nutrition {

// The chart view "图示" of the share page: one bar per nutrient with its share of the reference
// in percent, in the colours of its group (red, magenta, green, cyan), under the axis title
// "(%)". A bar set has one colour, so each colour is a set of its own in a stacked series whose
// other bars are 0: every nutrient gets one whole bar in its colour. New shares of the same
// nutrients change the values of the sets in place.
class ShareChartView : public ResultChartView {
    Q_OBJECT
  public:
    explicit ShareChartView(QWidget* parent = nullptr);

    void showBars(const QList<ShareBar>& bars);

    QStackedBarSeries* series() const { return series_; }
    QBarCategoryAxis* categoryAxis() const { return categories_; }
    QValueAxis* valueAxis() const { return values_; }

  private:
    QStackedBarSeries* series_ = nullptr;
    QList<Rgb> colours_;  // of the sets, in the order the colours first come
    QBarCategoryAxis* categories_ = nullptr;
};

}  // namespace nutrition
