/*
 * Shows the dish grid's one name column from the rows RecordRowsModel holds, colours each row by
 * its meal and gives each row's id through kRowIdRole. A grid row for which rowAt gives no row
 * shows an empty name and takes the colours mealColour and currentMealColour give for an empty
 * meal.
 */
#include "record/ui/DishRowsModel.h"

namespace record {

DishRowsModel::DishRowsModel(QObject* parent) : RecordRowsModel(parent) {}

int DishRowsModel::columnCount(const QModelIndex& parent) const {
    // A flat table: a child index has no columns, so views never look for rows below a row.
    return parent.isValid() ? 0 : 1;
}

QVariant DishRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // A row with no MasterRow yields null here, and every role below copes with that.
    const MasterRow* row = rowAt(index.row());
    const QString meal = row ? row->meal : QString();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row ? row->dishName : QString();
        case Qt::ForegroundRole:
            return gridColour(kTextColour);
        case Qt::BackgroundRole:
            return gridColour(mealColour(meal));
        case kCurrentRole:
            return gridColour(currentMealColour(meal));
        case kRowIdRole:
            return rowIdAt(index.row());
        default:
            return {};
    }
}

QVariant DishRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the single horizontal title is replaced; every other header request goes to Qt's
    // default.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return QStringLiteral("菜肴名称");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DishRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Every valid cell can be edited, the empty new-dish row included; when typing opens an editor
    // is left to the grid's edit triggers.
    if (index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace record
