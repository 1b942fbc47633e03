#include "nutrition/ui/ShareChartView.h"

#include "nutrition/ui/ResultStyle.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace nutrition {

// The view is made with its chart: a chart set later would orphan the view's own.
ShareChartView::ShareChartView(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("Chart_Share"));
    setRenderHint(QPainter::Antialiasing);
    QChart* chart = this->chart();
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 0));
    chart->setBackgroundRoundness(0);
    categories_ = new QBarCategoryAxis(chart);
    values_ = new QValueAxis(chart);
    values_->setTitleText(kShareChartAxisTitle);
    values_->setLabelFormat(QStringLiteral("%.0f"));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    categories_->setLabelsFont(small);
    values_->setLabelsFont(small);
    values_->setTitleFont(small);
    chart->addAxis(categories_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    showBars({});
}

void ShareChartView::showBars(const QList<ShareBar>& bars) {
    QChart* c = chart();
    c->removeAllSeries();
    series_ = new QStackedBarSeries;
    series_->setBarWidth(0.6);
    series_->setLabelsVisible(true);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series_->setLabelsFormat(QStringLiteral("@value"));

    QStringList labels;
    QList<Rgb> colours;  // one set per colour, in the order the colours first come
    for (const ShareBar& b : bars) {
        labels << b.label;
        if (!colours.contains(b.colour))
            colours << b.colour;
    }
    double highest = 0;
    for (const Rgb& colour : colours) {
        auto* set = new QBarSet(QString());
        set->setColor(toColor(colour));
        set->setBorderColor(toColor(colour).darker(130));
        set->setLabelColor(Qt::black);
        for (const ShareBar& b : bars) {
            set->append(b.colour == colour ? b.value : 0.0);
            highest = std::max(highest, b.value);
        }
        series_->append(set);
    }
    c->addSeries(series_);
    categories_->setCategories(labels);
    series_->attachAxis(categories_);
    series_->attachAxis(values_);
    highest_ = highest;
    fitRange();
}

void ShareChartView::fitRange() {
    // Room for the label above the highest bar, and at least up to 140 %, above the 120 % most
    // nutrients are judged against; ticks on round numbers, as many as stay legible.
    const double needed = std::max(140.0, highest_ + std::max(12.0, highest_ * 0.08));
    const int plotHeight = std::max(0, height() - 70);
    const int mostIntervals = std::clamp(plotHeight / 26, 2, 8);
    for (double step : {20.0, 25.0, 40.0, 50.0, 100.0, 200.0, 250.0, 500.0, 1000.0, 2000.0}) {
        const double intervals = std::ceil(needed / step);
        if (intervals <= mostIntervals || step == 2000.0) {
            values_->setRange(0, intervals * step);
            values_->setTickCount(static_cast<int>(intervals) + 1);
            break;
        }
    }
}

void ShareChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    fitRange();
}

}  // namespace nutrition
