#include "nutrition/ui/SharePageView.h"

#include "nutrition/ui/ResultStyle.h"
#include "nutrition/ui/ShareChartView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>

namespace nutrition {

namespace {

QTableWidgetItem* numberItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

SharePageView::SharePageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Page_Share"));
    title_ = makeTitleBar(this);

    viewTabs_ = new QTabBar(this);
    viewTabs_->setObjectName(QStringLiteral("TabSet_ShareView"));
    viewTabs_->setDrawBase(false);
    viewTabs_->setExpanding(false);
    viewTabs_->addTab(kShareNumericView);
    viewTabs_->addTab(kShareChartView);
    viewTabs_->addTab(kShareDetailView);

    views_ = new QStackedWidget(this);
    QStringList numericHeaders = shareNumericHeaders();
    numericHeaders << QString();  // the mark
    views_->addWidget(makeGroups(numericHeaders, QStringLiteral("ShareGroup%1"), numeric_));
    chart_ = new ShareChartView(views_);
    views_->addWidget(chart_);
    views_->addWidget(makeGroups(shareDetailHeaders(), QStringLiteral("DetailGroup%1"), detail_));
    connect(viewTabs_, &QTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);

    layOutTitledViews(this, title_, viewTabs_, views_, QStringLiteral("Panel_Title"));

    showPage(SharePage{});
}

QWidget* SharePageView::makeGroups(const QStringList& headers, const QString& name,
                                   QList<QTableWidget*>& groups) {
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(8);
    // Centred under the title, as the intake page's blocks are.
    row->addStretch(1);
    for (int g = 0; g < kGroups; ++g) {
        QTableWidget* t = makeResultTable(kGroupRows, headers, host);
        t->setObjectName(name.arg(g));
        row->addWidget(t, 0, Qt::AlignTop);
        groups << t;
    }
    row->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(host);
    return scroll;
}

void SharePageView::showPage(const SharePage& page) {
    page_ = page;
    title_->setText(page.title);
    for (QTableWidget* t : numeric_ + detail_) t->clearContents();
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < page.rows.size() && i < kGroups * kGroupRows; ++i) {
        const ShareRow& r = page.rows.at(i);
        QTableWidget* n = numeric_.at(i / kGroupRows);
        QTableWidget* d = detail_.at(i / kGroupRows);
        const int row = i % kGroupRows;

        n->setItem(row, kName, new QTableWidgetItem(r.name));
        n->setItem(row, kPercent, numberItem(r.percentText()));
        auto* mark = new QTableWidgetItem(markText(r.mark));
        mark->setTextAlignment(Qt::AlignCenter);
        mark->setForeground(toColor(markColour(r.mark)));
        mark->setFont(bold);
        n->setItem(row, kMark, mark);

        d->setItem(row, kDetailName, new QTableWidgetItem(r.detailName));
        d->setItem(row, kIntake, numberItem(r.intake));
        d->setItem(row, kReference, numberItem(r.reference));
        d->setItem(row, kDetailPercent, numberItem(r.percentText()));
    }
    // Widths that do not jump between an empty and a filled page.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000.0")) + 12;
    const int markWidth = fontMetrics().horizontalAdvance(QStringLiteral("↑")) + 16;
    for (QTableWidget* t : numeric_) fitTable(t, {0, numberWidth, markWidth});
    for (QTableWidget* t : detail_) fitTable(t, {0, numberWidth, numberWidth, numberWidth});
    chart_->showBars(page.bars);
}

int SharePageView::currentView() const {
    return viewTabs_->currentIndex();
}

void SharePageView::setCurrentView(int view) {
    viewTabs_->setCurrentIndex(view);
}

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
