#pragma once

#include "nutrition/FoodGroupPage.h"

#include <QList>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QTableWidgetItem;

namespace nutrition {

class FoodGroupChartView;

// Page 5 of the result book, "宝塔摄入量及评价": the title bar and two views of the amounts eaten
// per pagoda group ("TabSet_GroupView"): the chart "图示" (shown first) and the numeric view
// "数值", which lists each group's amount per person beside the pagoda's range, in two tables
// of five groups ("GroupTable0", "GroupTable1") side by side.
class FoodGroupPageView : public QWidget {
    Q_OBJECT
  public:
    enum View { kChartView = 0, kNumericView = 1 };
    enum Column { kName = 0, kAmount = 1, kRange = 2 };
    static constexpr int kTables = 2;
    static constexpr int kTableRows = 5;

    explicit FoodGroupPageView(QWidget* parent = nullptr);

    void showPage(const FoodGroupPage& page);
    const FoodGroupPage& page() const { return page_; }

    QLabel* titleBar() const { return title_; }
    QTabBar* viewTabs() const { return viewTabs_; }
    int currentView() const;
    void setCurrentView(int view);

    FoodGroupChartView* chart() const { return chart_; }
    QTableWidget* table(int t) const { return tables_.at(t); }
    // The cell of display group g (0 ... 9).
    QTableWidgetItem* cell(int group, Column column) const;

  private:
    FoodGroupPage page_;
    QLabel* title_ = nullptr;
    QTabBar* viewTabs_ = nullptr;
    QStackedWidget* views_ = nullptr;
    FoodGroupChartView* chart_ = nullptr;
    QList<QTableWidget*> tables_;
    bool fitted_ = false;  // the grids were fitted once
};

}  // namespace nutrition
