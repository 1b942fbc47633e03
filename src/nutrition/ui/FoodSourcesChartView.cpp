/*
 * Draws the food sources page as a grouped bar chart: an animal and a plant bar set in one series,
 * one category per page row, on the value axis the base class adds. showPage rebuilds both sets
 * from the page's rows, replaces the category labels only when they differ, and fits the value
 * range to the highest bar. The constructor ends by showing a default page, so the axes have a
 * range from the start.
 */
#include "nutrition/ui/FoodSourcesChartView.h"

#include "nutrition/ui/ResultStyle.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>

namespace nutrition {

FoodSourcesChartView::FoodSourcesChartView(QWidget* parent)
    : ResultChartView(QStringLiteral("Chart_FoodSources"),
                      {60, 20, {20.0, 40.0, 60.0, 100.0, 200.0}}, parent) {
    QChart* chart = this->chart();
    chart->setMargins(QMargins(4, 2, 4, 0));
    // Beside the plot: the result area is wide and low.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(smallFont());

    series_ = new QBarSeries;
    series_->setBarWidth(0.75);
    series_->setLabelsVisible(true);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series_->setLabelsFormat(QStringLiteral("@value"));
    // The legend names animal foods first.
    animal_ = makeBarSet(kAnimalSourceLegend, kAnimalSourceColour);
    plant_ = makeBarSet(kPlantSourceLegend, kPlantSourceColour);
    // The append order fixes the bar order within each category as well as the legend order.
    series_->append(animal_);
    series_->append(plant_);
    chart->addSeries(series_);

    categories_ = new QBarCategoryAxis(chart);
    categories_->setLabelsFont(smallFont());
    chart->addAxis(categories_, Qt::AlignBottom);
    addValueAxis(kFoodSourceAxisTitle);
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
        // highest is the largest bar of either kind; a top bar of 85 gives fitRange(112), and one
        // of 130 gives fitRange(142).
        highest = std::max({highest, r.animalBar(), r.plantBar()});
    }
    // Both sets are emptied and refilled, so each holds exactly one value per row, in the order of
    // the category labels.
    animal_->remove(0, animal_->count());
    plant_->remove(0, plant_->count());
    animal_->append(animal);
    plant_->append(plant);
    // When the labels are the same, the axis is left untouched.
    if (categories_->categories() != labels)
        categories_->setCategories(labels);
    // Shares up to 100 %, with room for the label above the highest bar.
    fitRange(std::max(100.0, highest) + 12);
}

}  // namespace nutrition
