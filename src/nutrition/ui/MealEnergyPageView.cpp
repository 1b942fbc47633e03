/*
 * Shows one page of meal energy figures: a title bar, an energy header and a row of small tables,
 * one block per meal, each with a caption row and three caption/value rows. The constructor builds
 * the widgets and fills them with an empty page, so every cell exists before real data arrives.
 * showPage keeps a copy of the page and refills every block, blanking computed figures while the
 * page is not computed. A block is refitted only when GridFill reports a changed cell, or on the
 * first fill.
 */
#include "nutrition/ui/MealEnergyPageView.h"

#include "nutrition/ui/EnergyHeader.h"
#include "nutrition/ui/ResultStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace nutrition {

namespace {

// Rows per block: the caption row plus the energy, share and recommended rows of Row.
constexpr int kRows = 4;
const QColor kValueColour(29, 53, 87);

}  // namespace

MealEnergyPageView::MealEnergyPageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Page_MealEnergy"));
    title_ = makeTitleBar(this);
    header_ = new EnergyHeader(this);
    QWidget* host = makeTableRow(kMeals, kRows, {QString(), QString()},
                                 QStringLiteral("MealBlock%1"), QMargins(4, 2, 4, 4), 10, blocks_);
    for (QTableWidget* t : blocks_) {
        t->horizontalHeader()->hide();
        // The caption row spans both columns, so the meal caption sits centred over the block.
        t->setSpan(kCaptionRow, 0, 1, 2);
    }
    layOutHeadedPage(this, title_, header_, host);

    showPage(MealEnergyPage{});
}

void MealEnergyPageView::showPage(const MealEnergyPage& page) {
    page_ = page;
    title_->setText(page.title);
    header_->setTexts(page.headerCaption, page.computed ? page.header : QString());
    // The value column is sized for the widest expected figure text plus 12 px of padding.
    const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000 (Kcal)")) + 12;
    CellLook caption = cellLook(Qt::AlignCenter, QColor(), true);
    caption.background = kTitleBackground;
    const CellLook figure = cellLook(Qt::AlignRight | Qt::AlignVCenter, kValueColour, true);
    GridFill fill;
    for (int meal = 0; meal < kMeals; ++meal) {
        const MealEnergyRow& m = page.meals.at(static_cast<size_t>(meal));
        QTableWidget* t = blocks_.at(meal);
        fill.show(t, kCaptionRow, 0, m.caption, caption);
        const QString captions[] = {m.energyCaption, kMealShareCaption, kRecommendedShareCaption};
        // Energy and share exist only after computation; the recommended share is shown whatever
        // the state.
        const QString values[] = {page.computed ? m.energyText : QString(),
                                  page.computed ? m.shareText : QString(), m.recommended};
        for (int r = 0; r < 3; ++r) {
            fill.show(t, kEnergyRow + r, 0, captions[r]);
            fill.show(t, kEnergyRow + r, 1, values[r], r < 2 ? figure : kNumberCell);
        }
        // The header is hidden: the height is the rows'.
        if (fill.changed(t) || !fitted_)
            fitTable(t, {0, valueWidth});
    }
    // From here on, a block is refitted only when its cells change.
    fitted_ = true;
}

QTableWidgetItem* MealEnergyPageView::captionCell(int meal, Row row) const {
    return blocks_.at(meal)->item(row, 0);
}

QTableWidgetItem* MealEnergyPageView::valueCell(int meal, Row row) const {
    // The caption row spans both columns, so it has no value cell and nullptr is returned.
    return row == kCaptionRow ? nullptr : blocks_.at(meal)->item(row, 1);
}

}  // namespace nutrition
