/*
 * Keeps the working food table and an in-memory cache of it in step. openStandard restores the
 * standard archive and opens its table, then reload scans every row into the cache through
 * cache(). The cache is four lists indexed by position, foods_, rowids_ and gbkNames_ in table
 * order, plus index_ from name to position. Every write goes to the table first and touches the
 * cache only after it succeeds; writes of many rows run in one transaction and change the cache
 * after the commit. Anything that removes rows or renames a food must rebuild index_, since
 * positions and names shift.
 */
#include "foods/FoodTable.h"

#include "archive/Archive.h"
#include "base/Gbk.h"
#include "foods/FoodColumns.h"
#include "foods/Messages.h"
#include "store/Layouts.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"

#include <QFileInfo>

#include <numeric>
#include <vector>

namespace foods {

namespace {

// Built once from the standard food layout; appends use it to turn a Food into values by column
// position, while reload reads through a FoodColumns of the opened table's own layout.
const FoodColumns& tableColumns() {
    static const FoodColumns kColumns(store::layouts::foodTable());
    return kColumns;
}

store::Status badPosition(int position) {
    return store::Status::failure(store::ErrorCode::NotFound, messages::noFoodAt(position));
}

// Pairs each record field name with its value, so table_.update matches columns by name rather
// than by position.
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
    // Closing first means a failed open leaves nothing of the previous table or its cache behind;
    // fail() closes once more for the steps after this.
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
    // The quiet prompter keeps the archive's own error box from showing, so only
    // kFoodTableNotOpened reaches the user.
    if (!archive::restore(standardArchive, folders_.path(base::names::kTemp), quiet))
        return fail(messages::kFoodTableNotOpened);
    const QString path = folders_.foodTableWorking();
    if (!QFileInfo(path).isFile())
        return fail(messages::kFileLost);
    // The field list must equal the standard layout's exactly, since other code reads and writes
    // this table's columns by that layout.
    if (!table_.open(path, store::OpenMode::Scratch) ||
        table_.layout().fields() != store::layouts::foodTable().fields()) {
        return fail(messages::kFoodTableNotOpened);
    }
    if (!reload())
        return fail(messages::kFoodTableNotOpened);
    return true;
}

// The cache is emptied before the scan, so a failed scan leaves the cache empty while the table
// stays open. A failed count only skips the reservation.
store::Status FoodTable::reload() {
    foods_.clear();
    rowids_.clear();
    gbkNames_.clear();
    index_.clear();
    const store::Layout& layout = table_.layout();
    // Every field position in order, so the scan reads whole rows: a layout of 5 fields gives {0,
    // 1, 2, 3, 4}.
    std::vector<int> every(static_cast<size_t>(layout.fieldCount()));
    std::iota(every.begin(), every.end(), 0);
    const FoodColumns columns(layout);
    QList<Food> read;
    QList<qint64> rowids;
    if (const store::Result<qint64> count = table_.count(store::Filter()); count) {
        read.reserve(*count);
        rowids.reserve(*count);
    }
    const store::Status s = table_.scan({}, every, [&](const store::ScanRow& row) {
        read.append(columns.read(row));
        rowids.append(row.rowid());
        return true;
    });
    if (!s)
        return s;
    cache(std::move(read), rowids);
    return store::Status();
}

// Each food's position is size() just before it is appended: with 10 cached foods, two new ones
// get positions 10 and 11. try_emplace keeps an earlier position for a repeated name.
void FoodTable::cache(QList<Food> foods, const QList<qint64>& rowids) {
    foods_.reserve(size() + foods.size());
    rowids_.reserve(size() + foods.size());
    gbkNames_.reserve(size() + foods.size());
    index_.reserve(size() + foods.size());
    // Names never hold a NUL, and no GBK character has a zero byte: one conversion for all of
    // them is much cheaper than one each.
    QString joined;
    for (const Food& f : foods) joined += f.name + QChar(0);
    // "A" and "B" join to "A\0B\0", which splits into "A", "B" and a trailing empty piece that
    // removeLast drops. With no foods, the single empty piece is dropped too.
    QList<QByteArray> encoded = base::toGbkLossy(joined).split('\0');
    encoded.removeLast();
    // If the pieces do not match the foods one to one, each name is converted on its own, so
    // gbkNames_ always gets one entry per food.
    if (encoded.size() != foods.size()) {
        encoded.clear();
        for (const Food& f : foods) encoded.append(base::toGbkLossy(f.name));
    }
    for (qsizetype i = 0; i < foods.size(); ++i) {
        const int position = size();
        foods_.append(std::move(foods[i]));
        rowids_.append(rowids.at(i));
        gbkNames_.append(encoded.at(i));
        const QString& name = foods_.last().name;
        index_.try_emplace(name, position);
    }
}

// Refilling in table order with try_emplace keeps the first food of each name.
void FoodTable::rebuildIndex() {
    index_.clear();
    for (int i = 0; i < size(); ++i) index_.try_emplace(foods_.at(i).name, i);
}

int FoodTable::indexOf(const QString& name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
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

// A negative GBK length is refused the same way as one over kMaxNameBytes. For example, 15 Chinese
// characters take 30 bytes, more than 28.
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
    // The row is written first; the cache grows only when the append returns a rowid.
    store::Result<qint64> rowid = table_.appendByPosition(tableColumns().values(food));
    if (!rowid)
        return rowid.status();
    cache({food}, {*rowid});
    return size() - 1;
}

store::Status FoodTable::update(int position, const Food& food) {
    if (position < 0 || position >= size())
        return badPosition(position);
    // Both the food in place and its replacement must be user foods, so a standard food can
    // neither be overwritten nor replaced by one.
    if (store::Status s = checkUserFood(foods_.at(position)); !s)
        return s;
    if (store::Status s = checkUserFood(food); !s)
        return s;
    if (store::Status s = table_.update(rowids_.at(position), recordValues(food)); !s)
        return s;
    // When the name is unchanged, position and name in index_ are still right, so the index is
    // rebuilt only for a rename.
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
    // Every food after the removed one moves up a position, so the whole index is rebuilt.
    rebuildIndex();
    return store::Status();
}

store::Result<int> FoodTable::removeUserFoods() {
    store::Transaction tx(table_);
    if (!tx.status())
        return tx.status();
    // Positions of standard foods in table order; after the commit they become the whole cache.
    QList<int> kept;
    for (int i = 0; i < size(); ++i) {
        if (!foods_.at(i).isUserFood()) {
            kept.append(i);
            continue;
        }
        if (store::Status s = table_.remove(rowids_.at(i)); !s)
            return s;  // the transaction rolls back; the cache was not touched
    }
    if (store::Status s = tx.commit(); !s)
        return s;
    const int removed = size() - static_cast<int>(kept.size());
    QList<Food> foods;
    QList<qint64> rowids;
    QList<QByteArray> gbk;
    for (int i : kept) {
        // Moving from foods_ is safe here, because foods_ is replaced right after the loop.
        foods.append(std::move(foods_[i]));
        rowids.append(rowids_.at(i));
        gbk.append(gbkNames_.at(i));
    }
    foods_ = std::move(foods);
    rowids_ = std::move(rowids);
    gbkNames_ = std::move(gbk);
    rebuildIndex();
    return removed;
}

store::Status FoodTable::setSearchMarks(const QList<int>& marked,
                                        const std::function<void(int, int)>& progress) {
    static const QString kMark = QStringLiteral("*");
    const int markField = table_.layout().indexOf(QStringLiteral("Bji"));
    if (markField < 0)
        return store::Status::failure(store::ErrorCode::InvalidValue,
                                      messages::kFoodTableNotOpened);
    // One flag per food. Positions out of range are ignored, and a repeated position only sets its
    // flag again.
    std::vector<char> wanted(static_cast<size_t>(size()), 0);
    for (int p : marked) {
        if (p >= 0 && p < size())
            wanted[static_cast<size_t>(p)] = 1;
    }
    store::Transaction tx(table_);
    if (!tx.status())
        return tx.status();
    const int positions[] = {markField};
    QList<int> changed;
    for (int i = 0; i < size(); ++i) {
        const bool mark = wanted[static_cast<size_t>(i)] != 0;
        // Only a mark that differs is written; clearing writes a null value.
        if ((foods_.at(i).searchMark == kMark) != mark) {
            const QVariant value[] = {mark ? QVariant(kMark) : QVariant()};
            if (store::Status s = table_.updateAt(rowids_.at(i), positions, value); !s)
                return s;
            changed.append(i);
        }
        // Progress is reported at every 256th food and at the last one: for 600 foods that is 1,
        // 257, 513 and 600.
        if (progress && (i % 256 == 0 || i + 1 == size()))
            progress(i + 1, size());
    }
    if (store::Status s = tx.commit(); !s)
        return s;
    // Cached marks change only after the commit, so a failed commit leaves them matching the
    // table.
    for (int i : changed) foods_[i].searchMark = wanted[static_cast<size_t>(i)] ? kMark : QString();
    return store::Status();
}

QList<int> FoodTable::searchMarked() const {
    QList<int> found;
    for (int i = 0; i < size(); ++i) {
        if (foods_.at(i).searchMark == QLatin1String("*"))
            found.append(i);
    }
    return found;
}

FoodTable::Appended FoodTable::appendAll(QList<Food> foods) {
    Appended result;
    store::Transaction tx(table_);
    if (!tx.status()) {
        result.status = tx.status();
        return result;
    }
    QList<qint64> rowids;
    rowids.reserve(foods.size());
    // The loop stops at the first failing append, and the foods are cut to the number appended, so
    // foods and rowids pair up for cache().
    for (const Food& food : std::as_const(foods)) {
        store::Result<qint64> rowid = table_.appendByPosition(tableColumns().values(food));
        if (!rowid) {
            result.status = rowid.status();
            break;
        }
        rowids.append(*rowid);
    }
    result.count = static_cast<int>(rowids.size());
    foods.resize(rowids.size());
    cache(std::move(foods), rowids);
    // The cache was already extended before the commit; reload drops those foods again if the
    // commit fails.
    if (store::Status s = tx.commit(); !s) {
        // Nothing was written after all: the cache goes back to what the table holds.
        (void)reload();
        result.count = 0;
        result.status = s;
    }
    return result;
}

FoodTable::Appended FoodTable::appendFrom(const store::Table& source, const QList<qint64>& rowids,
                                          const QStringList& fields, const QStringList& emptyAsNull,
                                          QList<Food> foods) {
    // With no foods, or a count that does not match the rowids, the row-by-row path is taken.
    if (foods.isEmpty() || foods.size() != rowids.size())
        return appendAll(std::move(foods));
    // New rows take the rowids after the last one, in order.
    const qint64 last = rowids_.isEmpty() ? 0 : rowids_.last();
    bool moved = false;
    if (table_.attachSource(source)) {
        store::Transaction tx(table_);
        moved = tx.status() && table_.appendFromSource(fields, rowids, emptyAsNull) && tx.commit();
    }
    // The source is detached whether or not attachSource succeeded.
    table_.detachSource();
    if (!moved)
        return appendAll(std::move(foods));
    const int count = static_cast<int>(foods.size());
    QList<qint64> added(count);
    // The new rowids are assumed to follow the last cached one. With last 120 and 3 foods they are
    // 121, 122 and 123, and the check below asks that 123 exists and 124 does not.
    std::iota(added.begin(), added.end(), last + 1);
    const store::Result<bool> lastThere = table_.contains(added.last(), store::Filter());
    const store::Result<bool> nextThere = table_.contains(added.last() + 1, store::Filter());
    // The cache is extended only when that check passes; otherwise it is read again from the
    // table.
    if (lastThere && *lastThere && nextThere && !*nextThere)
        cache(std::move(foods), added);
    else
        (void)reload();
    return {count, store::Status()};
}

}  // namespace foods
