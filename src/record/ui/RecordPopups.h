#pragma once

class QMenu;
class QWidget;

namespace record {

class RecordEntry;

// The pop-up menus of the two record grids, built for the current rows each time they open:
// items that act on a row are disabled without one, the meal items are hidden in label mode,
// and items of functions the program does not have yet are disabled. Items are found by
// objectName ("N1_..." in the food grid's menu, "N2_..." in the dish grid's).
class RecordPopups {
  public:
    explicit RecordPopups(RecordEntry& entry) : entry_(entry) {}

    // Each menu deletes itself when it closes.
    QMenu* foodMenu(QWidget* parent);
    QMenu* dishMenu(QWidget* parent);

  private:
    RecordEntry& entry_;
};

}  // namespace record
