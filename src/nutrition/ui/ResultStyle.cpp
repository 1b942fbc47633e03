#include "nutrition/ui/ResultStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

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

}  // namespace nutrition
