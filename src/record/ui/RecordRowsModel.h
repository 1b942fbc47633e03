#pragma once

#include "record/Meals.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

namespace record {

// A colour of the record (Meals.h) as the grids paint it.
inline QColor gridColour(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

// What the two grids of the record share: the rows a workspace shows, by row id, and where the
// grid offers it one empty row at the end that the table does not hold yet (row id 0) - a dish
// being named, a food being typed. The record's operations do the editing; a model only shows.
template <typename Row>
class RecordRowsModel : public QAbstractTableModel {
  public:
    // kCurrentRole: the colour a row takes as the current row; kRowIdRole: its row id.
    enum Role { kCurrentRole = Qt::UserRole + 1, kRowIdRole };

    using QAbstractTableModel::QAbstractTableModel;

    const QList<Row>& rows() const { return rows_; }
    // The row at a grid row; nullptr for the empty row and outside.
    const Row* rowAt(int row) const {
        return row >= 0 && row < rows_.size() ? &rows_.at(row) : nullptr;
    }
    // Row id at a grid row; 0 for the empty row (and outside).
    qint64 rowIdAt(int row) const {
        const Row* r = rowAt(row);
        return r ? r->rowid : 0;
    }
    // Grid row of a row id; the empty row for 0 (when shown); -1 when not shown.
    int rowOf(qint64 rowid) const {
        if (rowid == 0)
            return emptyRow();
        for (int i = 0; i < rows_.size(); ++i) {
            if (rows_.at(i).rowid == rowid)
                return i;
        }
        return -1;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + (emptyShown_ ? 1 : 0);
    }

  protected:
    // Grid row of the empty row; -1 when it is not shown.
    int emptyRow() const { return emptyShown_ ? static_cast<int>(rows_.size()) : -1; }
    bool emptyRowShown() const { return emptyShown_; }

    void resetRows(QList<Row> rows, bool emptyRow) {
        beginResetModel();
        rows_ = std::move(rows);
        emptyShown_ = emptyRow;
        endResetModel();
    }
    void showEmptyRow(bool shown) {
        if (shown == emptyShown_)
            return;
        const int at = static_cast<int>(rows_.size());
        if (shown) {
            beginInsertRows(QModelIndex(), at, at);
            emptyShown_ = true;
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), at, at);
            emptyShown_ = false;
            endRemoveRows();
        }
    }

    QList<Row> rows_;

  private:
    bool emptyShown_ = false;
};

}  // namespace record
