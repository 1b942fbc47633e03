#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

namespace dishes {

// The names of a dish list as a one-column model. The names are kept as one list, so filling a
// list of 2,000 dishes costs a copy of their names, not a cell object each; the view asks only for
// the rows it shows.
class DishListModel : public QAbstractTableModel {
  public:
    explicit DishListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `names`; the rows take typed names when `editable`.
    void setNames(QStringList names, bool editable);
    // Adds an empty row at the end, where a new dish's name is typed.
    void appendEmptyRow();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QStringList names_;
    bool editable_ = false;
};

// The dish list of the library editor: a one-column grid over a DishListModel, with the row
// vocabulary the editor and its tests speak (current row, a row's text, editing a row).
class DishListView : public QTableView {
    Q_OBJECT
  public:
    explicit DishListView(QWidget* parent = nullptr);

    DishListModel* names() const { return model_; }
    int rowCount() const { return model_->rowCount(); }
    int currentRow() const { return currentIndex().row(); }
    // The name shown in `row`, as typed when its editor has closed.
    QString text(int row) const;
    void setCurrentCell(int row, int column);
    // Opens the cell editor on `row`.
    void editRow(int row);

  Q_SIGNALS:
    // The current row changed (-1: none), as QTableWidget's currentCellChanged tells it.
    void currentRowChanged(int row);

  private:
    DishListModel* model_;
};

}  // namespace dishes
