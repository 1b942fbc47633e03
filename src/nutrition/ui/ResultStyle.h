#pragma once

#include "nutrition/ResultPages.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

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

// A read-only grid of `rows` rows with the given column headers, without scroll bars, which
// fitTable() sizes to its contents.
QTableWidget* makeResultTable(int rows, const QStringList& headers, QWidget* parent);
// Sizes a grid of makeResultTable() to show every row and column whole; columns are at least
// as wide as given (by column index; missing entries: no minimum).
void fitTable(QTableWidget* table, const QList<int>& minimumWidths = {});

}  // namespace nutrition
