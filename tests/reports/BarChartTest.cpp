// The bar charts of the reports: the value axis they choose and where the painter puts the bars.

#include "reports/BarChart.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using reports::BarChart;
using reports::ValueAxis;

TEST(ChartValueAxis, ReachesTheValueInAtMostTenRoundSteps) {
    struct Case {
        double needed;
        double top;
        double step;
    };
    const Case cases[] = {
        {140, 140, 20},          // the share chart's least axis
        {112, 120, 20},          // the food sources' 100 % plus room for the label
        {123.3, 140, 20},        // the first round step that fits, not the closest top
        {100, 100, 10},          // a value on a step is the top itself
        {100.0000001, 100, 10},  // floating noise does not add a step
        {7, 7, 1},
        {0.35, 0.35, 0.05},
        {1234, 1400, 200},
        {0, 10, 1},  // nothing to show: an axis all the same
        {-5, 10, 1},
    };
    for (const Case& c : cases) {
        const ValueAxis axis = reports::valueAxis(c.needed);
        EXPECT_NEAR(axis.top, c.top, 1e-9) << c.needed;
        EXPECT_NEAR(axis.step, c.step, 1e-9) << c.needed;
        EXPECT_LE(axis.top / axis.step, 10 + 1e-9) << c.needed;
    }

    BarChart chart;
    chart.categories = {{QStringLiteral("a"), {{90, Qt::red}}}, {QStringLiteral("b"), {}}};
    chart.headroom = 12;
    EXPECT_NEAR(reports::valueAxis(chart).top, 120, 1e-9) << "highest bar plus headroom: 102";
    chart.axisAtLeast = 140;
    EXPECT_NEAR(reports::valueAxis(chart).top, 140, 1e-9) << "at least the least axis";
}

// The colour of the image at a point of report pixels (the image is painted at 2 pixels each).
QColor colourAt(const QImage& image, QPointF at) {
    return image.pixelColor(int(at.x() * 2), int(at.y() * 2));
}

TEST(ChartPainting, BarsStandInTheirSlotsAsHighAsTheirValues) {
    BarChart chart;
    chart.axisTitle = QStringLiteral("(克)");
    chart.categories = {
        {QStringLiteral("一"), {{50, QColor(255, 0, 0)}}},
        {QStringLiteral("二\n(两行)"), {{100, QColor(0, 0, 255)}, {25, QColor(0, 160, 0)}}},
        {QStringLiteral("三"), {{0, QColor(255, 0, 255)}}},
    };
    chart.axisAtLeast = 100;
    chart.barsShare = 0.6;
    for (const reports::LegendPlace place :
         {reports::LegendPlace::Right, reports::LegendPlace::InsideTopRight}) {
        chart.legendPlace = place;
        chart.legend = {{QStringLiteral("图例"), Qt::blue}};
        const QRectF box(10, 10, 600, 300);
        QImage image(640 * 2, 340 * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.scale(2, 2);
            reports::paintBarChart(p, box, chart);
        }
        const QRectF plot = reports::plotArea(box, chart);
        ASSERT_TRUE(box.contains(plot));
        if (place == reports::LegendPlace::Right) {
            EXPECT_LT(plot.right(), box.right() - 40) << "the legend stands beside the plot";
        }

        const double slot = plot.width() / 3;
        const auto yOf = [&](double value) { return plot.bottom() - value / 100 * plot.height(); };
        // Category 1 alone in the middle of its slot; category 2 two bars side by side.
        const double one = plot.left() + slot / 2;
        const double width = slot * 0.6 / 2;
        const double blue = plot.left() + slot + slot / 2 - width / 2;
        const double green = blue + width;
        EXPECT_EQ(colourAt(image, {one, yOf(25)}), QColor(255, 0, 0));
        EXPECT_EQ(colourAt(image, {one, yOf(45)}), QColor(255, 0, 0));
        EXPECT_EQ(colourAt(image, {one, yOf(75)}), QColor(Qt::white)) << "above the bar";
        EXPECT_EQ(colourAt(image, {one - slot * 0.4, yOf(25)}), QColor(Qt::white))
            << "beside the bar";
        EXPECT_EQ(colourAt(image, {blue, yOf(90)}), QColor(0, 0, 255));
        EXPECT_EQ(colourAt(image, {green, yOf(10)}), QColor(0, 160, 0));
        EXPECT_EQ(colourAt(image, {green, yOf(45)}), QColor(Qt::white));
        // A bar of 0 draws nothing.
        EXPECT_EQ(colourAt(image, {plot.left() + 2.5 * slot, yOf(1) - 0.5}), QColor(Qt::white));
    }
}

TEST(ChartPainting, AsAReportItemTheChartIsPaintedInItsBox) {
    BarChart chart;
    chart.categories = {{QStringLiteral("x"), {{80, QColor(0, 200, 0)}}}};
    chart.axisAtLeast = 100;
    const QRectF box(20, 30, 300, 200);
    const reports::Drawing drawing = reports::barChartDrawing(box, chart);
    EXPECT_EQ(drawing.box, box);
    ASSERT_TRUE(drawing.paint);
    QImage image(400 * 2, 300 * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(2, 2);
        drawing.paint(p, drawing.box);
    }
    const QRectF plot = reports::plotArea(box, chart);
    EXPECT_EQ(colourAt(image, {plot.center().x(), plot.bottom() - plot.height() * 0.4}),
              QColor(0, 200, 0));
}

}  // namespace
