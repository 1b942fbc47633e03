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

store::Result<qint64> fillIngredientRow(store::Table& ingredients, qint64 currentRow,
                                        const SearchListEntry& entry, int dishCategory,
                                        const QString& dishLink) {
    const store::Values values = {
        {QStringLiteral("BH"), entry.code},
        {QStringLiteral("原料名称"), entry.name},
        {QStringLiteral("类别3"), entry.group},
        {QStringLiteral("类别"), QString::number(dishCategory)},
        {QStringLiteral("关联"), dishLink},
    };
    const store::Result<qint64> rows =
        ingredients.count(store::Filter{{QStringLiteral("关联"), dishLink}});
    if (!rows)
        return rows.status();
    if (*rows == 0 || currentRow <= 0)
        return ingredients.append(values);
    if (store::Status s = ingredients.update(currentRow, values); !s)
        return s;
    return currentRow;
}

}  // namespace record
