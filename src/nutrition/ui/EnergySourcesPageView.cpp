#include "nutrition/ui/EnergySourcesPageView.h"

#include "nutrition/MealEnergyPage.h"
#include "nutrition/Messages.h"
#include "nutrition/ui/EnergyHeader.h"
#include "nutrition/ui/ResultStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace nutrition {

namespace {

constexpr int kRows = 3;
constexpr int kColumns = 8;
constexpr int kCarbohydrateRow = 2;
const QColor kNoteColour(208, 0, 0);
const QColor kValueColour(29, 53, 87);

}  // namespace

EnergySourcesPageView::EnergySourcesPageView(base::Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("Page_EnergySources"));
    title_ = makeTitleBar(this);
    header_ = new EnergyHeader(this);

    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(4, 2, 4, 4);
    row->addStretch(1);
    QStringList noHeaders;
    for (int c = 0; c < kColumns; ++c) noHeaders << QString();
    grid_ = makeResultTable(kRows, noHeaders, host);
    grid_->setObjectName(QStringLiteral("Grid_EnergySources"));
    grid_->horizontalHeader()->hide();
    connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int column) {
        if (r == kCarbohydrateRow && column == kNote)
            openNote();
    });
    row->addWidget(grid_, 0, Qt::AlignTop);
    row->addStretch(1);
    layOutHeadedPage(this, title_, header_, host);

    showPage(EnergySourcesPage{});
}

void EnergySourcesPageView::showPage(const EnergySourcesPage& page) {
    page_ = page;
    title_->setText(page.title);
    header_->setTexts(page.headerCaption, page.computed ? page.header : QString());
    grid_->clearContents();
    QFont bold = font();
    bold.setBold(true);
    for (int r = 0; r < kRows; ++r) {
        const EnergySourceRow& s = page.rows.at(static_cast<size_t>(r));
        const bool carbohydrate = r == kCarbohydrateRow;

        auto* caption = new QTableWidgetItem(s.caption);
        caption->setFont(bold);
        caption->setBackground(kTitleBackground);
        if (carbohydrate)
            caption->setToolTip(kCarbohydrateShareHint);
        grid_->setItem(r, kCaption, caption);

        auto* note = new QTableWidgetItem(
            carbohydrate && page.carbohydrateAdjusted ? QStringLiteral("*") : QString());
        note->setTextAlignment(Qt::AlignCenter);
        note->setForeground(kNoteColour);
        note->setFont(bold);
        if (carbohydrate)
            note->setToolTip(kCarbohydrateShareHint);
        grid_->setItem(r, kNote, note);

        const QString texts[] = {s.totalCaption,           s.total,      s.shareCaption, s.share,
                                 kRecommendedShareCaption, s.recommended};
        for (int i = 0; i < 6; ++i) {
            auto* item = new QTableWidgetItem(texts[i]);
            const bool value = i % 2 == 1;
            if (value) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (i < 4) {
                    item->setForeground(kValueColour);
                    item->setFont(bold);
                }
            }
            grid_->setItem(r, kTotalCaption + i, item);
        }
    }
    // Value columns keep their width on an empty page, so nothing moves when it fills.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000.0 g")) + 12;
    const int noteWidth = fontMetrics().horizontalAdvance(QStringLiteral("*")) + 10;
    fitTable(grid_, {0, noteWidth, 0, numberWidth, 0, numberWidth, 0, numberWidth});
    int height = 2 * grid_->frameWidth();
    for (int r = 0; r < kRows; ++r) height += grid_->rowHeight(r);
    grid_->setFixedHeight(height);
}

QTableWidgetItem* EnergySourcesPageView::cell(int row, Column column) const {
    return grid_->item(row, column);
}

void EnergySourcesPageView::openNote() {
    if (page_.carbohydrateAdjusted)
        prompter_.tell(base::Prompter::Icon::Information, QString(),
                       messages::kCarbohydrateShareNote);
}

}  // namespace nutrition
