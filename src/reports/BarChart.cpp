/*
 * Lays out and paints a bar chart with a QPainter. A round value axis is chosen from the highest
 * bar. The margins for tick labels, category label lines and legend are measured with the chart's
 * font, and the plot rectangle left between them carries grid, bars, labels, axes and legend.
 * plotArea and paintBarChart run the same axis and margin steps, so the area one reports is the
 * one the other fills. barChartDrawing wraps a copy of the chart in a Drawing painted later into
 * its box.
 */
#include "reports/BarChart.h"

#include "base/Numbers.h"
#include "reports/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// Cap on the value axis's intervals; valueAxis tries ever larger round steps until the count fits
// under it.
constexpr int kMostIntervals = 10;
const QColor kGrid(210, 210, 210);
const QColor kLegendBorder(184, 198, 220);
constexpr double kGap = 4;  // between an axis and its labels, a marker and its text

QStringList lines(const QString& label) {
    return label.split(QLatin1Char('\n'));
}

// The legend's size: its entries stacked (beside the plot) or in one row (inside it).
QSizeF legendSize(const BarChart& chart, const QFontMetricsF& metrics) {
    // An empty legend gives an empty size, which later skips both the legend's margin and its
    // painting.
    if (chart.legend.isEmpty())
        return {};
    const double marker = metrics.height() * 0.8;
    double widest = 0;
    double row = 0;
    for (const ChartLegendEntry& e : chart.legend) {
        const double width = marker + kGap + metrics.horizontalAdvance(e.text);
        widest = std::max(widest, width);
        // In a row, each entry is followed by three gaps of spacing, as paintLegend advances x.
        row += width + 3 * kGap;
    }
    if (chart.legendPlace == LegendPlace::Right)
        return {widest + 4 * kGap, chart.legend.size() * (metrics.height() + kGap) + 2 * kGap};
    return {row + kGap, metrics.height() + 3 * kGap};
}

