#include "nutrition/ui/ResultStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nutrition {

QLabel* makeTitleBar(QWidget* parent) {
    auto* title = new QLabel(parent);
    title->setObjectName(QStringLiteral("Label_Title"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral(
        "QLabel#Label_Title { background: #e3ebf6; color: #1d3557; border-bottom: 1px solid "
        "#b8c6dc; padding: 3px; }"));
    return title;
}

QTableWidget* makeResultTable(int rows, const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setMinimumSectionSize(12);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    table->setWordWrap(false);
    return table;
}

void fitTable(QTableWidget* table, const QList<int>& minimumWidths) {
    QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* title = table->horizontalHeaderItem(c);
        int w = header->fontMetrics().horizontalAdvance(title ? title->text() : QString()) + 10;
        w = std::max(w, minimumWidths.value(c));
        for (int r = 0; r < table->rowCount(); ++r) {
            const QTableWidgetItem* item = table->item(r, c);
            if (!item)
                continue;
            const QVariant font = item->data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : table->font());
            w = std::max(w, metrics.horizontalAdvance(item->text()) + 8);
        }
        header->resizeSection(c, w);
    }
    const int frame = 2 * table->frameWidth();
    int height = header->sizeHint().height();
    for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
    table->setFixedSize(header->length() + frame, height + frame);
}

void layOutHeadedPage(QWidget* page, QLabel* title, QWidget* header, QWidget* content) {
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
}

void layOutTitledViews(QWidget* page, QLabel* title, QTabBar* viewTabs, QWidget* views,
                       const QString& bandName) {
    auto* band = new QWidget(page);
    band->setObjectName(bandName);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, kTitleBackground);
    band->setPalette(bandPalette);
    band->setAutoFillBackground(true);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(4, 0, 0, 0);
    bandLayout->setSpacing(0);
    bandLayout->addWidget(viewTabs, 0, Qt::AlignBottom);
    bandLayout->addWidget(title, 1);
    // Balances the tabs, so the title stands in the middle of the page.
    bandLayout->addSpacing(viewTabs->sizeHint().width());

    // The band draws the title's underline across the whole page.
    title->setStyleSheet(QStringLiteral(
        "QLabel#Label_Title { background: transparent; color: #1d3557; padding: 3px; }"));
    auto* underline = new QWidget(page);
    underline->setFixedHeight(1);
    underline->setAutoFillBackground(true);
    QPalette linePalette = underline->palette();
    linePalette.setColor(QPalette::Window, kTitleUnderline);
    underline->setPalette(linePalette);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(underline);
    layout->addWidget(views, 1);
}

}  // namespace nutrition
