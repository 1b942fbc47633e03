#pragma once

#include "store/Filter.h"
#include "store/Layout.h"
#include "store/Result.h"
#include "store/Row.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace store {

class Table;

// One row during a scan: the fields asked for, by their place in the request (0 is the first).
// Valid only inside the visitor.
class ScanRow {
  public:
    qint64 rowid() const;
    bool isNull(int i) const;
    // A numeric field's value; nullopt for null.
    std::optional<double> number(int i) const;
    // A text field's value; empty for null.
    QString text(int i) const;
    // Whether text(i) is empty, without making the text.
    bool isEmpty(int i) const;
    // Whether the value is stored as a number (which number() reads as it is).
    bool holdsNumber(int i) const;
    // The value as Row holds it.
    QVariant value(int i) const;

  private:
    friend class Table;
    ScanRow(sqlite3_stmt* stmt, const Layout& layout, std::span<const int> positions)
        : stmt_(stmt), layout_(layout), positions_(positions), cells_(positions.size()) {}
    // Takes the current row's values: after each step, before the visitor sees the row.
    void load();

    sqlite3_stmt* stmt_;
    const Layout& layout_;
    std::span<const int> positions_;
    std::vector<sqlite3_value*> cells_;  // the row's values, by place in the request
};

enum class OpenMode {
    Normal,    // a table that must survive a crash: rollback journal on disk
    Scratch,   // Working/ and Temp_/ tables, deleted at exit anyway: no syncs, journal in memory
    ReadOnly,  // reading only; the mode for files that come from outside
};

// A handle to one table file: one SQLite database holding exactly one table of a known layout.
// Rows are addressed by rowid; table order is rowid order. After close the table is exactly one
// file (never WAL), so documents can carry it as it is.
//
// Every open checks the file: an SQLite file of this program whose schema is exactly one table
// as this program creates it (see TableSchema.h). Connections run with the engine's defensive
// mode and untrusted schema, and never wait for locks.
//
// A handle is moved, not copied. Opening or creating closes the file it pointed at before.
class Table {
  public:
    Table();
    ~Table();
    Table(Table&& other) noexcept;
    Table& operator=(Table&& other) noexcept;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Creates a new, empty table file from the layout, replacing any file at `path`, and opens it.
    Status create(const QString& path, const Layout& layout, OpenMode mode = OpenMode::Normal);
    // Opens an existing table file; the layout is read back from the file.
    Status open(const QString& path, OpenMode mode = OpenMode::Normal);
    void close();

    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    OpenMode mode() const { return mode_; }
    // The layout of the open table; an empty layout when closed.
    const Layout& layout() const;
    bool hasField(const QString& name) const { return layout().hasField(name); }

    // ---- reading ---------------------------------------------------------------------------
    // Every row, in table order.
    Result<QList<Row>> rows() const;
    // The rows matching the filter, in table order.
    Result<QList<Row>> rows(const Filter& filter) const;
    Result<qint64> count() const;
    Result<qint64> count(const Filter& filter) const;
    // The first row, in table order, where field = value; nullopt when there is none.
    Result<std::optional<Row>> findFirst(const QString& field, const QVariant& value) const;
    // The first row matching the filter.
    Result<std::optional<Row>> findFirst(const Filter& filter) const;
    // One row by rowid (NotFound when there is none).
    Result<Row> row(qint64 rowid) const;
    // Whether row `rowid` exists and matches exactly the given filter: the same answer as
    // looking for it in rows(filter), without reading the others.
    Result<bool> contains(qint64 rowid, const Filter& filter) const;
    // The rowid of the first row after `rowid`, in table order, that matches exactly the given
    // filter; nullopt when there is none.
    Result<std::optional<qint64>> nextRowid(qint64 rowid, const Filter& filter) const;
    // Visits the rows matching exactly the given filter in table order, reading only the fields
    // at the given positions of the layout (values in that order); the visitor returns false to
    // stop. For bulk passes over many rows, which need neither every field nor Row objects.
    Status scan(const Filter& filter, std::span<const int> positions,
                const std::function<bool(const ScanRow& row)>& visit) const;
    // Visits every row with every field (values in field order) as long as each value is as this
    // program stores it (see holdsStoredValuesOnly): true when every row was visited, false at
    // the first row with another value (it is not visited). Reading a file from outside and
    // checking it in one pass.
    Result<bool> scanStored(const std::function<bool(const ScanRow& row)>& visit) const;

    // ---- writing ---------------------------------------------------------------------------
    // Appends a row; fields not named are null. Returns the new rowid.
    Result<qint64> append(const Values& values);
    // Appends a row from values in field order; missing trailing values are null.
    Result<qint64> appendByPosition(const QVariantList& values);
    // Changes the named fields of a row.
    Status update(qint64 rowid, const Values& values);
    // Changes the fields at the given positions of the layout; values in the same order. Bulk
    // changes of the same fields in many rows (recompute-all) use it to skip the name lookups.
    Status updateAt(qint64 rowid, std::span<const int> positions, std::span<const QVariant> values);
    // The same for numeric fields only, without a conversion of each value.
    Status updateAt(qint64 rowid, std::span<const int> positions, std::span<const double> values);
    Status remove(qint64 rowid);
    // Puts a row under the given rowid, which no row of the table has: a removed row back in
    // its place in table order. Values in field order, as appendByPosition() takes them.
    Status insertAt(qint64 rowid, const QVariantList& values);
    // Removes all rows, keeps the layout.
    Status empty();
    // Puts back rows read from this table before (rowids included) in place of every row it
    // holds now, in one transaction: undoes a committed write (see TransactionGroup).
    Status replaceRows(const QList<Row>& rows);

