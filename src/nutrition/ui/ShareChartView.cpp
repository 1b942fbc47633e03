/*
 * Shows nutrient shares as a stacked bar chart with one category per bar and one bar set per
 * distinct colour: a bar's value sits in the set of its own colour, and every other set holds 0 in
 * that category, so each category shows one segment. showBars rewrites values in place when the
 * labels and colours match what is shown, rebuilds the series otherwise, and then fits the value
 * axis.
 */
#include "nutrition/ui/ShareChartView.h"

#include "nutrition/ui/ResultStyle.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace nutrition {

ShareChartView::ShareChartView(QWidget* parent)
    : ResultChartView(
          QStringLiteral("Chart_Share"),
          {70, 26, {20.0, 25.0, 40.0, 50.0, 100.0, 200.0, 250.0, 500.0, 1000.0, 2000.0}}, parent) {
    QChart* chart = this->chart();
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 0));
    categories_ = new QBarCategoryAxis(chart);
    categories_->setLabelsFont(smallFont());
    chart->addAxis(categories_, Qt::AlignBottom);
    addValueAxis(kShareChartAxisTitle);
    // With no bars the chart starts with an empty series and a range of 0 to 140.
    showBars({});
}

// The range asked for is the highest bar plus its label room, at least 140: a highest of 130 gives
// 130 + max(12, 10.4) = 142, and a highest of 300 gives 324.
void ShareChartView::showBars(const QList<ShareBar>& bars) {
    QStringList labels;
    QList<Rgb> colours;  // one set per colour, in the order the colours first come
    double highest = 0;
    for (const ShareBar& b : bars) {
        labels << b.label;
        if (!colours.contains(b.colour))
            colours << b.colour;
        highest = std::max(highest, b.value);
    }
    // Example: bars red 90, blue 110, red 60 give colours [red, blue], set 0 = 90, 0, 60 and set 1
    // = 0, 110, 0.
    const auto value = [&](qsizetype set, qsizetype bar) {
        return bars.at(bar).colour == colours.at(set) ? bars.at(bar).value : 0.0;
    };
    // With the same labels and colour order, the series and axes stay as they are and only values
    // that differ are replaced.
    if (series_ && colours == colours_ && labels == categories_->categories()) {
        // The same nutrients in the same colours.
        const QList<QBarSet*> sets = series_->barSets();
        for (qsizetype s = 0; s < sets.size(); ++s) {
            for (qsizetype b = 0; b < bars.size(); ++b) {
                if (sets.at(s)->at(b) != value(s, b))
                    sets.at(s)->replace(b, value(s, b));
            }
        }
    } else {
        QChart* c = chart();
        // removeAllSeries also deletes the old series and its sets, so the new series is attached
        // to both existing axes again.
        c->removeAllSeries();
        series_ = new QStackedBarSeries;
        series_->setBarWidth(0.6);
        series_->setLabelsVisible(true);
        series_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series_->setLabelsFormat(QStringLiteral("@value"));
        for (qsizetype s = 0; s < colours.size(); ++s) {
            QBarSet* set = makeBarSet(QString(), colours.at(s), false);
            for (qsizetype b = 0; b < bars.size(); ++b) set->append(value(s, b));
            series_->append(set);
        }
        c->addSeries(series_);
        categories_->setCategories(labels);
        series_->attachAxis(categories_);
        series_->attachAxis(values_);
        // The colour order is kept for the next call's comparison; labels are compared against the
        // category axis itself.
        colours_ = colours;
    }
    // Room for the label above the highest bar, and at least up to 140 %, above the 120 % most
    // nutrients are judged against.
    fitRange(std::max(140.0, highest + std::max(12.0, highest * 0.08)));
}

}  // namespace nutrition
