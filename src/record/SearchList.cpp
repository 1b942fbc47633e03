/*
 * Reads each row of the search list into an entry of code, name and three category texts, in table
 * order. A missing file, a failed open or unreadable rows all give an empty list, so a caller
 * cannot tell a missing list from an empty one.
 */
#include "record/SearchList.h"

#include "store/Filter.h"

#include <QFileInfo>

namespace record {

QList<SearchListEntry> readSearchList(const store::Folders& folders) {
    QList<SearchListEntry> list;
    const QString path = folders.searchList();
    if (!QFileInfo::exists(path))
        return list;
    store::Table table;
    if (!table.open(path, store::OpenMode::ReadOnly))
        return list;
    const store::Result<QList<store::Row>> rows = table.rows();
    if (!rows)
        return list;
    for (const store::Row& r : *rows) {
        list.append({r.text(QStringLiteral("BH")), r.text(QStringLiteral("Name")),
                     r.text(QStringLiteral("类别1")), r.text(QStringLiteral("类别2")),
                     r.text(QStringLiteral("类别3"))});
    }
    return list;
}

}  // namespace record
