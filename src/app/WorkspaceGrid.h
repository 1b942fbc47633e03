#pragma once

#include <QTableView>

namespace app {

// A grid of the workspace area (the dish grid and the food grid).
//
// An item view draws itself whole whenever it gains or loses the focus, and the cell editor
// takes the focus and gives it back with every value typed: on a long day that meant drawing
// every visible cell twice per amount. The cells of these grids look the same with and without
// the focus - their delegate draws the cursor from the current index - so only the frame and
// the current row are drawn again.
class WorkspaceGrid : public QTableView {
    Q_OBJECT
  public:
    using QTableView::QTableView;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void showFocusChange();
};

}  // namespace app
