#include "record/ui/DishRowsModel.h"

#include "record/Meals.h"

#include <QColor>

namespace record {

namespace {

QColor colour(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

DishRowsModel::DishRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void DishRowsModel::setRows(QList<MasterRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    newRow_ = false;
    endResetModel();
}

void DishRowsModel::setNewRowShown(bool shown) {
    if (shown == newRow_)
        return;
    const int at = static_cast<int>(rows_.size());
    if (shown) {
        beginInsertRows(QModelIndex(), at, at);
        newRow_ = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), at, at);
        newRow_ = false;
        endRemoveRows();
    }
}

const MasterRow* DishRowsModel::rowAt(int row) const {
    return row >= 0 && row < rows_.size() ? &rows_.at(row) : nullptr;
}

qint64 DishRowsModel::rowIdAt(int row) const {
    const MasterRow* r = rowAt(row);
    return r ? r->rowid : 0;
}

int DishRowsModel::rowOf(qint64 rowid) const {
    if (rowid == 0)
        return newRow();
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i).rowid == rowid)
            return i;
    }
    return -1;
}

int DishRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + (newRow_ ? 1 : 0);
}

int DishRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant DishRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const MasterRow* row = rowAt(index.row());
    const QString meal = row ? row->meal : QString();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row ? row->dishName : QString();
        case Qt::ForegroundRole:
            return colour(kTextColour);
        case Qt::BackgroundRole:
            return colour(mealColour(meal));
        case kCurrentRole:
            return colour(currentMealColour(meal));
        case kRowIdRole:
            return rowIdAt(index.row());
        default:
            return {};
    }
}

QVariant DishRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return QStringLiteral("菜肴名称");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DishRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace record
