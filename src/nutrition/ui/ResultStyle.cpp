/*
 * Gives the result pages their shared look: title bars, read-only fixed-size grids drawn by a
 * delegate that caches text layouts, and helpers that fill and size those grids. A page makes its
 * grids with makeResultTable or makeTableRow and fills them with setCell or GridFill, which
 * records the grids whose texts changed. It then sizes them with applyWidths, either from a kept
 * ColumnWidths that only changed cells need to update, or from scratch with fitTable. The layout
 * helpers stack the title band above the page's views, or above a header and a scrolled content
 * area that takes the remaining height.
 */
#include "nutrition/ui/ResultStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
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

// The fast path below draws only a background and one line of plain text, so it handles only cells
// it can draw exactly that way.
void ResultCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Selection, focus, an icon or a check box need the base delegate's full drawing.
    if (opt.state & (QStyle::State_Selected | QStyle::State_HasFocus) || !opt.icon.isNull() ||
        (opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The text area is inset like the base delegate's: the focus frame's horizontal margin plus
    // one pixel on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
    const Text* text = nullptr;
    if (!opt.text.isEmpty()) {
        // Once more than 4096 layouts are held, the cache is emptied at once instead of evicting
        // entries one by one; the next paints rebuild only what they show.
        if (texts_.size() > 4096)
            texts_.clear();
        // A NUL character separates the font key from the text, so the same text in a bold and a
        // plain font gets two layouts.
        const QString key = opt.font.key() + QChar(0) + opt.text;
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            Text made{QStaticText(opt.text), QFontMetricsF(opt.font).horizontalAdvance(opt.text)};
            made.layout.setTextFormat(Qt::PlainText);
            made.layout.setPerformanceHint(QStaticText::AggressiveCaching);
            // Preparing with the identity transform and the cell's font does the layout work now,
            // so each later drawStaticText only paints.
            made.layout.prepare(QTransform(), opt.font);
            it = texts_.insert(key, made);
        }
        text = &it.value();
        // Wider text goes to the base delegate for eliding; its cached layout stays for when the
        // cell is wide enough again.
        if (text->layout.size().width() > area.width()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
    }
    // The background is painted even for a cell without text, which ends here.
    if (opt.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(opt.rect, opt.backgroundBrush);
    if (!text)
        return;
    // Placed as QStyledItemDelegate places its text layout: the line's height, whole pixels,
    // aligned vertically in the cell; the line itself aligned across the cell's width.
    const QSizeF size = text->layout.size();
    const QRect band =
        QStyle::alignedRect(opt.direction, opt.displayAlignment & Qt::AlignVertical_Mask,
                            QSize(area.width(), int(size.height())), area);
    const Qt::Alignment across =
        QStyle::visualAlignment(opt.direction, opt.displayAlignment) & Qt::AlignHorizontal_Mask;
    // The text layout aligns the advance, not the ink, and counts in 64ths of a pixel.
    const int room = area.width() * 64 - qRound(text->advance * 64);
    qreal x = area.x();
    if (across & Qt::AlignRight)
        x += room / 64.0;
    else if (across & Qt::AlignHCenter)
        x += room / 2 / 64.0;
    // The text colour follows the palette group: disabled for a disabled grid, normal in an active
    // window, inactive otherwise.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    // Save and restore keep this pen and font from carrying over to the next cell painted with the
    // same painter.
    painter->save();
    painter->setPen(opt.palette.color(group, QPalette::Text));
    painter->setFont(opt.font);
    painter->drawStaticText(QPointF(x, band.top()), text->layout);
    painter->restore();
}

// Rows are fixed at the font height plus 4 px, and the fixed size policy leaves the grid's size to
// applyWidths. The delegate is parented to the table, so it is deleted with it.
QTableWidget* makeResultTable(int rows, const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
    table->setItemDelegate(new ResultCellDelegate(table));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets a narrow column be given a width down to 12 px.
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

namespace {

// Missing or empty cells measure 0 and never widen a column. A font set on the item, such as the
// bold one from setCell, is measured instead of the grid's; 8 px is added, so a 40 px text needs
// 48.
int cellWidth(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    if (!item || item->text().isEmpty())
        return 0;
    const QVariant font = item->data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : table->font());
    return metrics.horizontalAdvance(item->text()) + 8;
}

}  // namespace

// Both lists are rebuilt, so a grid whose column or row count changed is measured fresh.
// minimumWidths.value(c) is 0 for a missing index, so the header's text advance plus 10 px then
// decides.
void ColumnWidths::measure(const QTableWidget* table, const QList<int>& minimumWidths) {
    const QHeaderView* header = table->horizontalHeader();
    least_.clear();
    cells_.clear();
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* title = table->horizontalHeaderItem(c);
        least_ << std::max(
            header->fontMetrics().horizontalAdvance(title ? title->text() : QString()) + 10,
            minimumWidths.value(c));
        QList<int> cells;
        for (int r = 0; r < table->rowCount(); ++r) cells << cellWidth(table, r, c);
        cells_ << cells;
    }
}

// Cells outside what measure() saw are ignored, so this does nothing before measure() or for rows
// added after it.
void ColumnWidths::measureCell(const QTableWidget* table, int row, int column) {
    if (column >= 0 && column < cells_.size() && row >= 0 && row < cells_.at(column).size())
        cells_[column][row] = cellWidth(table, row, column);
}

// Each column takes the larger of its header width and its widest cell: a header of 50 with cells
// of 48 and 62 gives 62; a grid without rows keeps the header width.
QList<int> ColumnWidths::widths() const {
    QList<int> widths;
    for (qsizetype c = 0; c < least_.size(); ++c) {
        const QList<int>& cells = cells_.at(c);
        widths << std::max(least_.at(c),
                           cells.isEmpty() ? 0 : *std::max_element(cells.begin(), cells.end()));
    }
    return widths;
}

// Only columns present both in the grid and in the list are resized; others keep their width.
void applyWidths(QTableWidget* table, const QList<int>& widths) {
    QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < table->columnCount() && c < widths.size(); ++c)
        header->resizeSection(c, widths.at(c));
    const int frame = 2 * table->frameWidth();
    // With scroll bars off, the header's height plus every row's height, plus the frame on both
    // sides, is what shows every row whole.
    int height = header->isHidden() ? 0 : header->sizeHint().height();
    for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
    // header->length() is the sum of the section widths just set.
    table->setFixedSize(header->length() + frame, height + frame);
}

