#pragma once

#include "base/Prompter.h"
#include "nutrition/IntakePage.h"
#include "nutrition/ui/ResultStyle.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollArea;
class QTableWidget;
class QTableWidgetItem;

namespace nutrition {

// Page 0 of the result book, "全日营养素摄入量": the title bar and six column blocks
// ("IntakeBlock0" ... "IntakeBlock5") of five nutrients each, with their intake, reference and
// (from the second block on) UL. Name cells carry their hints as tool tips; a red "*" beside a
// name opens its note. The blocks stand side by side when the page is wide enough, else in two
// or three rows.
class IntakePageView : public QWidget {
    Q_OBJECT
  public:
    // Columns of a block.
    enum Column { kName = 0, kNote = 1, kIntake = 2, kReference = 3, kUpperLevel = 4 };

    explicit IntakePageView(base::Prompter& prompter, QWidget* parent = nullptr);

    void showPage(const IntakePage& page);
    const IntakePage& page() const { return page_; }

    QLabel* titleBar() const { return title_; }
    // "参考：女 65～ 轻体力" at the right of the title line.
    QLabel* referenceNote() const { return referenceNote_; }
    QTableWidget* block(int j) const { return blocks_.at(j); }
    // The cell of a column of record column k's row; nullptr for the UL of the first block.
    QTableWidgetItem* cell(int k, Column column) const;
    // How many blocks stand side by side now.
    int blocksPerRow() const { return perRow_; }

    // What the "*" of record column k opens; nothing when it has no note.
    void openNote(int k);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places the blocks for the width the page has; with new natural widths the blocks are
    // sized again even when the arrangement stays.
    void arrange(bool widthsChanged = false);
    int naturalWidth(int block) const;

    base::Prompter& prompter_;
    IntakePage page_;
    QLabel* title_ = nullptr;
    QLabel* referenceNote_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* host_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QList<QTableWidget*> blocks_;
    QList<ColumnWidths> widths_;  // each block's natural column widths
    int perRow_ = 0;
};

}  // namespace nutrition
