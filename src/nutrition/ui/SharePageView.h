#pragma once

#include "nutrition/SharePage.h"

#include <QList>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QTableWidgetItem;

namespace nutrition {

class ShareChartView;

// Page 1 of the result book, "营养素摄入量占推荐值%": the title bar and three views of the shares
// of the reference ("TabSet_ShareView": "数值", "图示", "详细"). The numeric view lists name,
// share and mark ("↑" light red, "↓" light blue) of the 24 nutrients, the detail view name with
// unit, intake, reference and share; both in three groups of eight ("ShareGroup0" ...,
// "DetailGroup0" ...) side by side. The chart view is a ShareChartView.
class SharePageView : public QWidget {
    Q_OBJECT
  public:
    enum View { kNumericView = 0, kChartView = 1, kDetailView = 2 };
    enum NumericColumn { kName = 0, kPercent = 1, kMark = 2 };
    enum DetailColumn { kDetailName = 0, kIntake = 1, kReference = 2, kDetailPercent = 3 };
    static constexpr int kGroups = 3;
    static constexpr int kGroupRows = 8;

    explicit SharePageView(QWidget* parent = nullptr);

    void showPage(const SharePage& page);
    const SharePage& page() const { return page_; }

    QLabel* titleBar() const { return title_; }
    QTabBar* viewTabs() const { return viewTabs_; }
    int currentView() const;
    void setCurrentView(int view);

    QTableWidget* numericGroup(int g) const { return numeric_.at(g); }
    QTableWidget* detailGroup(int g) const { return detail_.at(g); }
    ShareChartView* chart() const { return chart_; }
    // The cells of record column k; nullptr for a nutrient the page does not judge.
    QTableWidgetItem* numericCell(int k, NumericColumn column) const;
    QTableWidgetItem* detailCell(int k, DetailColumn column) const;

  private:
    int indexOf(int k) const;

    SharePage page_;
    QLabel* title_ = nullptr;
    QTabBar* viewTabs_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QList<QTableWidget*> numeric_;
    QList<QTableWidget*> detail_;
    ShareChartView* chart_ = nullptr;
    bool fitted_ = false;  // the grids were fitted once
};

}  // namespace nutrition
