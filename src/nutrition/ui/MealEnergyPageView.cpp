#include "nutrition/ui/MealEnergyPageView.h"

#include "nutrition/ui/EnergyHeader.h"
#include "nutrition/ui/ResultStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace nutrition {

namespace {

constexpr int kRows = 4;
const QColor kValueColour(29, 53, 87);

}  // namespace

MealEnergyPageView::MealEnergyPageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Page_MealEnergy"));
    title_ = makeTitleBar(this);
    header_ = new EnergyHeader(this);

    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(4, 2, 4, 4);
    row->setSpacing(10);
    row->addStretch(1);
    for (int meal = 0; meal < kMeals; ++meal) {
        QTableWidget* t = makeResultTable(kRows, {QString(), QString()}, host);
        t->setObjectName(QStringLiteral("MealBlock%1").arg(meal));
        t->horizontalHeader()->hide();
        t->setSpan(kCaptionRow, 0, 1, 2);
        row->addWidget(t, 0, Qt::AlignTop);
        blocks_ << t;
    }
    row->addStretch(1);
    layOutHeadedPage(this, title_, header_, host);

    showPage(MealEnergyPage{});
}

void MealEnergyPageView::showPage(const MealEnergyPage& page) {
    page_ = page;
    title_->setText(page.title);
    header_->setTexts(page.headerCaption, page.computed ? page.header : QString());
    QFont bold = font();
    bold.setBold(true);
    const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000 (Kcal)")) + 12;
    for (int meal = 0; meal < kMeals; ++meal) {
        const MealEnergyRow& m = page.meals.at(static_cast<size_t>(meal));
        QTableWidget* t = blocks_.at(meal);
        t->clearContents();

        auto* caption = new QTableWidgetItem(m.caption);
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setFont(bold);
        caption->setBackground(kTitleBackground);
        t->setItem(kCaptionRow, 0, caption);

        const QString captions[] = {m.energyCaption, kMealShareCaption, kRecommendedShareCaption};
        const QString values[] = {page.computed ? m.energyText : QString(),
                                  page.computed ? m.shareText : QString(), m.recommended};
        for (int r = 0; r < 3; ++r) {
            t->setItem(kEnergyRow + r, 0, new QTableWidgetItem(captions[r]));
            auto* value = new QTableWidgetItem(values[r]);
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r < 2) {
                value->setForeground(kValueColour);
                value->setFont(bold);
            }
            t->setItem(kEnergyRow + r, 1, value);
        }
        fitTable(t, {0, valueWidth});
        // The header is hidden: the height is the rows'.
        int height = 2 * t->frameWidth();
        for (int r = 0; r < kRows; ++r) height += t->rowHeight(r);
        t->setFixedHeight(height);
    }
}

QTableWidgetItem* MealEnergyPageView::captionCell(int meal, Row row) const {
    return blocks_.at(meal)->item(row, 0);
}

QTableWidgetItem* MealEnergyPageView::valueCell(int meal, Row row) const {
    return row == kCaptionRow ? nullptr : blocks_.at(meal)->item(row, 1);
}

}  // namespace nutrition
