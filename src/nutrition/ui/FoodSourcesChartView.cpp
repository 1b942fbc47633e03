#include "nutrition/ui/FoodSourcesChartView.h"

#include "nutrition/ui/ResultStyle.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace nutrition {

namespace {

QBarSet* makeSet(const QString& legend, Rgb colour) {
    auto* set = new QBarSet(legend);
    set->setColor(toColor(colour));
    set->setBorderColor(toColor(colour).darker(130));
    set->setLabelColor(Qt::black);
    QFont small = set->labelFont();
    small.setPointSizeF(small.pointSizeF() - 1);
    set->setLabelFont(small);
    return set;
}

}  // namespace

// The view is made with its chart: a chart set later would orphan the view's own.
FoodSourcesChartView::FoodSourcesChartView(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("Chart_FoodSources"));
    setRenderHint(QPainter::Antialiasing);
    QChart* chart = this->chart();
    chart->setMargins(QMargins(4, 2, 4, 0));
    chart->setBackgroundRoundness(0);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    // Beside the plot: the result area is wide and low.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(small);

    series_ = new QBarSeries;
    series_->setBarWidth(0.75);
    series_->setLabelsVisible(true);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series_->setLabelsFormat(QStringLiteral("@value"));
    // The legend names animal foods first.
    animal_ = makeSet(kAnimalSourceLegend, kAnimalSourceColour);
    plant_ = makeSet(kPlantSourceLegend, kPlantSourceColour);
    series_->append(animal_);
    series_->append(plant_);
    chart->addSeries(series_);

    categories_ = new QBarCategoryAxis(chart);
    values_ = new QValueAxis(chart);
    values_->setTitleText(kFoodSourceAxisTitle);
    values_->setLabelFormat(QStringLiteral("%.0f"));
    categories_->setLabelsFont(small);
    values_->setLabelsFont(small);
    values_->setTitleFont(small);
    chart->addAxis(categories_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    series_->attachAxis(categories_);
    series_->attachAxis(values_);
    showPage(FoodSourcesPage{});
}

void FoodSourcesChartView::showPage(const FoodSourcesPage& page) {
    QStringList labels;
    QList<qreal> animal;
    QList<qreal> plant;
    double highest = 0;
    for (const FoodSourceRow& r : page.rows) {
        labels << r.label;
        animal << r.animalBar();
        plant << r.plantBar();
        highest = std::max({highest, r.animalBar(), r.plantBar()});
    }
    animal_->remove(0, animal_->count());
    plant_->remove(0, plant_->count());
    animal_->append(animal);
    plant_->append(plant);
    if (categories_->categories() != labels)
        categories_->setCategories(labels);
    highest_ = highest;
    fitRange();
}

void FoodSourcesChartView::fitRange() {
    // Shares up to 100 %, with room for the label above the highest bar; ticks on round numbers,
    // as many as stay legible.
    const double needed = std::max(100.0, highest_) + 12;
    const int plotHeight = std::max(0, height() - 60);
    const int mostIntervals = std::clamp(plotHeight / 20, 2, 8);
    for (double step : {20.0, 40.0, 60.0, 100.0, 200.0}) {
        const double intervals = std::ceil(needed / step);
        if (intervals <= mostIntervals || step == 200.0) {
            values_->setRange(0, intervals * step);
            values_->setTickCount(static_cast<int>(intervals) + 1);
            break;
        }
    }
}

void FoodSourcesChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    fitRange();
}

}  // namespace nutrition
