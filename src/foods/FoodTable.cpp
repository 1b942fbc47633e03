#include "foods/FoodTable.h"

#include "archive/Archive.h"
#include "base/Gbk.h"
#include "foods/FoodColumns.h"
#include "foods/Messages.h"
#include "store/Layouts.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"

#include <QFileInfo>

namespace foods {

namespace {

const FoodColumns& tableColumns() {
    static const FoodColumns kColumns(store::layouts::foodTable());
    return kColumns;
}

store::Status badPosition(int position) {
    return store::Status::failure(store::ErrorCode::NotFound, messages::noFoodAt(position));
}

store::Values recordValues(const Food& food) {
    store::Values values;
    const QStringList& names = Food::recordFieldNames();
    values.reserve(names.size());
    for (int i = 0; i < Food::kFieldCount; ++i) values.append({names.at(i), food.value(i)});
    return values;
}

}  // namespace

FoodTable::FoodTable(const base::ProgramFolder& folder) : folders_(folder) {}

FoodTable::~FoodTable() = default;

void FoodTable::close() {
    table_.close();
    foods_.clear();
    rowids_.clear();
    gbkNames_.clear();
    index_.clear();
}

bool FoodTable::openStandard(const QByteArray& standardArchive, base::Prompter& prompter) {
    close();
    const auto fail = [&](const QString& text) {
        close();
        prompter.tell(base::Prompter::Icon::Error, QString(), text);
        return false;
    };
    // A table left from an earlier run must not stand in for one the archive lacks.
    if (!store::deleteTable(folders_.foodTableWorking()))
        return fail(messages::kFoodTableNotOpened);
    // The archive's own error box would only say that some archive is bad; the user is told
    // which data it was.
    base::NonInteractivePrompter quiet;
    if (!archive::restore(standardArchive, folders_.path(base::names::kTemp), quiet))
        return fail(messages::kFoodTableNotOpened);
    const QString path = folders_.foodTableWorking();
    if (!QFileInfo(path).isFile())
        return fail(messages::kFileLost);
    if (!table_.open(path, store::OpenMode::Scratch) ||
        table_.layout().fields() != store::layouts::foodTable().fields()) {
        return fail(messages::kFoodTableNotOpened);
    }
    if (!reload())
        return fail(messages::kFoodTableNotOpened);
    return true;
}

store::Status FoodTable::reload() {
    foods_.clear();
    rowids_.clear();
    gbkNames_.clear();
    index_.clear();
    store::Result<QList<store::Row>> rows = table_.rows();
    if (!rows)
        return rows.status();
    QList<Food> read;
    read.reserve(rows->size());
    QList<qint64> rowids;
    rowids.reserve(rows->size());
    for (const store::Row& row : *rows) {
        read.append(tableColumns().read(row));
        rowids.append(row.rowid());
    }
    cache(read, rowids);
    return store::Status();
}

void FoodTable::cache(const QList<Food>& foods, const QList<qint64>& rowids) {
    foods_.reserve(size() + foods.size());
    rowids_.reserve(size() + foods.size());
    gbkNames_.reserve(size() + foods.size());
    // Names never hold a NUL, and no GBK character has a zero byte: one conversion for all of
    // them is much cheaper than one each.
    QString joined;
    for (const Food& f : foods) joined += f.name + QChar(0);
    QList<QByteArray> encoded = base::toGbkLossy(joined).split('\0');
    encoded.removeLast();
    if (encoded.size() != foods.size()) {
        encoded.clear();
        for (const Food& f : foods) encoded.append(base::toGbkLossy(f.name));
    }
    for (qsizetype i = 0; i < foods.size(); ++i) {
        const int position = size();
        const Food& food = foods.at(i);
        foods_.append(food);
        rowids_.append(rowids.at(i));
        gbkNames_.append(encoded.at(i));
        index_.insert(food.name, index_.value(food.name, position));
    }
}

void FoodTable::rebuildIndex() {
    index_.clear();
    for (int i = size() - 1; i >= 0; --i) index_.insert(foods_.at(i).name, i);
}

const Food* FoodTable::find(const QString& name) const {
    const int at = indexOf(name);
    return at < 0 ? nullptr : &foods_.at(at);
}

QStringList FoodTable::names() const {
    QStringList list;
    list.reserve(size());
    for (const Food& f : foods_) list.append(f.name);
    return list;
}

QList<int> FoodTable::ofMainCategory(const QString& category1) const {
    QList<int> found;
    for (int i = 0; i < size(); ++i) {
        if (foods_.at(i).category1 == category1)
            found.append(i);
    }
    return found;
}

QList<int> FoodTable::ofSubCategory(const QString& category2) const {
    QList<int> found;
    for (int i = 0; i < size(); ++i) {
        if (foods_.at(i).category2 == category2)
            found.append(i);
    }
    return found;
}

store::Status FoodTable::checkUserFood(const Food& food) const {
    if (!food.isUserFood()) {
        return store::Status::failure(store::ErrorCode::InvalidValue,
                                      messages::standardFoodFixed(food.name));
    }
    if (food.name.isEmpty()) {
        return store::Status::failure(store::ErrorCode::InvalidValue, messages::kFoodNameMissing);
    }
    const qsizetype bytes = base::gbkLength(food.name);
    if (bytes < 0 || bytes > kMaxNameBytes) {
        return store::Status::failure(store::ErrorCode::InvalidValue,
                                      messages::foodNameTooLong(food.name, kMaxNameBytes));
    }
    return store::Status();
}

store::Result<int> FoodTable::add(const Food& food) {
    if (store::Status s = checkUserFood(food); !s)
        return s;
    store::Result<qint64> rowid = table_.appendByPosition(tableColumns().values(food));
    if (!rowid)
        return rowid.status();
    cache({food}, {*rowid});
    return size() - 1;
}

store::Status FoodTable::update(int position, const Food& food) {
    if (position < 0 || position >= size())
        return badPosition(position);
    if (store::Status s = checkUserFood(foods_.at(position)); !s)
        return s;
    if (store::Status s = checkUserFood(food); !s)
        return s;
    if (store::Status s = table_.update(rowids_.at(position), recordValues(food)); !s)
        return s;
    const bool renamed = foods_.at(position).name != food.name;
    foods_[position] = food;
    gbkNames_[position] = base::toGbkLossy(food.name);
    if (renamed)
        rebuildIndex();
    return store::Status();
}

store::Status FoodTable::remove(int position) {
    if (position < 0 || position >= size())
        return badPosition(position);
    if (store::Status s = checkUserFood(foods_.at(position)); !s)
        return s;
    if (store::Status s = table_.remove(rowids_.at(position)); !s)
        return s;
    foods_.removeAt(position);
    rowids_.removeAt(position);
    gbkNames_.removeAt(position);
    rebuildIndex();
    return store::Status();
}

FoodTable::Appended FoodTable::appendAll(const QList<Food>& foods) {
    Appended result;
    store::Transaction tx(table_);
    if (!tx.status()) {
        result.status = tx.status();
        return result;
    }
    QList<qint64> rowids;
    rowids.reserve(foods.size());
    for (const Food& food : foods) {
        store::Result<qint64> rowid = table_.appendByPosition(tableColumns().values(food));
        if (!rowid) {
            result.status = rowid.status();
            break;
        }
        rowids.append(*rowid);
    }
    result.count = static_cast<int>(rowids.size());
    cache(foods.mid(0, rowids.size()), rowids);
    if (store::Status s = tx.commit(); !s) {
        // Nothing was written after all: the cache goes back to what the table holds.
        (void)reload();
        result.count = 0;
        result.status = s;
    }
    return result;
}

}  // namespace foods
