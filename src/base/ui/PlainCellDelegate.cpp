/*
 * Paints read-only grid cells as one plain line of text, reusing each text's layout from a shared
 * cache. The cell background, selection and focus frame are drawn by the current style. The text
 * is drawn from the cached QStaticText when it fits the cell, and elided otherwise. Font, colour
 * and alignment come from the model's roles.
 */
#include "base/ui/PlainCellDelegate.h"

#include <QApplication>
#include <QCache>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QtMath>

namespace base {

namespace {

// Cell texts laid out once per font: the grids show the same captions, names and figures again
// and again (each dish shown, each window opened), and laying out a text costs far more than
// drawing it. Bounded; the program's one GUI thread is its only user.
const QStaticText& laidOut(const QString& text, const QFont& font) {
    // QCache counts each entry at the default cost of 1, so this holds up to 4000 laid-out texts
    // and evicts the least recently used beyond that.
    static QCache<QString, QStaticText> cache(4000);
    // The NUL character keeps the font key and the text apart, so one font's key followed by a
    // text cannot read the same as another font's key followed by another text.
    const QString key = font.key() + QChar(0) + text;
    if (QStaticText* known = cache.object(key))
        return *known;
    auto* made = new QStaticText(text);
    made->setTextFormat(Qt::PlainText);
    made->setPerformanceHint(QStaticText::AggressiveCaching);
    made->prepare(QTransform(), font);
    cache.insert(key, made);
    // The object is read back from the cache instead of returning `made`, so the reference always
    // names what the cache owns.
    return *cache.object(key);
}

}  // namespace

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The model's background goes into the option so that PE_PanelItemViewItem paints it together
    // with the selection state in one style call.
    if (const QVariant brush = index.data(Qt::BackgroundRole); brush.canConvert<QBrush>())
        opt.backgroundBrush = brush.value<QBrush>();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        painter->save();
        if (const QVariant font = index.data(Qt::FontRole); font.canConvert<QFont>())
            painter->setFont(font.value<QFont>().resolve(opt.font));
        else
            painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        // Disabled wins over focus: a disabled cell uses the Disabled group even in the active
        // window.
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opt.state & QStyle::State_Active)
                                               ? QPalette::Active
                                               : QPalette::Inactive;
        QColor colour =
            opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        // A selected cell ignores the model's foreground, so its text keeps the palette's
        // highlighted-text colour against the highlight.
        if (const QVariant fore = index.data(Qt::ForegroundRole);
            !selected && fore.canConvert<QBrush>()) {
            colour = fore.value<QBrush>().color();
        }
        painter->setPen(colour);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        if (const QVariant a = index.data(Qt::TextAlignmentRole); a.isValid())
            align = Qt::Alignment(a.toInt());
        const QStaticText& laid = laidOut(text, painter->font());
        const QSizeF size = laid.size();
        // Only text that fits goes through the cached layout. For example, text 120 px wide in a
        // 100 px area takes the elided path, which lays the text out afresh on each paint.
        if (size.width() <= area.width()) {
            // alignedRect honours the layout direction, so a left-aligned text lands on the right
            // edge in a right-to-left view.
            const QRect at = QStyle::alignedRect(
                opt.direction, align, QSize(qCeil(size.width()), qCeil(size.height())), area);
            painter->drawStaticText(at.topLeft(), laid);
        } else {
            const QFontMetrics metrics = painter->fontMetrics();
            painter->drawText(area, int(align) | Qt::TextSingleLine,
                              metrics.elidedText(text, Qt::ElideRight, area.width()));
        }
        painter->restore();
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption base is copied (state, palette, rect, direction); the
        // focus-specific fields are set below.
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

}  // namespace base
