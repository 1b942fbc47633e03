#pragma once

#include "foods/FoodTable.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace foods {

// The grid of the food database editor: one row per food of the current selection (a category,
// the search marks, or every food), read straight from the working table's cache. Columns:
// 食物名称, 食部, then Y29 ... Y56 with value flags as their symbols. Standard foods are tinted.
class FoodGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kNameColumn = 0;
    static constexpr int kShareColumn = 1;    // check box 1, Options yys1
    static constexpr int kFirstNutrient = 2;  // nutrient k is column k + 1
    static constexpr int kColumnCount = 30;

    explicit FoodGridModel(const FoodTable& table, QObject* parent = nullptr);

    // The captions of the columns.
    static const QStringList& captions();

    // The foods shown: positions in the working table.
    void setRows(QList<int> positions);
    const QList<int>& rows() const { return rows_; }
    // Table position of a grid row; -1 when out of range.
    int positionAt(int row) const;
    // Grid row of a table position; -1 when it is not shown.
    int rowOf(int position) const { return static_cast<int>(rows_.indexOf(position)); }
    // The row's cells were rewritten.
    void refreshRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const FoodTable& table_;
    QList<int> rows_;
};

}  // namespace foods
