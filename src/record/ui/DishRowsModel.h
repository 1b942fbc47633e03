#pragma once

#include "record/MasterRow.h"
#include "record/ui/RecordRowsModel.h"

#include <QList>

namespace record {

// The dish grid "DBGrid_M": the dishes the workspace shows (Workspaces::dishRows()) in one
// column "菜肴名称", and while a dish is being added one empty row at the end for its name (row
// id 0). Each dish has its meal's colour, the current dish the darker shade (kCurrentRole).
class DishRowsModel : public RecordRowsModel<MasterRow> {
    Q_OBJECT
  public:
    explicit DishRowsModel(QObject* parent = nullptr);

    void setRows(QList<MasterRow> rows) { resetRows(std::move(rows), false); }
    // Shows or hides the empty row of a dish being added (row id 0).
    void setNewRowShown(bool shown) { showEmptyRow(shown); }
    bool newRowShown() const { return emptyRowShown(); }
    int newRow() const { return emptyRow(); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

}  // namespace record
