#pragma once

#include "nutrition/FoodGroupPage.h"
#include "nutrition/ui/ResultChartView.h"

#include <QList>

class QBarSet;
class QCategoryAxis;
class QStackedBarSeries;
class QValueAxis;

namespace nutrition {

// The chart view "图示" of the pagoda page: for each of the ten groups the intake bar in the
// group's colour beside the reference bar (light orange), under the axis title "(克)".
//
// A bar set has one colour, and the intake bars have four. So every colour is a set of a
// stacked series that holds a value only at its own bars, and the bars stand at positions of a
// value axis: group g has its intake at 3g, its reference at 3g + 1 and a gap at 3g + 2; the
// category axis labels each group's range [3g − 1, 3g + 2]. The legend shows one entry for
// the intake bars and one for the reference.
class FoodGroupChartView : public ResultChartView {
    Q_OBJECT
  public:
    explicit FoodGroupChartView(QWidget* parent = nullptr);

    void showPage(const FoodGroupPage& page);

    // The bar at a position, as drawn: its value and the colours of the sets holding it.
    struct DrawnBar {
        double value = 0;
        QList<QColor> colours;
    };
    DrawnBar intakeBar(int group) const;
    DrawnBar referenceBar(int group) const;

    QStackedBarSeries* series() const { return series_; }
    QCategoryAxis* categoryAxis() const { return categories_; }
    QValueAxis* valueAxis() const { return values_; }
    // The set drawn for the legend's intake entry and the reference set.
    QBarSet* intakeLegendSet() const { return sets_.value(0); }
    QBarSet* referenceSet() const { return sets_.value(sets_.size() - 1); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    DrawnBar barAt(int position) const;
    void fitBarLabels();

    QStackedBarSeries* series_ = nullptr;
    QList<QBarSet*> sets_;  // the intake colours in group order, then the reference
    QCategoryAxis* categories_ = nullptr;
};

}  // namespace nutrition