// A local ColumnWidths measures every header and cell on each call; a kept ColumnWidths with
// measureCell spares that work.
void fitTable(QTableWidget* table, const QList<int>& minimumWidths) {
    ColumnWidths widths;
    widths.measure(table, minimumWidths);
    applyWidths(table, widths.widths());
}

// The host has no parent until the caller places it, and `tables` is appended to, never cleared.
// The stretches on both sides centre the grids as a group.
QWidget* makeTableRow(int count, int rows, const QStringList& headers, const QString& nameFormat,
                      const QMargins& margins, int spacing, QList<QTableWidget*>& tables) {
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(margins);
    row->setSpacing(spacing);
    row->addStretch(1);
    for (int i = 0; i < count; ++i) {
        QTableWidget* t = makeResultTable(rows, headers, host);
        t->setObjectName(nameFormat.arg(i));
        row->addWidget(t, 0, Qt::AlignTop);
        tables << t;
    }
    row->addStretch(1);
    return host;
}

QWidget* scrolled(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

QTabBar* makeViewTabs(QWidget* parent, const QString& name, const QStringList& captions) {
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(name);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    for (const QString& caption : captions) tabs->addTab(caption);
    return tabs;
}

// Every look field is written on each call: an invalid colour resets its role to the grid's, and a
// cell that is no longer bold loses its font, so a cell never keeps an earlier look. The item is
// handed to the grid only after its data are set. Only a text change counts as changed: a new
// colour or alignment alone returns false.
bool setCell(QTableWidget* table, int row, int column, const QString& text, const CellLook& look) {
    QTableWidgetItem* item = table->item(row, column);
    const bool added = !item;
    if (added)
        item = new QTableWidgetItem;
    // An item tells its grid of every change, and of none where a value stays as it was.
    const bool changed = item->text() != text;
    item->setText(text);
    item->setTextAlignment(look.alignment);
    item->setData(Qt::ForegroundRole,
                  look.foreground.isValid() ? QVariant(QBrush(look.foreground)) : QVariant());
    item->setData(Qt::BackgroundRole,
                  look.background.isValid() ? QVariant(QBrush(look.background)) : QVariant());
    if (look.bold) {
        // The bold font is derived from the grid's font, which is also what cellWidth measures
        // when no font is set.
        QFont bold = table->font();
        bold.setBold(true);
        item->setFont(bold);
    } else {
        item->setData(Qt::FontRole, QVariant());
    }
    item->setToolTip(look.toolTip);
    if (added)
        table->setItem(row, column, item);
    return changed;
}

// Only text changes mark the grid, so a cell that merely changes colour does not make the grid be
// fitted again.
void GridFill::show(QTableWidget* table, int row, int column, const QString& text,
                    const CellLook& look) {
    if (setCell(table, row, column, text, look))
        changed_ << table;
}

// Cells without items stay without them; emptying a cell that had text counts as a change and
// marks the grid.
void GridFill::clearRow(QTableWidget* table, int row) {
    for (int c = 0; c < table->columnCount(); ++c) {
        if (table->item(row, c))
            show(table, row, c, QString());
    }
}

void layOutHeadedPage(QWidget* page, QLabel* title, QWidget* header, QWidget* content) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(header);
    layout->addWidget(scrolled(content), 1);
}

void layOutTitledViews(QWidget* page, QLabel* title, QTabBar* viewTabs, QWidget* views,
                       const QString& bandName) {
    // The band fills itself with the title background, so the transparent title and the tabs share
    // one coloured strip across the page.
    auto* band = new QWidget(page);
    band->setObjectName(bandName);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, kTitleBackground);
    band->setPalette(bandPalette);
    band->setAutoFillBackground(true);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(4, 0, 0, 0);
    bandLayout->setSpacing(0);
    // Bottom-aligned tabs sit directly on the underline below the band.
    bandLayout->addWidget(viewTabs, 0, Qt::AlignBottom);
    bandLayout->addWidget(title, 1);
    // Balances the tabs, so the title stands in the middle of the page.
    bandLayout->addSpacing(viewTabs->sizeHint().width());

    // The band draws the title's underline across the whole page.
    title->setStyleSheet(QStringLiteral(
        "QLabel#Label_Title { background: transparent; color: #1d3557; padding: 3px; }"));
    // A one-pixel widget in the underline colour, placed between the band and the views, spans the
    // page's whole width.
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
