/*
 * Builds the share page from a title bar, a tab bar and a stack of three views, and fills them
 * from a SharePage. The tab bar drives the stack, so tab order and stack order match: numeric
 * grids, chart, detail grids, the View values 0 to 2. showPage keeps a copy of the page, writes
 * its rows into the 24 grid slots and passes its bars to the chart. numericCell and detailCell
 * find cells again through that copy. The constructor shows an empty page once, so the grids get
 * their widths before any data comes.
 */
#include "nutrition/ui/SharePageView.h"

#include "nutrition/ui/ResultStyle.h"
#include "nutrition/ui/ShareChartView.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>

namespace nutrition {

namespace {

// "数据不全" stands quieter than the marks it replaces.
const QColor kIncompleteColour(112, 112, 112);

}  // namespace

SharePageView::SharePageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Page_Share"));
    title_ = makeTitleBar(this);
    viewTabs_ = makeViewTabs(this, QStringLiteral("TabSet_ShareView"),
                             {kShareNumericView, kShareChartView, kShareDetailView});

    views_ = new QStackedWidget(this);
    QStringList numericHeaders = shareNumericHeaders();
    numericHeaders << QString();  // the mark
    const QMargins margins(4, 4, 4, 4);
    // Each makeTableRow call builds kGroups grids of kGroupRows rows side by side and leaves their
    // pointers in numeric_ or detail_. showPage and the cell lookups index those lists by group.
    views_->addWidget(scrolled(makeTableRow(kGroups, kGroupRows, numericHeaders,
                                            QStringLiteral("ShareGroup%1"), margins, 8, numeric_)));
    chart_ = new ShareChartView(views_);
    views_->addWidget(chart_);
    views_->addWidget(scrolled(makeTableRow(kGroups, kGroupRows, shareDetailHeaders(),
                                            QStringLiteral("DetailGroup%1"), margins, 8, detail_)));
    connect(viewTabs_, &QTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);

    layOutTitledViews(this, title_, viewTabs_, views_, QStringLiteral("Panel_Title"));

    showPage(SharePage{});
}

void SharePageView::showPage(const SharePage& page) {
    page_ = page;
    title_->setText(page.title);
    GridFill fill;
    // Walks all 24 slots, not only the page's rows. Slot i is row i % 8 of group i / 8, so i = 19
    // lands in group 2, row 3. Slots past the end of page.rows are cleared, so a shorter page
    // leaves no old values behind.
    for (int i = 0; i < kGroups * kGroupRows; ++i) {
        QTableWidget* n = numeric_.at(i / kGroupRows);
        QTableWidget* d = detail_.at(i / kGroupRows);
        const int row = i % kGroupRows;
        if (i >= page.rows.size()) {
            fill.clearRow(n, row);
            fill.clearRow(d, row);
            continue;
        }
        const ShareRow& r = page.rows.at(i);
        // A share of foods that lack values says how many have them.
        CellLook number = kNumberCell;
        number.toolTip = r.coverageHint;
        // An incomplete share shows its mark in the grey colour instead of the colour of its mark.
        CellLook mark =
            cellLook(Qt::AlignCenter,
                     r.incomplete ? kIncompleteColour : toColor(markColour(r.mark)), !r.incomplete);
        mark.toolTip = r.coverageHint;
        fill.show(n, row, kName, r.name);
        fill.show(n, row, kPercent, r.percentText(), number);
        fill.show(n, row, kMark, r.markCellText(), mark);
        fill.show(d, row, kDetailName, r.detailName);
        fill.show(d, row, kIntake, r.intake, number);
        // The reference cell takes the plain number look, without the coverage hint that the
        // intake and share cells carry.
        fill.show(d, row, kReference, r.reference, kNumberCell);
        fill.show(d, row, kDetailPercent, r.percentText(), number);
    }
    // Widths that do not jump between an empty and a filled page.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000.0")) + 12;
    const int markWidth = fontMetrics().horizontalAdvance(QStringLiteral("↑")) + 16;
    // A grid is refitted only when the fill changed one of its cells, or on the first call, which
    // is the constructor's empty page.
    for (QTableWidget* t : numeric_) {
        if (fill.changed(t) || !fitted_)
            fitTable(t, {0, numberWidth, markWidth});
    }
    for (QTableWidget* t : detail_) {
        if (fill.changed(t) || !fitted_)
            fitTable(t, {0, numberWidth, numberWidth, numberWidth});
    }
    fitted_ = true;
    chart_->showBars(page.bars);
}

int SharePageView::currentView() const {
    return viewTabs_->currentIndex();
}

void SharePageView::setCurrentView(int view) {
    viewTabs_->setCurrentIndex(view);
}

// Linear search over the shown rows. The index found maps to a grid and row the same way showPage
// placed it, and it is -1 when no row has that k.
int SharePageView::indexOf(int k) const {
    for (int i = 0; i < page_.rows.size(); ++i) {
        if (page_.rows.at(i).k == k)
            return i;
    }
    return -1;
}

QTableWidgetItem* SharePageView::numericCell(int k, NumericColumn column) const {
    const int i = indexOf(k);
    return i < 0 ? nullptr : numeric_.at(i / kGroupRows)->item(i % kGroupRows, column);
}

QTableWidgetItem* SharePageView::detailCell(int k, DetailColumn column) const {
    const int i = indexOf(k);
    return i < 0 ? nullptr : detail_.at(i / kGroupRows)->item(i % kGroupRows, column);
}

}  // namespace nutrition
