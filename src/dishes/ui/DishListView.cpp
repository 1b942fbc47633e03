/*
 * Implements the name model and the grid over it. The model keeps the names as one QStringList
 * that the view reads row by row. setNames replaces the whole list, appendEmptyRow grows it by one
 * blank row, and setData writes a typed name back into its row. The view owns its model and turns
 * the selection model's current-index changes into currentRowChanged.
 */
#include "dishes/ui/DishListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace dishes {

// A full reset rather than row signals, because both the rows and the editable flag of every row
// change at once.
void DishListModel::setNames(QStringList names, bool editable) {
    beginResetModel();
    names_ = std::move(names);
    editable_ = editable;
    endResetModel();
}

// The new row's index is the old count: with 5 names the blank row is row 5. Insert signals keep
// the current row and selection of the rows already there.
void DishListModel::appendEmptyRow() {
    const int row = static_cast<int>(names_.size());
    beginInsertRows(QModelIndex(), row, row);
    names_.append(QString());
    endInsertRows();
}

// A flat table: only the invisible root (an invalid parent) has rows, so views never look for
// children.
int DishListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

int DishListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

// Rows past the list give an empty value instead of reading beyond it.
QVariant DishListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= names_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return names_.at(index.row());
    return {};
}

bool DishListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= names_.size() || role != Qt::EditRole)
        return false;
    names_[index.row()] = value.toString();
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

// Rows are editable only when the last setNames asked for it; appendEmptyRow does not change the
// flag.
Qt::ItemFlags DishListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DishListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("菜肴名称");
    return QAbstractTableModel::headerData(section, orientation, role);
}

DishListView::DishListView(QWidget* parent) : QTableView(parent), model_(new DishListModel(this)) {
    setModel(model_);
    // An invalid current index reports row -1, which is the "none" the signal documents.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) { Q_EMIT currentRowChanged(now.row()); });
}

QString DishListView::text(int row) const {
    return model_->data(model_->index(row, 0)).toString();
}

void DishListView::setCurrentCell(int row, int column) {
    setCurrentIndex(model_->index(row, column));
}

// A row out of range gives an invalid index, so no editor opens.
void DishListView::editRow(int row) {
    const QModelIndex at = model_->index(row, 0);
    if (at.isValid())
        edit(at);
}

}  // namespace dishes
