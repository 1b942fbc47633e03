/*
 * Serves the editor's food grid as a read-only table model over a working FoodTable that it holds
 * by reference and never copies. setRows replaces the list of table positions that make up the
 * rows, and each cell is then read from the table on demand. A grid row is mapped to a table
 * position through rows_, so the same food may stand at different rows in different selections.
 * Standard foods get a tinted background, and user foods keep the view's default.
 */
#include "foods/ui/FoodGridModel.h"

#include <QBrush>
#include <QColor>

namespace foods {

namespace {

// Background brush for foods where isUserFood() is false.
const QColor kStandardRow(242, 249, 231);

}  // namespace

FoodGridModel::FoodGridModel(const FoodTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

const QStringList& FoodGridModel::captions() {
    // The thirty captions are split once on '|' and kept for the program's lifetime; their count
    // matches kColumnCount, which headerData relies on.
    static const QStringList kCaptions = QString::fromUtf8(
                                             "食物名称|食部|水分|能量|蛋白质|脂肪|碳水化合物|膳食"
                                             "纤维|胆固醇|维生素A|维生素B1|维生素B2|维生素B6|维生"
                                             "素B12|叶酸|烟酸|维生素C|维生素E|钙|磷|钾|钠|镁|铁|"
                                             "锌|硒|铜|锰|碘|维生素D")
                                             .split(QLatin1Char('|'));
    return kCaptions;
}

void FoodGridModel::setRows(QList<int> positions) {
    // A full reset rather than row inserts, since the new selection may share nothing with the old
    // one.
    beginResetModel();
    rows_ = std::move(positions);
    endResetModel();
}

// Guards every lookup: a stale or negative row yields -1, which data() treats as an empty cell.
int FoodGridModel::positionAt(int row) const {
    return row >= 0 && row < rows_.size() ? rows_.at(row) : -1;
}

// Rows outside the selection are ignored, so a caller may pass rowOf()'s -1 unchecked.
void FoodGridModel::refreshRow(int row) {
    if (row >= 0 && row < rows_.size())
        Q_EMIT dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

int FoodGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FoodGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant FoodGridModel::data(const QModelIndex& index, int role) const {
    // Positions are checked against the table too, because rows_ may outlive a shrink of the
    // table.
    const int position = positionAt(index.row());
    if (position < 0 || position >= table_.size())
        return {};
    const Food& food = table_.at(position);
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == kNameColumn)
                return food.name;
            if (index.column() == kShareColumn)
                return food.edibleShare;
            // Nutrient columns start at 2 and nutrient numbers at 1, so column 2 asks for nutrient
            // 1 and the last column, 29, for nutrient 28.
            return food.nutrientText(index.column() - kFirstNutrient + 1);
        case Qt::BackgroundRole:
            if (!food.isUserFood())
                return QBrush(kStandardRow);
            return {};
        case Qt::ForegroundRole:
            return QBrush(Qt::black);
        case Qt::TextAlignmentRole:
            if (index.column() == kNameColumn)
                return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant FoodGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions come from captions(); vertical headers and other roles fall
    // back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return captions().at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace foods
