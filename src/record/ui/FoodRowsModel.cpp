/*
 * Gives the food grid's 30 columns from the DetailRow list RecordRowsModel holds. Name and amount
 * come straight from the row. Grid columns 2 to 29 map through recordColumnAt to the record's
 * values, which base::numberText formats. The setters for titles, dish mode and warnings compare
 * with the stored value and emit only the change signal that covers what they alter, so the views
 * repaint only when needed. setReadOnly emits nothing and takes effect through flags.
 */
#include "record/ui/FoodRowsModel.h"

#include <QColor>

#include "base/Numbers.h"
#include "record/Meals.h"

namespace record {

namespace {

// Titles of the nutrient columns, in grid order (energy's title follows the energy unit).
const QStringList& nutrientTitles() {
    // Entry i is the title of grid column i + 2. headerData uses the entries from index 1 on,
    // because energy's title comes from energyTitle_, which follows the settings' unit.
    static const QStringList kTitles = {
        QStringLiteral("能量(Kcal)"),    QStringLiteral("蛋白质(g)"),
        QStringLiteral("脂肪(g)"),       QStringLiteral("碳水化合物(g)"),
        QStringLiteral("膳食纤维(g)"),   QStringLiteral("胆固醇(mg)"),
        QStringLiteral("维生素A(μgRE)"), QStringLiteral("硫胺素(mg)"),
        QStringLiteral("核黄素(mg)"),    QStringLiteral("维生素B6(mg)"),
        QStringLiteral("维生素B12(μg)"), QStringLiteral("叶酸(μg)"),
        QStringLiteral("烟酸(mg)"),      QStringLiteral("维生素C(mg)"),
        QStringLiteral("维生素E(mg)"),   QStringLiteral("钙(mg)"),
        QStringLiteral("磷(mg)"),        QStringLiteral("钾(mg)"),
        QStringLiteral("钠(mg)"),        QStringLiteral("镁(mg)"),
        QStringLiteral("铁(mg)"),        QStringLiteral("锌(mg)"),
        QStringLiteral("硒(μg)"),        QStringLiteral("铜(mg)"),
        QStringLiteral("锰(mg)"),        QStringLiteral("碘(μg)"),
        QStringLiteral("维生素D(μg)"),   QStringLiteral("水分(g)")};
    return kTitles;
}

}  // namespace

FoodRowsModel::FoodRowsModel(QObject* parent)
    : RecordRowsModel(parent),
      nameTitle_(QStringLiteral("菜肴配料")),
      amountTitle_(QStringLiteral("用量(g)")),
      energyTitle_(nutrientTitles().first()) {}

int FoodRowsModel::recordColumnAt(int column) {
    // Example: grid column 2 gives record column 2 and column 28 gives 28, while the last column,
    // 29, gives 1, so water shows last. Name, amount and columns out of range give 0.
    if (column < 2 || column >= kColumnCount)
        return 0;
    // Energy (y02) first ... vitamin D (Y28), then water (y01).
    return column == kColumnCount - 1 ? 1 : column;
}

bool FoodRowsModel::updateRow(const DetailRow& row) {
    // The empty entry row (id 0) and a row not on the grid give false; afterRowEdit then falls
    // back to a full reload.
    const int at = rowOf(row.rowid);
    if (row.rowid == 0 || at < 0)
        return false;
    rows_[at] = row;
    // Only that row's cells are announced, because the number and order of rows stay as they were.
    Q_EMIT dataChanged(index(at, 0), index(at, kColumnCount - 1));
    return true;
}

void FoodRowsModel::setTitles(const QString& nameTitle, const QString& amountTitle,
                              const QString& energyTitle) {
    // Unchanged titles emit nothing; showTitles runs after every row edit, and a header signal
    // would repaint the headers each time.
    if (nameTitle == nameTitle_ && amountTitle == amountTitle_ && energyTitle == energyTitle_)
        return;
    nameTitle_ = nameTitle;
    amountTitle_ = amountTitle;
    energyTitle_ = energyTitle;
    // Only the name, amount and energy titles can change; the titles of the other nutrient columns
    // are fixed.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 2);
}

void FoodRowsModel::setDishMode(bool dishMode) {
    if (dishMode == dishMode_)
        return;
    dishMode_ = dishMode;
    // Dish mode changes the background and current-row colour of every cell, so every row is
    // announced. An empty model has no valid range, so nothing is emitted.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

void FoodRowsModel::setReadOnly(bool readOnly) {
    // No signal is emitted: views check flags when an editor would open, so the change holds from
    // the next edit on.
    readOnly_ = readOnly;
}

int FoodRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

void FoodRowsModel::setWarnings(QHash<qint64, QString> reasons) {
    // The same warnings again emit nothing, so a reload that finds no change repaints nothing.
    if (reasons == warnings_)
        return;
    warnings_ = std::move(reasons);
    // Only the foreground and tooltip roles are announced, and only over the name and amount
    // columns, the cells that turn red.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kAmountColumn),
                           {Qt::ForegroundRole, Qt::ToolTipRole});
}

QVariant FoodRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const DetailRow* row = rowAt(index.row());
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            // A grid row with no DetailRow, such as the empty entry row, shows empty text in every
            // column.
            if (!row)
                return QString();
            if (column == kNameColumn)
                return row->name;
            // An unset amount shows as an empty cell, not as 0.
            if (column == kAmountColumn)
                return row->amount ? base::numberText(*row->amount) : QString();
            // For example, grid column 29 reads record value 1 (water); a value the row lacks
            // shows as an empty cell.
            const std::optional<double> v = row->value(recordColumnAt(column));
            return v ? base::numberText(*v) : QString();
        }
        case Qt::TextAlignmentRole:
            return column == kNameColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                         : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            // Red applies only to the name and amount of a row with a warning; all other text
            // takes the grid's text colour.
            if (row && column <= kAmountColumn && warnings_.contains(row->rowid))
                return QColor(Qt::red);
            return gridColour(kTextColour);
        case Qt::ToolTipRole:
            // A row without a warning gets an empty string, which shows no tooltip.
            return row ? warnings_.value(row->rowid) : QString();
        case Qt::BackgroundRole:
            // In dish mode, and for a grid row with no DetailRow, the background is the plain grid
            // colour; in the ingredient list it is the row's meal colour.
            return gridColour(dishMode_ || !row ? kGridColour : mealColour(row->meal));
        case kCurrentRole: {
            const QString meal = row ? row->meal : QString();
            // The delegate paints the current row with this colour. Dish mode takes its own shade
            // of the meal, and a grid row with no DetailRow passes an empty meal.
            return gridColour(dishMode_ ? currentDishModeColour(meal) : currentMealColour(meal));
        }
        case kRowIdRole:
            return rowIdAt(index.row());
        default:
            return {};
    }
}

QVariant FoodRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == kNameColumn)
        return nameTitle_;
    if (section == kAmountColumn)
        return amountTitle_;
    if (section == 2)
        return energyTitle_;
    // Sections 3 to 29 take the fixed titles by position; a section past the last column gets an
    // empty value.
    if (section > 2 && section < kColumnCount)
        return nutrientTitles().at(section - 2);
    return {};
}

Qt::ItemFlags FoodRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only name and amount can be edited, and none while read-only. A grid row with no DetailRow,
    // such as the entry row, counts like any other row.
    if (index.isValid() && !readOnly_ &&
        (index.column() == kNameColumn || index.column() == kAmountColumn)) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

}  // namespace record
