#pragma once

#include "nutrition/MealEnergyPage.h"

#include <QList>
#include <QWidget>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace nutrition {

class EnergyHeader;

// Page 2 of the result book, "三餐能量比": the title bar, the day's energy and one block per meal
// ("MealBlock0" ... "MealBlock3": breakfast, lunch, dinner, snack) with the meal's energy, its
// share of the day and the recommended share.
class MealEnergyPageView : public QWidget {
    Q_OBJECT
  public:
    // Rows of a block; the value stands in column 1, the caption row spans both columns.
    enum Row { kCaptionRow = 0, kEnergyRow = 1, kShareRow = 2, kRecommendedRow = 3 };

    explicit MealEnergyPageView(QWidget* parent = nullptr);

    void showPage(const MealEnergyPage& page);
    const MealEnergyPage& page() const { return page_; }

    QLabel* titleBar() const { return title_; }
    EnergyHeader* header() const { return header_; }
    QTableWidget* block(int meal) const { return blocks_.at(meal); }
    // The caption cell of a row (the block's caption for kCaptionRow) and its value cell.
    QTableWidgetItem* captionCell(int meal, Row row) const;
    QTableWidgetItem* valueCell(int meal, Row row) const;

  private:
    MealEnergyPage page_;
    QLabel* title_ = nullptr;
    EnergyHeader* header_ = nullptr;
    QList<QTableWidget*> blocks_;
    bool fitted_ = false;  // the grids were fitted once
};

}  // namespace nutrition
