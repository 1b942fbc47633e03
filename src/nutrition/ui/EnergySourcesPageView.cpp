/*
 * Shows an EnergySourcesPage as a header and a grid of three rows and eight columns. showPage()
 * keeps a copy of the page, and openNote() later reads that copy. A click on the note cell of the
 * carbohydrate row shows the adjustment note, but only when that page was adjusted. The
 * constructor shows an empty page, so the grid has its cells and widths before any data arrives.
 */
#include "nutrition/ui/EnergySourcesPageView.h"

#include "nutrition/MealEnergyPage.h"
#include "nutrition/Messages.h"
#include "nutrition/ui/EnergyHeader.h"
#include "nutrition/ui/ResultStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace nutrition {

namespace {

constexpr int kRows = 3;
constexpr int kColumns = 8;
// The third row; its note cell and caption carry the carbohydrate hint.
constexpr int kCarbohydrateRow = 2;
const QColor kNoteColour(208, 0, 0);
const QColor kValueColour(29, 53, 87);

}  // namespace

EnergySourcesPageView::EnergySourcesPageView(base::Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("Page_EnergySources"));
    title_ = makeTitleBar(this);
    header_ = new EnergyHeader(this);
    QList<QTableWidget*> grids;
    // Eight empty header labels; the header is hidden below, because the captions are cells of the
    // grid.
    QWidget* host = makeTableRow(1, kRows, QStringList(kColumns), QStringLiteral("Grid%1"),
                                 QMargins(4, 2, 4, 4), 6, grids);
    grid_ = grids.first();
    grid_->setObjectName(QStringLiteral("Grid_EnergySources"));
    grid_->horizontalHeader()->hide();
    connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int column) {
        if (r == kCarbohydrateRow && column == kNote)
            openNote();
    });
    layOutHeadedPage(this, title_, header_, host);

    // Showing an empty page creates the cells and fits the columns once, so cell() works before
    // the first real page.
    showPage(EnergySourcesPage{});
}

void EnergySourcesPageView::showPage(const EnergySourcesPage& page) {
    page_ = page;
    title_->setText(page.title);
    // The header value stays empty until the page has been computed, while the caption is always
    // shown.
    header_->setTexts(page.headerCaption, page.computed ? page.header : QString());
    const CellLook figure = cellLook(Qt::AlignRight | Qt::AlignVCenter, kValueColour, true);
    GridFill fill;
    for (int r = 0; r < kRows; ++r) {
        const EnergySourceRow& s = page.rows.at(static_cast<size_t>(r));
        const bool carbohydrate = r == kCarbohydrateRow;
        const QString hint = carbohydrate ? kCarbohydrateShareHint : QString();

        CellLook caption = cellLook(Qt::AlignLeft | Qt::AlignVCenter, QColor(), true);
        caption.background = kTitleBackground;
        caption.toolTip = hint;
        fill.show(grid_, r, kCaption, s.caption, caption);
        CellLook note = cellLook(Qt::AlignCenter, kNoteColour, true);
        note.toolTip = hint;
        fill.show(grid_, r, kNote,
                  carbohydrate && page.carbohydrateAdjusted ? QStringLiteral("*") : QString(),
                  note);

        // Six cells from kTotalCaption: captions at even indices keep the plain look. Total and
        // share get the bold, dark blue figure look, and the recommended value gets kNumberCell.
        const QString texts[] = {s.totalCaption,           s.total,      s.shareCaption, s.share,
                                 kRecommendedShareCaption, s.recommended};
        for (int i = 0; i < 6; ++i) {
            // Captions and values by turns; the recommendation is no figure of the day.
            const bool value = i % 2 == 1;
            fill.show(grid_, r, kTotalCaption + i, texts[i],
                      !value  ? CellLook()
                      : i < 4 ? figure
                              : kNumberCell);
        }
    }
    // Value columns keep their width on an empty page, so nothing moves when it fills.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000.0 g")) + 12;
    const int noteWidth = fontMetrics().horizontalAdvance(QStringLiteral("*")) + 10;
    // Columns are refitted only when a cell's content changed, or the first time. The fixed widths
    // apply to the note column and the three value columns.
    if (fill.changed(grid_) || !fitted_)
        fitTable(grid_, {0, noteWidth, 0, numberWidth, 0, numberWidth, 0, numberWidth});
    fitted_ = true;
}

QTableWidgetItem* EnergySourcesPageView::cell(int row, Column column) const {
    return grid_->item(row, column);
}

// The click handler calls this for every click on that cell, so a page without the adjustment
// shows nothing.
void EnergySourcesPageView::openNote() {
    if (page_.carbohydrateAdjusted)
        prompter_.tell(base::Prompter::Icon::Information, QString(),
                       messages::kCarbohydrateShareNote);
}

}  // namespace nutrition
