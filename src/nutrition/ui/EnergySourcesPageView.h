#pragma once

#include "base/Prompter.h"
#include "nutrition/EnergySourcesPage.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace nutrition {

class EnergyHeader;

// Page 3 of the result book, "三大营养素供能比": the title bar, the day's energy and one row each
// for protein, fat and carbohydrate ("Grid_EnergySources") with the total, its share of the
// energy and the recommended share. A red "*" beside the carbohydrate caption, shown when its
// share is the rest of 100 %, opens the note on that method.
class EnergySourcesPageView : public QWidget {
    Q_OBJECT
  public:
    enum Column {
        kCaption = 0,
        kNote = 1,
        kTotalCaption = 2,
        kTotal = 3,
        kShareCaption = 4,
        kShare = 5,
        kRecommendedCaption = 6,
        kRecommended = 7,
    };

    explicit EnergySourcesPageView(base::Prompter& prompter, QWidget* parent = nullptr);

    void showPage(const EnergySourcesPage& page);
    const EnergySourcesPage& page() const { return page_; }

    QLabel* titleBar() const { return title_; }
    EnergyHeader* header() const { return header_; }
    QTableWidget* grid() const { return grid_; }
    // Row 0 protein, 1 fat, 2 carbohydrate.
    QTableWidgetItem* cell(int row, Column column) const;

    // What the carbohydrate's "*" opens; nothing while it has none.
    void openNote();

  private:
    base::Prompter& prompter_;
    EnergySourcesPage page_;
    QLabel* title_ = nullptr;
    EnergyHeader* header_ = nullptr;
    QTableWidget* grid_ = nullptr;
    bool fitted_ = false;  // the grid was fitted once
};

}  // namespace nutrition