void paintLegend(QPainter& p, const QRectF& box, const BarChart& chart,
                 const QFontMetricsF& metrics) {
    p.setPen(QPen(kLegendBorder, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(box);
    const double marker = metrics.height() * 0.8;
    // Entries start two gaps in and one and a half gaps down, inside the padding legendSize added.
    QPointF at = box.topLeft() + QPointF(2 * kGap, 1.5 * kGap);
    for (const ChartLegendEntry& e : chart.legend) {
        const QRectF square(at.x(), at.y() + (metrics.height() - marker) / 2, marker, marker);
        p.setPen(QPen(e.colour.darker(130), 0.8));
        p.setBrush(e.colour);
        p.drawRect(square);
        p.setPen(Qt::black);
        const double textWidth = metrics.horizontalAdvance(e.text);
        p.drawText(QRectF(square.right() + kGap, at.y(), textWidth + 1, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, e.text);
        if (chart.legendPlace == LegendPlace::Right)
            at.ry() += metrics.height() + kGap;
        else
            at.rx() += marker + kGap + textWidth + 3 * kGap;
    }
    p.setBrush(Qt::NoBrush);
}

}  // namespace

ValueAxis valueAxis(double needed) {
    // The negated test also catches NaN, which would otherwise carry into the logarithm.
    if (!(needed > 0))
        return {10, 1};
    // magnitude is the power of ten at or below a tenth of needed. For example, needed 137 gives
    // floor(log10 13.7) = 1, so 10; step 10 needs 14 intervals, step 20 needs 7, so the axis is 0
    // to 140 by 20.
    const double magnitude = std::pow(10.0, std::floor(std::log10(needed / kMostIntervals)));
    for (const double decade : {magnitude, magnitude * 10}) {
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            const double step = factor * decade;
            // A hair over a step is noise of the sums, not a reason for one more interval.
            const double intervals = std::ceil(needed / step - 1e-6);
            if (intervals <= kMostIntervals)
                return {intervals * step, step};
        }
    }
    return {needed, needed};  // not reached: 10 steps of 10 × magnitude pass needed
}

ValueAxis valueAxis(const BarChart& chart) {
    double highest = 0;
    for (const ChartCategory& c : chart.categories) {
        for (const ChartBar& b : c.bars) highest = std::max(highest, b.value);
    }
    // For example, highest bar 125 with headroom 12 and axisAtLeast 140 asks for max(140, 137) =
    // 140, which gives 0 to 140 by 20.
    return valueAxis(std::max(chart.axisAtLeast, highest + chart.headroom));
}

namespace {

// What stands around the plot: the widest tick label, the lines of the category labels, the
// legend.
struct Margins {
    double tickWidth = 0;
    int labelLines = 1;
    QSizeF legend;
};

Margins marginsOf(const BarChart& chart, const ValueAxis& axis, const QFontMetricsF& metrics) {
    Margins m;
    // qRound rather than truncation, because top / step can fall a hair under a whole number.
    const int intervals = qRound(axis.top / axis.step);
    for (int i = 0; i <= intervals; ++i) {
        m.tickWidth =
            std::max(m.tickWidth, metrics.horizontalAdvance(base::numberText(i * axis.step)));
    }
    for (const ChartCategory& c : chart.categories)
        m.labelLines = std::max(m.labelLines, int(lines(c.label).size()));
    m.legend = legendSize(chart, metrics);
    return m;
}

QRectF plotOf(const QRectF& box, const BarChart& chart, const Margins& m,
              const QFontMetricsF& metrics) {
    const double titleWidth = metrics.height() + kGap;
    // Left margin: the rotated axis title (a line plus a gap), the tick labels and two gaps. Top
    // margin: one line plus a gap. Bottom margin: the category label lines plus two gaps.
    QRectF plot = box.adjusted(titleWidth + m.tickWidth + 2 * kGap, metrics.height() + kGap, -kGap,
                               -(m.labelLines * metrics.height() + 2 * kGap));
    if (chart.legendPlace == LegendPlace::Right && !m.legend.isEmpty())
        plot.setRight(plot.right() - m.legend.width() - 2 * kGap);
    return plot;
}

QFont chartFont(const BarChart& chart) {
    return qtFont(Font{QStringLiteral("宋体"), chart.labelPixels});
}

}  // namespace

QRectF plotArea(const QRectF& box, const BarChart& chart) {
    // Pixel sizes: the same metrics in every device's report pixels.
    const QFontMetricsF metrics(chartFont(chart));
    return plotOf(box, chart, marginsOf(chart, valueAxis(chart), metrics), metrics);
}

void paintBarChart(QPainter& p, const QRectF& box, const BarChart& chart) {
    const QFont font = chartFont(chart);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    const ValueAxis axis = valueAxis(chart);
    const int intervals = qRound(axis.top / axis.step);
    const Margins margins = marginsOf(chart, axis, metrics);
    const double tickWidth = margins.tickWidth;
    const QSizeF legend = margins.legend;
    const QRectF plot = plotOf(box, chart, margins, metrics);

    // The axis title, turned to read upwards beside the tick labels.
    p.setPen(Qt::black);
    p.save();
    // Rotating -90 about a point just left of the plot's middle makes the title read upwards. The
    // text box is laid out in the rotated frame, so its width runs along the plot's height.
    p.translate(box.left() + kGap / 2, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height()), Qt::AlignCenter,
               chart.axisTitle);
    p.restore();

    // Grid lines and tick labels.
    const auto yOf = [&](double value) { return plot.bottom() - value / axis.top * plot.height(); };
    for (int i = 0; i <= intervals; ++i) {
        const double y = yOf(i * axis.step);
        // The line at 0 is left out, since the x axis is drawn over it later.
        if (i > 0) {
            p.setPen(QPen(kGrid, 0.6));
            p.drawLine(QLineF(plot.left(), y, plot.right(), y));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(plot.left() - kGap - tickWidth - 1, y - metrics.height() / 2,
                          tickWidth + 1, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, base::numberText(i * axis.step));
    }

    // The bars, their values and the category labels.
    const qsizetype count = chart.categories.size();
    // With no categories the slot is the whole width and the loop below does nothing.
    const double slot = count > 0 ? plot.width() / double(count) : plot.width();
    for (qsizetype c = 0; c < count; ++c) {
        const ChartCategory& category = chart.categories.at(c);
        const double left = plot.left() + c * slot;
        const qsizetype bars = category.bars.size();
        // Bars share barsShare of the slot evenly and stand centred in it. For example, slot 100,
        // share 0.6 and two bars give each bar 30 wide, the first starting 20 in.
        const double barWidth = bars > 0 ? slot * chart.barsShare / double(bars) : 0;
        double x = left + (slot - barWidth * double(bars)) / 2;
        for (const ChartBar& b : category.bars) {
            // Clamping keeps a bar inside the plot, while its label still shows the unclamped
            // value.
            const double value = std::clamp(b.value, 0.0, axis.top);
            const QRectF bar(x, yOf(value), barWidth, plot.bottom() - yOf(value));
            if (value > 0) {
                p.setPen(QPen(b.colour.darker(130), 0.6));
                p.setBrush(b.colour);
                p.drawRect(bar);
                p.setBrush(Qt::NoBrush);
                p.setPen(Qt::black);
                const QString text = base::numberText(b.value);
                // The label box is at least the bar's width and grows with a longer text, so the
                // value stays centred over its bar.
                const double width = std::max(barWidth, metrics.horizontalAdvance(text) + 2);
                p.drawText(QRectF(bar.center().x() - width / 2, bar.top() - metrics.height() - 1,
                                  width, metrics.height()),
                           Qt::AlignHCenter | Qt::AlignBottom, text);
            }
            x += barWidth;
        }
        p.setPen(Qt::black);
        const QStringList text = lines(category.label);
        for (qsizetype l = 0; l < text.size(); ++l) {
            // Each label line gets its own row under the axis, in a box one gap wider than the
            // slot on each side.
            p.drawText(QRectF(left - kGap, plot.bottom() + kGap + l * metrics.height(),
                              slot + 2 * kGap, metrics.height()),
                       Qt::AlignHCenter | Qt::AlignVCenter, text.at(l));
        }
    }

    // The axes over the bars' feet.
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QLineF(plot.bottomLeft(), plot.topLeft()));
    p.drawLine(QLineF(plot.bottomLeft(), plot.bottomRight()));

    if (!legend.isEmpty()) {
        // Right: vertically centred beside the plot, past two gaps. Inside: one gap in from the
        // plot's top-right corner.
        const QPointF corner =
            chart.legendPlace == LegendPlace::Right
                ? QPointF(plot.right() + 2 * kGap,
                          plot.top() + plot.height() / 2 - legend.height() / 2)
                : QPointF(plot.right() - legend.width() - kGap, plot.top() + kGap);
        paintLegend(p, QRectF(corner, legend), chart, metrics);
    }
}

Drawing barChartDrawing(const QRectF& box, const BarChart& chart) {
    // The chart is captured by value, so the drawing keeps its own copy for later painting.
    return Drawing{box,
                   [chart](QPainter& p, const QRectF& area) { paintBarChart(p, area, chart); }};
}

}  // namespace reports
