#include "nutrition/ui/FoodGroupChartView.h"

#include "nutrition/ui/ResultStyle.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace nutrition {

namespace {

constexpr int kSlots = 3;  // intake, reference, gap
constexpr int kPositions = kFoodGroups * kSlots - 1;
// The legend stands above the last three groups (nuts, oil, salt).
constexpr int kGroupsUnderLegend = 3;

int intakeSlot(int group) {
    return group * kSlots;
}

int referenceSlot(int group) {
    return group * kSlots + 1;
}

// The intake colours in the order their groups come.
QList<Rgb> intakeColours() {
    QList<Rgb> colours;
    for (const FoodGroupInfo& g : foodGroups()) {
        if (!colours.contains(g.colour))
            colours << g.colour;
    }
    return colours;
}

}  // namespace

FoodGroupChartView::FoodGroupChartView(QWidget* parent)
    : ResultChartView(QStringLiteral("Chart_FoodGroups"),
                      {80, 20, {50.0, 100.0, 200.0, 250.0, 500.0, 1000.0, 2000.0, 5000.0}},
                      parent) {
    QChart* chart = this->chart();
    chart->setMargins(QMargins(4, 2, 4, 0));
    const QFont small = smallFont();
    chart->legend()->setFont(small);

    series_ = new QStackedBarSeries;
    series_->setBarWidth(0.9);
    series_->setLabelsVisible(true);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // Zero bars carry no label.
    series_->setLabelsFormat(QStringLiteral("@value"));
    const QList<Rgb> colours = intakeColours();
    for (qsizetype i = 0; i <= colours.size(); ++i) {
        const bool reference = i == colours.size();
        QBarSet* set = makeBarSet(reference ? kFoodGroupReferenceLegend : kFoodGroupIntakeLegend,
                                  reference ? kFoodGroupReferenceColour : colours.at(i));
        for (int p = 0; p < kPositions; ++p) set->append(0.0);
        series_->append(set);
        sets_ << set;
    }
    chart->addSeries(series_);
    // One legend entry for the intake colours: the first stands for them all.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series_);
    for (qsizetype i = 1; i + 1 < markers.size(); ++i) markers.at(i)->setVisible(false);

    categories_ = new QCategoryAxis(chart);
    categories_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    categories_->setLabelsFont(small);
    categories_->setGridLineVisible(false);
    // Two lines of a label fit a group; the axis would cut them at a guess.
    categories_->setTruncateLabels(false);
    categories_->setStartValue(-1);
    for (const FoodGroupInfo& g : foodGroups()) {
        // Axis labels are rich text.
        QString label = g.chartLabel;
        label.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        categories_->append(label, referenceSlot(g.index) + 1);
    }
    categories_->setRange(-1, kPositions);
    chart->addAxis(categories_, Qt::AlignBottom);
    addValueAxis(kFoodGroupAxisTitle);
    series_->attachAxis(categories_);
    series_->attachAxis(values_);
    // The legend floats in the plot's upper right corner, above the small amounts of oil and
    // salt: beside or above the plot it would take room the low result area does not have.
    QLegend* legend = chart->legend();
    legend->setAlignment(Qt::AlignTop);
    legend->detachFromChart();
    legend->setBackgroundVisible(true);
    legend->setBrush(QColor(255, 255, 255, 220));
    legend->setPen(QColor(0xb8, 0xc6, 0xdc));
    // Its size from its two entries: a marker, a gap and the text each.
    const QFontMetrics metrics(small);
    const QSizeF size(metrics.horizontalAdvance(kFoodGroupIntakeLegend) +
                          metrics.horizontalAdvance(kFoodGroupReferenceLegend) + 2 * 28 + 12,
                      metrics.height() + 10);
    connect(chart, &QChart::plotAreaChanged, this, [legend, size](const QRectF& area) {
        legend->setGeometry(QRectF(QPointF(area.right() - size.width() - 4, area.top() + 2), size));
        legend->update();
    });
    showPage(makeFoodGroupPage(nullptr, 111));
}

void FoodGroupChartView::showPage(const FoodGroupPage& page) {
    const QList<Rgb> colours = intakeColours();
    QList<QList<qreal>> values(sets_.size(), QList<qreal>(kPositions, 0.0));
    double highest = 0;
    double underLegend = 0;
    for (const FoodGroupInfo& g : foodGroups()) {
        const FoodGroupRow& row = page.rows.at(static_cast<size_t>(g.index));
        values[colours.indexOf(row.colour)][intakeSlot(g.index)] = row.bar;
        values.last()[referenceSlot(g.index)] = row.reference;
        highest = std::max({highest, row.bar, row.reference});
        if (g.index >= kFoodGroups - kGroupsUnderLegend)
            underLegend = std::max({underLegend, row.bar, row.reference});
    }
    for (qsizetype s = 0; s < sets_.size(); ++s) {
        for (int p = 0; p < kPositions; ++p) {
            if (sets_.at(s)->at(p) != values.at(s).at(p))
                sets_.at(s)->replace(p, values.at(s).at(p));
        }
    }
    // The bars under the legend stay below it; room for the label above the highest bar.
    const double tallest = std::max(highest, underLegend * 1.6);
    fitRange(tallest + std::max(20.0, tallest * 0.1));
}

FoodGroupChartView::DrawnBar FoodGroupChartView::barAt(int position) const {
    DrawnBar bar;
    for (QBarSet* set : sets_) {
        if (set->at(position) != 0) {
            bar.value += set->at(position);
            bar.colours << set->color();
        }
    }
    return bar;
}

FoodGroupChartView::DrawnBar FoodGroupChartView::intakeBar(int group) const {
    return barAt(intakeSlot(group));
}

FoodGroupChartView::DrawnBar FoodGroupChartView::referenceBar(int group) const {
    return barAt(referenceSlot(group));
}

void FoodGroupChartView::fitBarLabels() {
    // A label wider than its bar would run into the next one: narrow charts go without.
    const QFontMetrics metrics(sets_.first()->labelFont());
    const double slotWidth = double(std::max(0, width() - 70)) / (kPositions + 1);
    series_->setLabelsVisible(slotWidth >= metrics.horizontalAdvance(QStringLiteral("000")) + 2);
}

void FoodGroupChartView::resizeEvent(QResizeEvent* event) {
    ResultChartView::resizeEvent(event);
    fitBarLabels();
}

}  // namespace nutrition
