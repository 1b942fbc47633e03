#pragma once

#include "dishes/Change.h"
#include "dishes/DishRows.h"
#include "store/Table.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace dishes {

// A table of one of the row types of DishRows.h: rows in and out as values, each write as a
// whole row.
template <typename Row>
class TypedTable {
  public:
    store::Table& table() { return table_; }
    const store::Table& table() const { return table_; }

    store::Result<QList<Row>> rows(const store::Filter& filter = store::Filter()) const {
        store::Result<QList<store::Row>> read = table_.rows(filter);
        if (!read)
            return read.status();
        QList<Row> out;
        out.reserve(read->size());
        for (const store::Row& r : *read) out.append(Row::fromRow(r));
        return out;
    }
    store::Result<std::optional<Row>> first(const store::Filter& filter) const {
        store::Result<std::optional<store::Row>> found = table_.findFirst(filter);
        if (!found)
            return found.status();
        if (!*found)
            return std::optional<Row>();
        return std::optional<Row>(Row::fromRow(**found));
    }
    store::Result<std::optional<Row>> row(qint64 rowid) const {
        store::Result<store::Row> found = table_.row(rowid);
        if (!found) {
            if (found.code() == store::ErrorCode::NotFound)
                return std::optional<Row>();
            return found.status();
        }
        return std::optional<Row>(Row::fromRow(*found));
    }
    // Appends the row; the result carries its new rowid.
    store::Result<Row> append(Row row) {
        store::Result<qint64> id = table_.appendByPosition(row.toValues());
        if (!id)
            return id.status();
        row.rowid = *id;
        return row;
    }
    // Writes every field of the row with its rowid.
    store::Status update(const Row& row) {
        const QVariantList values = row.toValues();
        if (positions_.size() != static_cast<size_t>(values.size())) {
            positions_.resize(static_cast<size_t>(values.size()));
            for (size_t i = 0; i < positions_.size(); ++i) positions_[i] = static_cast<int>(i);
        }
        return table_.updateAt(row.rowid, positions_,
                               std::span<const QVariant>(values.constData(), values.size()));
    }
    store::Status remove(qint64 rowid) { return table_.remove(rowid); }
    // Every row of the table replaced by these, rowids included, in one transaction.
    store::Status replace(const QList<Row>& rows) {
        const auto layout = std::make_shared<const store::Layout>(table_.layout());
        QList<store::Row> stored;
        stored.reserve(rows.size());
        for (const Row& r : rows) stored.append(store::Row(layout, r.rowid, r.toValues()));
        return table_.replaceRows(stored);
    }

  private:
    store::Table table_;
    std::vector<int> positions_;
};

// The files of the three tables of a library.
struct TablePaths {
    QString dishes;
    QString ingredients;
    QString texts;
};

// The three tables of a library (the working library in Working/, the second library opened for
// copying, a library being saved or read).
class LibraryTables {
  public:
    // Creates the three tables empty from their layouts, replacing files there, and opens them.
    store::Status create(const TablePaths& paths, store::OpenMode mode);
    // Opens the three tables; each must be of its current layout.
    store::Status open(const TablePaths& paths, store::OpenMode mode);
    void close();
    bool isOpen() const { return dishes.table().isOpen(); }

    // Every row of the three tables in table order (the categories are not theirs).
    store::Result<LibraryRows> read() const;
    // Every row of the three tables replaced, rowids included.
    store::Status replace(const LibraryRows& rows);

    // The dishes of category 0 ... 15 (16: all) in table order, as a dish list shows them.
    QList<DishEntry> dishList(int category) const;
    // The dishes of a category, whole.
    QList<Dish> dishesOf(int category) const;
    // The ingredient rows of a link in table order; the first text row of a link.
    QList<Ingredient> ingredientsOf(const QString& link) const;
    std::optional<DishText> textOf(const QString& link) const;

    TypedTable<Dish> dishes;
    TypedTable<Ingredient> ingredients;
    TypedTable<DishText> texts;
};

}  // namespace dishes
