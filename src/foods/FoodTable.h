#pragma once

#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "foods/Food.h"
#include "store/Folders.h"
#include "store/Result.h"
#include "store/Table.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>
#include <unordered_map>

namespace foods {

// The working food table (Temp_/SWCF.dat): the standard foods plus the user's foods, rebuilt at
// every start (see FoodFiles.h for the start-up load, merges and saves). Everything that reads
// foods reads this.
//
// Every food is cached in memory in table order, with a name index in which the first food of a
// name wins. Every write goes through this class, so the cache is always what the table holds.
class FoodTable {
  public:
    // A food name must fit the name column of a diet-record row (28 bytes), not just the 30 of
    // the food record, or the food could never be entered.
    static constexpr int kMaxNameBytes = 28;

    explicit FoodTable(const base::ProgramFolder& folder);
    ~FoodTable();
    FoodTable(const FoodTable&) = delete;
    FoodTable& operator=(const FoodTable&) = delete;

    const store::Folders& folders() const { return folders_; }

    // Restores the standard food data (an archive in memory) into Temp_/ and opens its food table
    // as the working table, closing the one open before. On failure shows "丢失文件！" (the
    // archive has no food table) or "食物库文件打开错误", and the table is closed.
    bool openStandard(const QByteArray& standardArchive, base::Prompter& prompter);
    void close();
    bool isOpen() const { return table_.isOpen(); }
    // The table file; empty while closed.
    QString path() const { return table_.path(); }

    // ---- reading (from the cache) -----------------------------------------------------------
    const QList<Food>& foods() const { return foods_; }
    int size() const { return static_cast<int>(foods_.size()); }
    const Food& at(int position) const { return foods_.at(position); }
    // Position of the first food of exactly this name; -1 when there is none.
    int indexOf(const QString& name) const;
    // The first food of exactly this name; nullptr when there is none.
    const Food* find(const QString& name) const;
    // Every food name in table order (duplicates included).
    QStringList names() const;
    // The GBK bytes of every name, in table order (what the name searches compare).
    const QList<QByteArray>& gbkNames() const { return gbkNames_; }
    // Positions of the foods of one main category (类别1) or sub-category (类别2), table order.
    QList<int> ofMainCategory(const QString& category1) const;
    QList<int> ofSubCategory(const QString& category2) const;

    // ---- writing: the table first, then the cache --------------------------------------------
    // Appends a user food (code "20111" or empty, name of at most 28 bytes); returns its position.
    store::Result<int> add(const Food& food);
    // Replaces the user food at `position` by another user food.
    store::Status update(int position, const Food& food);
    // Deletes the user food at `position`; the foods after it move up.
    store::Status remove(int position);

    // Deletes every user food in one transaction; returns how many went.
    store::Result<int> removeUserFoods();
    // The search mark (Bji): "*" on the foods at `marked`, cleared on every other food, standard
    // foods included (the mark is no food data). One transaction; only changed marks are
    // written. `progress` hears (done, total) as the foods are walked.
    store::Status setSearchMarks(const QList<int>& marked,
                                 const std::function<void(int, int)>& progress = {});
    // Positions of the foods marked "*", table order.
    QList<int> searchMarked() const;

    // Appends foods as they are, in one transaction. Should one fail, the foods before it are
    // kept (committed) and `status` says why the rest were not appended.
    struct Appended {
        int count = 0;
        store::Status status;
    };
    Appended appendAll(QList<Food> foods);
    // The same for foods that are rows of another food table, moved as the engine stores them
    // (see store::Table::attachSource): the rows `rowids` of `source`, the fields `fields` by
    // name (the others null; those in `emptyAsNull` null where empty). `foods` are those rows as
    // this table will hold them, for the cache. Should the engine fail, they go one by one.
    Appended appendFrom(const store::Table& source, const QList<qint64>& rowids,
                        const QStringList& fields, const QStringList& emptyAsNull,
                        QList<Food> foods);

    // Reads the cache again from the table.
    store::Status reload();

  private:
    store::Status checkUserFood(const Food& food) const;
    // Appends foods and their rowids to the cache.
    void cache(QList<Food> foods, const QList<qint64>& rowids);
    void rebuildIndex();

    store::Folders folders_;
    store::Table table_;
    QList<Food> foods_;
    QList<qint64> rowids_;
    QList<QByteArray> gbkNames_;
    // Looked up for every row a recompute computes: a map that keeps each name's hash compares
    // a name only with names of the same hash.
    struct NameHash {
        size_t operator()(const QString& name) const {
            return std::hash<std::u16string_view>()(std::u16string_view(
                reinterpret_cast<const char16_t*>(name.utf16()), size_t(name.size())));
        }
    };
    std::unordered_map<QString, int, NameHash> index_;
};

}  // namespace foods
