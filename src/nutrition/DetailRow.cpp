/*
 * Turns stored detail-table rows into DetailRow values for the evaluation. Positions resolves the
 * column index of every field the evaluation reads, once per layout, and convert reads each cell
 * through those indices. A field the layout lacks keeps index -1, which is passed on to row.value
 * unchanged. The list form reuses one Positions for runs of rows that share a layout.
 */
#include "nutrition/DetailRow.h"

#include "store/FieldValue.h"
#include "store/Row.h"

namespace nutrition {

namespace {

// Where the fields of a detail layout sit; -1 for a field the layout lacks.
struct Positions {
    int name = -1;
    int amount = -1;
    std::array<int, kRecordColumns> values{};
    int group = -1;
    int meal = -1;
    int link = -1;

    explicit Positions(const store::Layout& layout) {
        name = layout.indexOf(QStringLiteral("Name"));
        amount = layout.indexOf(QStringLiteral("用量"));
        for (const RecordColumn& c : recordColumns()) {
            // The slot for column k is k - 1, and it is looked up by the column's field name
            // ("y01" ... "Y28").
            values.at(static_cast<size_t>(c.k - 1)) = layout.indexOf(QString::fromLatin1(c.field));
        }
        group = layout.indexOf(QStringLiteral("类别"));
        meal = layout.indexOf(QStringLiteral("餐别"));
        link = layout.indexOf(QStringLiteral("关联"));
    }
};

DetailRow convert(const store::Row& row, const Positions& at) {
    DetailRow d;
    d.name = store::storedText(row.value(at.name));
    // The amount stays nullopt when empty, so an empty amount can be told apart from 0. The
    // nutrient values below do not keep that difference.
    d.amount = store::storedNumber(row.value(at.amount));
    for (size_t i = 0; i < at.values.size(); ++i) {
        // An empty or unreadable nutrient cell becomes 0.0, so layouts without Y28 still give 28
        // values.
        d.values.at(i) = store::storedNumber(row.value(at.values.at(i))).value_or(0.0);
    }
    d.group = store::storedText(row.value(at.group));
    d.meal = store::storedText(row.value(at.meal));
    d.link = store::storedText(row.value(at.link));
    return d;
}

}  // namespace

DetailRow detailRowFromStore(const store::Row& row) {
    return convert(row, Positions(row.layout()));
}

QList<DetailRow> detailRowsFromStore(const QList<store::Row>& rows) {
    QList<DetailRow> out;
    out.reserve(rows.size());
    const store::Layout* layout = nullptr;
    std::optional<Positions> at;
    for (const store::Row& row : rows) {
        // Layouts are compared by address, not by content. The first row always rebuilds
        // Positions, because the cached pointer starts as null and a reference's address never is.
        if (&row.layout() != layout) {
            layout = &row.layout();
            at.emplace(*layout);
        }
        out << convert(row, *at);
    }
    return out;
}

}  // namespace nutrition
