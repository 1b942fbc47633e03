#pragma once

#include <QStyledItemDelegate>

namespace base {

// Paints a grid cell as one line of text on the item background: what the program's read-only
// grids show (names, figures), without the styled delegate's general text layout, which lays
// each cell's text out two or three times. Text, alignment, colours and font come from the
// model's roles as the styled delegate takes them; editing is the styled delegate's.
class PlainCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace base
