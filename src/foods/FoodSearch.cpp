#include "foods/FoodSearch.h"

#include "base/Gbk.h"
#include "base/Pinyin.h"
#include "foods/Messages.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <cstring>

namespace foods {

namespace {

// Foods whose GBK name contains the byte string.
QList<int> containing(const FoodTable& table, const QByteArray& part) {
    QList<int> found;
    const QList<QByteArray>& names = table.gbkNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).contains(part))
            found.append(i);
    }
    return found;
}

quint16 pairKey(const char* p) {
    return quint16((quint16(quint8(p[0])) << 8) | quint8(p[1]));
}

// Foods whose GBK name contains any of the byte strings. Initials like "M?" match hundreds of
// names: rather than looking for each in every name, every place of a name is looked up among
// the strings that start with the same two bytes.
QList<int> containingAny(const FoodTable& table, const QList<QByteArray>& parts) {
    if (parts.size() == 1)
        return containing(table, parts.first());
    QHash<quint16, QList<QByteArray>> byStart;
    QList<QByteArray> single;  // one-byte strings have no pair to look up
    for (const QByteArray& part : parts) {
        if (part.size() < 2)
            single.append(part);
        else
            byStart[pairKey(part.constData())].append(part);
    }
    QList<int> found;
    const QList<QByteArray>& names = table.gbkNames();
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray& name = names.at(i);
        bool hit = false;
        for (const QByteArray& part : single) {
            if (name.contains(part)) {
                hit = true;
                break;
            }
        }
        for (qsizetype at = 0; !hit && at + 1 < name.size(); ++at) {
            const auto bucket = byStart.constFind(pairKey(name.constData() + at));
            if (bucket == byStart.constEnd())
                continue;
            const qsizetype left = name.size() - at;
            for (const QByteArray& part : *bucket) {
                if (part.size() <= left && std::memcmp(name.constData() + at, part.constData(),
                                                       size_t(part.size())) == 0) {
                    hit = true;
                    break;
                }
            }
        }
        if (hit)
            found.append(i);
    }
    return found;
}

// The search list as writeSearchList last left it empty: the file's path, size, time and
// SQLite header then. The engine counts every write in that header (its file change counter),
// so a file that still looks the same holds the same empty list, and emptying it again can be
// left out. Record entry empties the list after every amount; opening the table each time to
// find it empty cost more than all else an amount does.
struct EmptiedList {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QByteArray header;
};

QMutex gEmptiedMutex;
EmptiedList gEmptied;

constexpr qint64 kHeaderBytes = 100;

EmptiedList lookOf(const QString& path) {
    EmptiedList look;
    const QFileInfo info(path);
    if (!info.isFile())
        return look;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return look;
    look.header = file.read(kHeaderBytes);
    if (look.header.size() != kHeaderBytes)
        return look;
    look.path = path;
    look.size = info.size();
    look.modified = info.fileTime(QFileDevice::FileModificationTime);
    return look;
}

bool sameLook(const EmptiedList& a, const EmptiedList& b) {
    return !a.path.isEmpty() && a.path == b.path && a.size == b.size && a.modified == b.modified &&
           a.header == b.header;
}

}  // namespace

QList<int> findByFragment(const FoodTable& table, const QString& fragment) {
    const std::optional<QByteArray> bytes = base::encodeGbk(fragment);
    if (!bytes || bytes->isEmpty())
        return {};
    return containing(table, *bytes);
}

QList<int> findByTypedName(const FoodTable& table, const QString& typed) {
    QList<QByteArray> matched;
    QSet<QByteArray> seen;
    for (const QByteArray& name : table.gbkNames()) {
        if (!name.isEmpty() && base::matchesInitials(typed, name) && !seen.contains(name)) {
            seen.insert(name);
            matched.append(name);
        }
    }
    if (matched.isEmpty())
        return findByFragment(table, typed);
    return containingAny(table, matched);
}

namespace {

store::Status fillSearchList(const FoodTable& table, const QString& path,
                             const QList<int>& positions) {
    store::Table list;
    if (store::Status s = openEmptiedSearchList(path, list); !s)
        return s;

    store::Transaction tx(list);
    for (int position : positions) {
        const Food& food = table.at(position);
        const auto text = [](const QString& t) { return t.isNull() ? QVariant() : QVariant(t); };
        store::Result<qint64> appended = list.append({
            {QStringLiteral("BH"), text(food.code)},
            {QStringLiteral("Name"), text(food.name)},
            {QStringLiteral("类别1"), text(food.category1)},
            {QStringLiteral("类别2"), text(food.category2)},
            {QStringLiteral("类别3"), text(food.group)},
        });
        if (!appended)
            return appended.status();  // rolled back: the list stays empty
    }
    return tx.commit();
}

}  // namespace

store::Status openEmptiedSearchList(const QString& path, store::Table& list) {
    if (QFileInfo::exists(path)) {
        if (store::Status s = list.open(path, store::OpenMode::Scratch); !s)
            return s;
        if (list.layout().fields() != store::layouts::searchList().fields()) {
            return store::Status::failure(store::ErrorCode::WrongLayout, messages::kNotASearchList);
        }
    } else {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (store::Status s =
                list.create(path, store::layouts::searchList(), store::OpenMode::Scratch);
            !s) {
            return s;
        }
    }
    return list.empty();
}

store::Status writeSearchList(const FoodTable& table, const QList<int>& positions) {
    const QString path = table.folders().searchList();
    const QMutexLocker lock(&gEmptiedMutex);
    if (positions.isEmpty() && sameLook(gEmptied, lookOf(path)))
        return store::Status();
    gEmptied = EmptiedList();
    store::Status written = fillSearchList(table, path, positions);
    if (written && positions.isEmpty())
        gEmptied = lookOf(path);
    return written;
}

QList<int> searchByFragment(const FoodTable& table, const QString& fragment) {
    const QList<int> found = findByFragment(table, fragment);
    return writeSearchList(table, found) ? found : QList<int>();
}

QList<int> searchByTypedName(const FoodTable& table, const QString& typed) {
    const QList<int> found = findByTypedName(table, typed);
    return writeSearchList(table, found) ? found : QList<int>();
}

}  // namespace foods