    // ---- the table as a whole ----------------------------------------------------------------
    // A copy of the table file in memory, to be put back exactly as it was, rowids included.
    class Snapshot {
      public:
        Snapshot() = default;
        ~Snapshot();
        Snapshot(Snapshot&& other) noexcept;
        Snapshot& operator=(Snapshot&& other) noexcept;
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

      private:
        friend class Table;
        sqlite3* db_ = nullptr;
    };
    // Fails (Busy) while this handle has written in a transaction not yet committed.
    Result<Snapshot> snapshot() const;
    // Makes the table what it was when the snapshot was taken, in one transaction.
    Status restore(const Snapshot& snapshot);

    // Whether every value is what this program stores in its field: null, a finite number in a
    // float field, an integer in range in an integer or word field, text that fits a text field,
    // bytes in a byte field. False also when the rows cannot be read. Rows of such a table can
    // move between tables as the engine keeps them (appendFromSource); those of any other table
    // must be appended value by value, which converts or refuses them.
    bool holdsStoredValuesOnly() const;

    // ---- rows moved between table files inside the engine ----------------------------------
    // Bulk copies (documents, workspaces) would otherwise turn every value into a QVariant and
    // back. attachSource() lets this handle's connection read the table open in `source` until
    // detachSource(); appendFromSource() then moves its rows as they are stored. A source opened
    // ReadOnly (a file from outside) is taken only when it holdsStoredValuesOnly(), otherwise
    // InvalidValue. Not within a transaction of this handle; one source at a time.
    Status attachSource(const Table& source);
    void detachSource();
    // Appends the rows of the attached source in its table order, or the rows `rowids` in that
    // order. The fields named in `fields` take the source's field of the same name, which must be
    // defined alike (WrongLayout otherwise), those among them in `emptyAsNull` null for an empty
    // text; the other fields are null.
    Status appendFromSource(const QStringList& fields);
    Status appendFromSource(const QStringList& fields, std::span<const qint64> rowids,
                            const QStringList& emptyAsNull = {});

  private:
    friend class Transaction;

    struct Bound {
        QString sql;  // WHERE clause, or empty
        QVariantList args;
    };

    Status configure();
    Status openFile(const QString& path, OpenMode mode, bool create);
    Status failure(int rc, const QString& what) const;
    Status notOpen() const;
    Status checkWritable() const;
    Result<sqlite3_stmt*> prepare(const QString& sql) const;
    Status execute(const QString& sql);
    Result<Filter> resolve(const Filter& filter) const;
    static Bound where(const Filter& resolved);
    Result<std::optional<qint64>> rowidWhere(qint64 rowid, const QString& relation,
                                             const Filter& filter) const;
    Result<QList<Row>> select(const Filter& resolved, int limit) const;
    Result<qint64> insert(const QVariantList& byPosition);
    Result<sqlite3_stmt*> insertAtStatement();
    Status insertWithRowid(sqlite3_stmt* stmt, qint64 rowid, const QVariantList& values);
    // Binds the values of a row (in field order, missing trailing ones null) to the parameters
    // from `first` on, converted and checked as storedValue() does.
    Status bindRow(sqlite3_stmt* stmt, int first, const QVariantList& byPosition) const;
    Status appendFromSource(const QStringList& fields, const std::span<const qint64>* rowids,
                            const QStringList& emptyAsNull);
    bool readsStoredValuesOnly() const;
    bool readsStoredEncoding() const;
    Result<sqlite3_stmt*> updateStatement(std::span<const int> positions);
    Status stepUpdate(sqlite3_stmt* stmt, int valueCount, qint64 rowid);
    void setLayout(Layout layout);

    sqlite3* db_ = nullptr;
    QString path_;
    OpenMode mode_ = OpenMode::Normal;
    std::shared_ptr<const Layout> layout_;
    QString columnsSql_;  // "a","b",... of the layout, built once per open
    QString insertSql_;
    quint64 serial_ = 0;  // changes with every open, so a transaction sees its table was reopened
    mutable QHash<QString, sqlite3_stmt*> statements_;
    // UPDATE statements by the positions of the fields they set (two bytes each); owned by
    // statements_.
    QHash<QByteArray, sqlite3_stmt*> updates_;
    // The last of them, for runs of the same update (recompute-all).
    std::vector<int> lastUpdatePositions_;
    sqlite3_stmt* lastUpdate_ = nullptr;
    // The layout of the attached source; null while none is attached.
    std::shared_ptr<const Layout> source_;
    // What holdsStoredValuesOnly() found, for a read-only handle.
    mutable std::optional<bool> storedOnly_;
};

}  // namespace store
