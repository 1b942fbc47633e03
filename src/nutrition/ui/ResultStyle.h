#pragma once

#include "nutrition/ResultPages.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QSet>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

class QLabel;
class QTabBar;
class QTableWidget;
class QWidget;

// The look the result pages share: their title bars and their small fixed grids.
namespace nutrition {

inline QColor toColor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

// The band of the title bars.
inline const QColor kTitleBackground{0xe3, 0xeb, 0xf6};
inline const QColor kTitleUnderline{0xb8, 0xc6, 0xdc};

// The title bar of a page ("Label_Title"): bold, centred, on a light band.
QLabel* makeTitleBar(QWidget* parent);

// Lays out a page with several views: the view tabs share the band of the title bar (named
// `bandName`), which leaves the height to the views below it.
void layOutTitledViews(QWidget* page, QLabel* title, QTabBar* viewTabs, QWidget* views,
                       const QString& bandName);

// Lays out a page of small grids: the title bar, the header line below it, and `content`
// (its grids centred in a row) in a frameless scroll area that takes the rest of the height.
void layOutHeadedPage(QWidget* page, QLabel* title, QWidget* header, QWidget* content);

// Draws the cells of the result grids as QStyledItemDelegate does for cells without selection
// or focus, with each text laid out once (QStaticText) instead of on every paint: a full page
// costs a fraction of what shaping every number and name again did. A text wider than its cell
// is left to QStyledItemDelegate, which elides it.
class ResultCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    struct Text {
        QStaticText layout;
        qreal advance = 0;  // what the line takes, which alignment goes by
    };
    mutable QHash<QString, Text> texts_;  // by font and text
};

// A read-only grid of `rows` rows with the given column headers, without scroll bars, which
// fitTable() sizes to its contents; its cells are drawn by a ResultCellDelegate.
QTableWidget* makeResultTable(int rows, const QStringList& headers, QWidget* parent);
// Sizes a grid of makeResultTable() to show every row and column whole (a hidden header takes
// no height); columns are at least as wide as given (by column index; missing entries: no
// minimum).
void fitTable(QTableWidget* table, const QList<int>& minimumWidths = {});
// Gives a grid of makeResultTable() these column widths and the size that shows every row
// whole. Widths as they were cost nothing to give again.
void applyWidths(QTableWidget* table, const QList<int>& widths);

// The column widths that show every cell of a grid of makeResultTable() whole, kept cell by
// cell: after an evaluation only the texts it changed are measured again, not every text of the
// page (measuring a text costs about as much as drawing it).
class ColumnWidths {
  public:
    // Measures the headers and every cell; columns are at least as wide as given (by column
    // index; missing entries: no minimum).
    void measure(const QTableWidget* table, const QList<int>& minimumWidths = {});
    // Measures one cell again (after its text changed).
    void measureCell(const QTableWidget* table, int row, int column);
    QList<int> widths() const;
    bool isEmpty() const { return least_.isEmpty(); }

  private:
    QList<int> least_;         // by column: its header, or the minimum given
    QList<QList<int>> cells_;  // by column, by row
};

// A widget with `count` grids of makeResultTable() named `nameFormat`.arg(i) side by side,
// centred under the title, as the intake page's blocks are; `tables` gets them.
QWidget* makeTableRow(int count, int rows, const QStringList& headers, const QString& nameFormat,
                      const QMargins& margins, int spacing, QList<QTableWidget*>& tables);
// `content` in a frameless scroll area that takes the space the page gives it.
QWidget* scrolled(QWidget* content);

// The view tabs of a page with several views ("数值", "图示", ...).
QTabBar* makeViewTabs(QWidget* parent, const QString& name, const QStringList& captions);

// How a cell of a result grid looks.
struct CellLook {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor foreground;  // invalid: the grid's
    QColor background;  // invalid: the grid's
    bool bold = false;
    QString toolTip;
};
inline CellLook cellLook(Qt::Alignment alignment, const QColor& foreground = QColor(),
                         bool bold = false) {
    CellLook look;
    look.alignment = alignment;
    look.foreground = foreground;
    look.bold = bold;
    return look;
}
// Numbers stand at the right.
inline const CellLook kNumberCell = cellLook(Qt::AlignRight | Qt::AlignVCenter);

// Shows `text` in a cell of a grid of makeResultTable(). The cell keeps its item, and nothing
// that stays as it was is drawn again: a new evaluation repaints the figures it changed, not the
// page. True when the text changed.
bool setCell(QTableWidget* table, int row, int column, const QString& text,
             const CellLook& look = {});

// Fills the grids of a page with setCell() and remembers which grids got new texts, which are
// the ones to fit again.
class GridFill {
  public:
    void show(QTableWidget* table, int row, int column, const QString& text,
              const CellLook& look = {});
    // Empties the cells of a row that have items.
    void clearRow(QTableWidget* table, int row);
    bool changed(const QTableWidget* table) const { return changed_.contains(table); }

  private:
    QSet<const QTableWidget*> changed_;
};

}  // namespace nutrition
