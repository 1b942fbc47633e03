#pragma once

#include "record/DetailRow.h"
#include "record/ui/RecordRowsModel.h"

#include <QHash>
#include <QList>
#include <QString>

namespace record {

// The food grid "DBGrid1": the food rows the workspace shows (Workspaces::foodRows()) and, where
// foods may be entered, one empty row at the end that the table does not hold yet (row id 0):
// typing a name there puts a new food into the record. Columns: the name ("菜肴配料" in dish mode,
// "食物名称" in the ingredient list), the amount "用量(g)" and the 28 nutrients, energy first and
// water last. Only name and amount are editable; the record's operations do the editing, the
// model only shows.
//
// Row colours: every text is black; in the ingredient list each row has its meal's colour and
// the current row a darker shade of it; in dish mode the rows keep the grid colour and the
// current row is shaded by its meal. Qt::BackgroundRole gives a row's colour, kCurrentRole the
// colour it takes as the current row.
class FoodRowsModel : public RecordRowsModel<DetailRow> {
    Q_OBJECT
  public:
    static constexpr int kNameColumn = 0;
    static constexpr int kAmountColumn = 1;
    static constexpr int kColumnCount = 30;

    explicit FoodRowsModel(QObject* parent = nullptr);

    // The record column (1 ... 28) shown in grid column 2 ... 29; 0 for name and amount.
    static int recordColumnAt(int column);

    // Replaces the rows. `entryRow`: show the empty row for a new food at the end.
    void setRows(QList<DetailRow> rows, bool entryRow) { resetRows(std::move(rows), entryRow); }
    // Shows a row again after an edit that left the rows in place; false when it is not shown.
    bool updateRow(const DetailRow& row);
    // Column titles that follow the workspace's settings and the working mode.
    void setTitles(const QString& nameTitle, const QString& amountTitle,
                   const QString& energyTitle);
    void setDishMode(bool dishMode);
    // The summary: nothing is editable.
    void setReadOnly(bool readOnly);

    // Rows whose amount is implausible, by row id, with the reason: their name and amount are
    // red and every cell of the row tells the reason in its tooltip.
    void setWarnings(QHash<qint64, QString> reasons);
    QString warningOf(qint64 rowid) const { return warnings_.value(rowid); }

    // Grid row of the empty entry row; -1 when it is not shown.
    int entryRow() const { return emptyRow(); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QHash<qint64, QString> warnings_;
    bool dishMode_ = true;
    bool readOnly_ = false;
    QString nameTitle_;
    QString amountTitle_;
    QString energyTitle_;
};

}  // namespace record
