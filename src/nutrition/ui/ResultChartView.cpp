/*
 * Builds what the result bar charts share: a view that owns a fresh chart, a label font a point
 * smaller, a left value axis, bar sets coloured from an Rgb, and an axis range that follows the
 * view's height. fitRange stores the maximum it was given, so resizeEvent can fit the same maximum
 * again to the new height; called before addValueAxis, or with no steps, it only stores it.
 */
#include "nutrition/ui/ResultChartView.h"

#include "nutrition/ui/ResultStyle.h"

#include <QBarSet>
#include <QChart>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace nutrition {

ResultChartView::ResultChartView(const QString& objectName, const RangeRule& rule, QWidget* parent)
    : QChartView(new QChart, parent), rule_(rule) {
    setObjectName(objectName);
    setRenderHint(QPainter::Antialiasing);
    chart()->setBackgroundRoundness(0);
}

QFont ResultChartView::smallFont() const {
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    return small;
}

QValueAxis* ResultChartView::addValueAxis(const QString& title) {
    values_ = new QValueAxis(chart());
    values_->setTitleText(title);
    values_->setLabelFormat(QStringLiteral("%.0f"));
    values_->setLabelsFont(smallFont());
    values_->setTitleFont(smallFont());
    chart()->addAxis(values_, Qt::AlignLeft);
    return values_;
}

QBarSet* ResultChartView::makeBarSet(const QString& legend, Rgb colour, bool smallLabels) const {
    auto* set = new QBarSet(legend);
    set->setColor(toColor(colour));
    set->setBorderColor(toColor(colour).darker(130));
    set->setLabelColor(Qt::black);
    if (smallLabels)
        set->setLabelFont(smallFont());
    return set;
}

// Worked example for the share chart's rule (reserve 70, 26 px per interval): at 300 px the plot
// is 230, 230/26 = 8 intervals allowed, and a needed 140 takes step 20 with 7 intervals, so the
// range is 0 to 140 with 8 ticks. At 150 px only 3 fit, so steps 20, 25 and 40 need too many and
// step 50 gives 0 to 150 with 4 ticks.
void ResultChartView::fitRange(double needed) {
    needed_ = needed;
    if (!values_ || rule_.steps.isEmpty())
        return;
    // A view shorter than the reserved height gets a plot of 0, which the clamp below still turns
    // into 2 intervals.
    const int plotHeight = std::max(0, height() - rule_.reservedHeight);
    const int mostIntervals = std::clamp(plotHeight / rule_.pixelsPerInterval, 2, 8);
    for (double step : rule_.steps) {
        const double intervals = std::ceil(needed / step);
        if (intervals <= mostIntervals || step == rule_.steps.last()) {
            values_->setRange(0, intervals * step);
            values_->setTickCount(static_cast<int>(intervals) + 1);
            break;
        }
    }
}

void ResultChartView::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first, so height() is already the new one when the range
    // is fitted again.
    QChartView::resizeEvent(event);
    fitRange(needed_);
}

}  // namespace nutrition
