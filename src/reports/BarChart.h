#pragma once

#include "reports/Report.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// The bar charts of the chart reports, drawn with the painter as vector graphics: the same
// picture on paper, in a PDF, in the preview and from nuca-cli. They show what the result pages'
// charts show: a value axis at the left with its title, grid lines on round numbers, the bars of
// each category side by side with their values above them, the category labels under the axis
// and a legend.
namespace reports {

struct ChartBar {
    double value = 0;  // drawn from 0; a bar of 0 has no label
    QColor colour;
};

// One place on the category axis: its bars side by side, its label under them (a line break
// makes a second line).
struct ChartCategory {
    QString label;
    QList<ChartBar> bars;
};

struct ChartLegendEntry {
    QString text;
    QColor colour;
};

enum class LegendPlace {
    Right,          // beside the plot
    InsideTopRight  // in the plot's upper right corner, over the grid
};

struct BarChart {
    QString axisTitle;  // "(%)", "(克)"
    QList<ChartCategory> categories;
    QList<ChartLegendEntry> legend;  // none: no legend
    LegendPlace legendPlace = LegendPlace::Right;
    double axisAtLeast = 0;   // the value axis reaches at least this far
    double headroom = 0;      // and this far above the highest bar, for its label
    double barsShare = 0.6;   // of a category's width that its bars take together
    double labelPixels = 11;  // text size of the labels, report pixels
};

// The value axis: from 0 to `top` in steps of `step`.
struct ValueAxis {
    double top = 0;
    double step = 0;
};

// An axis that reaches `needed` with at most 10 intervals of a round step (1, 2, 2.5 or 5 times
// a power of ten); a `needed` of 0 or less gives 0 to 10.
ValueAxis valueAxis(double needed);

// The axis of a chart: its highest bar plus the headroom, at least axisAtLeast.
ValueAxis valueAxis(const BarChart& chart);

// Where the bars of a chart painted into `box` stand: the area inside its axes, from 0 at the
// bottom to the axis's top at the top, the categories side by side in equal slots, the bars of
// one category together in the middle of its slot (barsShare of it).
QRectF plotArea(const QRectF& box, const BarChart& chart);

// Paints the chart into `box` (report pixels).
void paintBarChart(QPainter& painter, const QRectF& box, const BarChart& chart);

// The chart as an item of a report band.
Drawing barChartDrawing(const QRectF& box, const BarChart& chart);

}  // namespace reports
