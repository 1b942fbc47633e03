/*
 * Keeps the names of the most recently picked foods in memory and mirrors them in a store::Table
 * file. load replaces the list from the table's SWName column. touch moves a name to the front of
 * the list in memory only, so nothing reaches the file until save runs. save empties the table and
 * writes the list back in one transaction, and order uses each name's place in the list to sort a
 * caller's names.
 */
#include "foods/RecentFoods.h"

#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace foods {

namespace {

// Column names of the table; save writes each name to SWName and an empty text to 分类3.
const QString kNameField = QStringLiteral("SWName");
const QString kGroupField = QStringLiteral("分类3");

}  // namespace

RecentFoods::RecentFoods(const store::Folders& folders) : path_(folders.recentFoods()) {}

RecentFoods::RecentFoods(QString path) : path_(std::move(path)) {}

store::Status RecentFoods::load() {
    // A missing file is not an error: it gives an empty list.
    if (!QFileInfo::exists(path_)) {
        names_.clear();
        return {};
    }
    store::Table table;
    if (store::Status s = table.open(path_, store::OpenMode::ReadOnly); !s)
        return s;
    const store::Result<QList<store::Row>> rows = table.rows();
    if (!rows)
        return rows.status();
    // The names are collected apart from names_ and assigned only at the end, so every early
    // return above leaves names_ as it was.
    QStringList names;
    for (const store::Row& row : *rows) {
        const QString name = row.text(kNameField);
        // Older files may hold a name twice; the first (most recent) place counts.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    names_ = names;
    return {};
}

void RecentFoods::touch(const QString& name) {
    if (name.isEmpty())
        return;
    // removeAll followed by prepend keeps each name once: touching "b" in [a, b, c] gives [b, a,
    // c].
    names_.removeAll(name);
    names_.prepend(name);
}

store::Status RecentFoods::save() const {
    store::Table table;
    store::Status opened;
    // An existing file is opened for writing; for a missing one, its folder is made and a new
    // table is created with the recentFoods layout.
    if (QFileInfo::exists(path_)) {
        opened = table.open(path_);
    } else {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        opened = table.create(path_, store::layouts::recentFoods());
    }
    if (!opened)
        return opened;
    // Emptying and appending run inside this transaction; an early return below leaves it
    // uncommitted.
    store::Transaction tx(table);
    if (!tx.status().ok())
        return tx.status();
    if (store::Status s = table.empty(); !s)
        return s;
    // Only the first kMaxStored names (101) are written; the list in memory may be longer.
    const qsizetype count = std::min<qsizetype>(names_.size(), kMaxStored);
    for (qsizetype i = 0; i < count; ++i) {
        const store::Result<qint64> r =
            table.append({{kNameField, names_.at(i)}, {kGroupField, QString(QLatin1String(""))}});
        if (!r)
            return r.status();
    }
    return tx.commit();
}

// Example: with names_ = [b, a] and names = [x, a, b, a], positions 1 (a) and 2 (b) are recent,
// the second a at 3 joins the others with x at 0, and sorting by rank gives [2, 1, 0, 3].
QList<int> RecentFoods::order(const QStringList& names) const {
    QHash<QString, int> rank;  // name -> place in the recent list
    for (int i = 0; i < names_.size(); ++i) rank.insert(names_.at(i), i);

    QList<int> recent;  // positions of the first occurrences of recent names
    QList<int> others;
    QHash<QString, bool> seen;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (rank.contains(name) && !seen.contains(name)) {
            seen.insert(name, true);
            recent << i;
        } else {
            others << i;
        }
    }
    // The recent names are distinct, and so are their ranks, so the order is fully decided even
    // though std::sort is not stable.
    std::sort(recent.begin(), recent.end(),
              [&](int a, int b) { return rank.value(names.at(a)) < rank.value(names.at(b)); });
    return recent + others;
}

}  // namespace foods
