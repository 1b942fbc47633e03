#pragma once

#include "nutrition/ResultPages.h"

#include <QChartView>
#include <QList>

class QBarSet;
class QValueAxis;

namespace nutrition {

// What the bar charts of the result pages share: the view is made with its chart (a chart set
// later would orphan the view's own), labels a point smaller than the page's text, and a value
// axis at the left whose range fits the highest bar and the height the chart has, with ticks on
// round numbers, as many as stay legible.
class ResultChartView : public QChartView {
    Q_OBJECT
  protected:
    // How the value axis fits: the plot is the view's height less `reservedHeight`, every tick
    // interval gets at least `pixelsPerInterval` of it (2 to 8 intervals), and the step is the
    // first of `steps` that needs no more intervals than fit (else the last).
    struct RangeRule {
        int reservedHeight = 0;
        int pixelsPerInterval = 20;
        QList<double> steps;
    };

    ResultChartView(const QString& objectName, const RangeRule& rule, QWidget* parent);

    QFont smallFont() const;
    // The value axis at the left, titled.
    QValueAxis* addValueAxis(const QString& title);
    // A bar set in `colour` with a darker border and black labels (in the small font unless
    // `smallLabels` is false).
    QBarSet* makeBarSet(const QString& legend, Rgb colour, bool smallLabels = true) const;
    // The axis from 0 to at least `needed` (kept for resizes).
    void fitRange(double needed);

    void resizeEvent(QResizeEvent* event) override;

    QValueAxis* values_ = nullptr;

  private:
    RangeRule rule_;
    double needed_ = 0;
};

}  // namespace nutrition
