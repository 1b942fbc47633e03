#pragma once

#include "record/MasterRow.h"

#include <QAbstractTableModel>
#include <QList>

namespace record {

// The dish grid "DBGrid_M": the dishes the workspace shows (Workspaces::dishRows()) in one
// column "菜肴名称", and while a dish is being added one empty row at the end for its name (row
// id 0). Each dish has its meal's colour, the current dish the darker shade (kCurrentRole).
class DishRowsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Role { kCurrentRole = Qt::UserRole + 1, kRowIdRole };

    explicit DishRowsModel(QObject* parent = nullptr);

    void setRows(QList<MasterRow> rows);
    // Shows or hides the empty row of a dish being added.
    void setNewRowShown(bool shown);
    bool newRowShown() const { return newRow_; }

    const QList<MasterRow>& rows() const { return rows_; }
    const MasterRow* rowAt(int row) const;
    qint64 rowIdAt(int row) const;
    // Grid row of a row id; the new row for 0 (when shown); -1 when not shown.
    int rowOf(qint64 rowid) const;
    int newRow() const { return newRow_ ? static_cast<int>(rows_.size()) : -1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QList<MasterRow> rows_;
    bool newRow_ = false;
};

}  // namespace record
