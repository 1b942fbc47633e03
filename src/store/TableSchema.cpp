#include "store/TableSchema.h"

#include "store/Layouts.h"
#include "store/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace store::schema {

namespace {

quint32 bigEndian32(const QByteArray& bytes, int at) {
    // There is no bounds check, because callers pass a header already known to hold 100 bytes.
    // Bytes 00 00 01 02 give 258.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

Status notATable(const QString& path, const QString& why) {
    return Status::failure(ErrorCode::NotATable, messages::notATable(displayName(path), why));
}

Status wrongLayout(const QString& path, const QString& why) {
    return Status::failure(ErrorCode::WrongLayout, messages::wrongLayout(displayName(path), why));
}

// A statement that finalizes itself.
class Query {
  public:
    // The result code is kept so that a failed prepare can be reported through rc(); stmt_ then
    // stays null, which sqlite3_finalize accepts.
    Query(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    void bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the text, since `utf8` is gone when bind returns.
        sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return rc_ = sqlite3_step(stmt_); }
    QString text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The byte count is passed so that text holding a NUL character is not cut short.
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, column)) : QString();
    }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    int integer(int column) const { return sqlite3_column_int(stmt_, column); }
    // The result columns as fields of their declared types; nullopt when one has another type.
    std::optional<QList<Field>> declaredFields() const {
        QList<Field> fields;
        for (int i = 0; i < sqlite3_column_count(stmt_); ++i) {
            // This is null for a result column that is an expression rather than a table column,
            // and that refuses the whole list.
            const char* declared = sqlite3_column_decltype(stmt_, i);
            const std::optional<Field> f =
                declared ? fieldFromDeclaredType(QString::fromUtf8(sqlite3_column_name(stmt_, i)),
                                                 QString::fromUtf8(declared))
                         : std::nullopt;
            if (!f)
                return std::nullopt;
            fields << *f;
        }
        return fields;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The fields of the table as `SELECT *` gives them, from their declared types; nullopt when one
// is not of this program.
std::optional<QList<Field>> selectedFields(sqlite3* db, const QString& table) {
    // The statement is only prepared, never stepped, because the declared types come from the
    // statement and not from any row.
    const QByteArray sql = (QStringLiteral("SELECT * FROM ") + quoted(table)).toUtf8();
    Query q(db, sql.constData());
    if (!q.prepared())
        return std::nullopt;
    return q.declaredFields();
}

Status engineFailure(sqlite3* db, int rc, const QString& path) {
    // The low byte is the primary code, so extended codes such as a busy-recovery code fall into
    // the busy case.
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        return notATable(path, messages::kDamagedWhy);
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return Status::failure(ErrorCode::Busy, messages::inUse(displayName(path)));
    }
    return Status::failure(ErrorCode::Io,
                           messages::failedWhile(messages::kReading, displayName(path),
                                                 QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace

QString displayName(const QString& path) {
    // Only the file name, without its directory, for use in messages.
    return QFileInfo(path).fileName();
}

QString declaredType(const Field& field) {
    switch (field.type) {
        case FieldType::String:
            // A width of 30 gives VARCHAR(30), and fieldFromDeclaredType() reads exactly these
            // strings back.
            return QStringLiteral("VARCHAR(%1)").arg(field.width);
        case FieldType::Float:
            return QStringLiteral("DOUBLE");
        case FieldType::Integer:
            return QStringLiteral("INTEGER");
        case FieldType::Word:
            return QStringLiteral("UNSIGNED SMALLINT");
        case FieldType::Graphic:
            return QStringLiteral("GRAPHIC BLOB");
        case FieldType::Blob:
            return QStringLiteral("BLOB");
        case FieldType::Memo:
            return QStringLiteral("MEMO TEXT");
    }
    // Reached only for a type value outside the enumerators.
    return QString();
}

std::optional<Field> fieldFromDeclaredType(const QString& name, const QString& declared) {
    // Accepts 1 to 9999 without leading zeros and only in upper case, so VARCHAR(040) and
    // varchar(40) are refused; the width must also not exceed Layout::kMaxStringWidth.
    static const QRegularExpression kVarchar(QStringLiteral("^VARCHAR\\(([1-9][0-9]{0,3})\\)$"));
    const QRegularExpressionMatch m = kVarchar.match(declared);
    if (m.hasMatch()) {
        const int width = m.captured(1).toInt();
        if (width > Layout::kMaxStringWidth)
            return std::nullopt;
        return stringField(name, width);
    }
    for (FieldType type : {FieldType::Float, FieldType::Integer, FieldType::Word,
                           FieldType::Graphic, FieldType::Blob, FieldType::Memo}) {
        // Every non-text field is built with width 0, and the declared type is compared exactly,
        // so DOUBLE matches but Double does not.
        const Field f{name, type, 0};
        if (declared == declaredType(f))
            return f;
    }
    return std::nullopt;
}

QString quoted(const QString& name) {
    if (!name.contains(QLatin1Char('"')))
        return QLatin1Char('"') + name + QLatin1Char('"');
    QString q = name;
    // Embedded quotes are doubled: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString createTableSql(const Layout& layout) {
    QStringList columns;
    for (const Field& f : layout.fields())
        columns << quoted(f.name) + QLatin1Char(' ') + declaredType(f);
    // For a layout T with a text field a of width 8 and a float field b, this gives CREATE TABLE
    // "T" ("a" VARCHAR(8), "b" DOUBLE), the exact text that knownLayout() looks up and that
    // readLayout() compares against.
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoted(layout.name()), columns.join(QStringLiteral(", ")));
}

QString createIndexSql(const Layout& layout, const Index& index) {
    QStringList columns;
    for (const QString& f : index.fields) columns << quoted(f);
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(quoted(index.name), quoted(layout.name()), columns.join(QStringLiteral(", ")));
}

Status checkHeader(const QString& path) {
    QFile file(path);
    // A directory, a missing file, an unreadable file and an empty file each get their own failure
    // before the header bytes are examined.
    if (QFileInfo(path).isDir())
        return notATable(path, QString());
    if (!file.exists()) {
        return Status::failure(ErrorCode::NotFound, messages::notFound(displayName(path)));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return Status::failure(ErrorCode::Io,
                               messages::notReadable(displayName(path), file.errorString()));
    }
    // The SQLite header is 100 bytes, so a shorter file cannot be a database of any kind.
    const QByteArray header = file.read(100);
    if (header.isEmpty())
        return notATable(path, messages::kEmptyFileWhy);
    if (header.size() < 100 || !header.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
        return notATable(path, QString());
    }
    // Bytes 18 and 19: 1 for rollback-journal files, 2 for WAL, which this program never writes.
    if (header.at(18) != 1 || header.at(19) != 1)
        return notATable(path, QString());
    // Offset 68 is the header's application id and offset 60 its user version; the version must
    // lie between 1 and kFormatVersion.
    if (bigEndian32(header, 68) != quint32(kApplicationId)) {
        return notATable(path, messages::kOtherDatabaseWhy);
    }
    const quint32 version = bigEndian32(header, 60);
    if (version > quint32(kFormatVersion)) {
        return notATable(path, messages::kNewerProgramWhy);
    }
    if (version < 1)
        return notATable(path, QString());
    return Status();
}

namespace {

struct Entry {
    QString type, name, table, sql;
    // False when sqlite_schema holds no statement for the entry, as for indexes the engine makes
    // for constraints.
    bool hasSql;
};

// The layout of this program whose table statement is the table's, with the indexes the file
// has when each is one of that layout's, as this program creates it; nullopt otherwise.
std::optional<Layout> knownLayout(const Entry& table, const QList<Entry>& entries) {
    // Both statics are built once, on first use; the hash maps each layout's exact CREATE TABLE
    // text to its place in kLayouts.
    static const QList<Layout> kLayouts = layouts::all();
    static const QHash<QString, qsizetype> kByStatement = [] {
        QHash<QString, qsizetype> byStatement;
        for (qsizetype i = 0; i < kLayouts.size(); ++i)
            byStatement.insert(createTableSql(kLayouts.at(i)), i);
        return byStatement;
    }();
    const auto it = kByStatement.constFind(table.sql);
    if (it == kByStatement.constEnd())
        return std::nullopt;
    const Layout& layout = kLayouts.at(*it);
    QList<Index> indexes;
    // Every index in the file must be one of the layout's, named and written exactly as
    // createIndexSql() writes it; the result keeps only the indexes the file has, in file order.
    for (const Entry& e : entries) {
        if (e.type != QLatin1String("index"))
            continue;
        const Index* match = nullptr;
        for (const Index& index : layout.indexes()) {
            if (index.name == e.name && e.hasSql && e.table == table.name &&
                e.sql == createIndexSql(layout, index)) {
                match = &index;
            }
        }
        if (!match)
            return std::nullopt;
        indexes << *match;
    }
    return Layout(layout.name(), layout.fields(), indexes);
}

}  // namespace

Result<Layout> readLayout(sqlite3* db, const QString& path) {
    QList<Entry> entries;
    {
        Query q(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
        if (!q.prepared())
            return engineFailure(db, q.rc(), path);
        int rc;
        while ((rc = q.step()) == SQLITE_ROW) {
            entries << Entry{q.text(0), q.text(1), q.text(2), q.text(3), !q.isNull(3)};
        }
        if (rc != SQLITE_DONE)
            return engineFailure(db, rc, path);
    }

    const Entry* table = nullptr;
    for (const Entry& e : entries) {
        // A trigger, a view, an object of any other type, a second table or no table at all
        // refuses the file; indexes are checked further down.
        if (e.type == QLatin1String("trigger"))
            return wrongLayout(path, messages::triggerWhy(e.name));
        if (e.type == QLatin1String("view"))
            return wrongLayout(path, messages::viewWhy(e.name));
        if (e.type == QLatin1String("table")) {
            if (table)
                return wrongLayout(path, messages::kSeveralTablesWhy);
            table = &e;
        } else if (e.type != QLatin1String("index")) {
            return wrongLayout(path, messages::otherObjectWhy(e.name));
        }
    }
    if (!table)
        return wrongLayout(path, messages::kNoTableWhy);

    // A table as this program creates it for one of its layouts: its statement tells it all.
    if (std::optional<Layout> known = knownLayout(*table, entries))
        return *known;

    // Reached when the table's statement matched none of the program's layouts or one of its
    // indexes did not match; the fields are then recovered from the file itself.
    QList<Field> fields;
    bool statementChecked = false;
    // The fields as a query of the table sees them. When the table's statement is exactly the one
    // this program writes for them, nothing can hide among them (hidden or computed fields,
    // constraints), and the engine's own list of fields is not needed.
    if (std::optional<QList<Field>> quick = selectedFields(db, table->name);
        quick && table->sql == createTableSql(Layout(table->name, *quick))) {
        fields = std::move(*quick);
        statementChecked = true;
    } else {
        // hidden is nonzero for hidden and generated columns; every other column's declared type
        // must be one that fieldFromDeclaredType() accepts.
        Query q(db, "SELECT name, type, hidden FROM pragma_table_xinfo(?1)");
        if (!q.prepared())
            return engineFailure(db, q.rc(), path);
        q.bind(1, table->name);
        int rc;
        while ((rc = q.step()) == SQLITE_ROW) {
            const QString name = q.text(0);
            if (q.integer(2) != 0)
                return wrongLayout(path, messages::computedFieldWhy(name));
            const std::optional<Field> f = fieldFromDeclaredType(name, q.text(1));
            if (!f) {
                return wrongLayout(path, messages::foreignTypeWhy(name, q.text(1)));
            }
            fields << *f;
        }
        if (rc != SQLITE_DONE)
            return engineFailure(db, rc, path);
    }

    QList<Index> indexes;
    for (const Entry& e : entries) {
        if (e.type != QLatin1String("index"))
            continue;
        // An index without a statement, or on another table, is refused outright.
        if (!e.hasSql || e.table != table->name) {
            return wrongLayout(path, messages::indexWhy(e.name));
        }
        Index index{e.name, {}};
        // Only key columns are read, in key order; cid is negative for the rowid or an expression,
        // and such an index is refused.
        Query q(db, "SELECT cid, name FROM pragma_index_xinfo(?1) WHERE key ORDER BY seqno");
        if (!q.prepared())
            return engineFailure(db, q.rc(), path);
        q.bind(1, e.name);
        int rc;
        while ((rc = q.step()) == SQLITE_ROW) {
            if (q.integer(0) < 0)
                return wrongLayout(path, messages::foreignIndexWhy(e.name));
            index.fields << q.text(1);
        }
        if (rc != SQLITE_DONE)
            return engineFailure(db, rc, path);
        indexes << index;
    }

    Layout layout(table->name, fields, indexes);
    // A refusal from Layout::check() is passed on as WrongLayout with its own message.
    if (const Status checked = layout.check(); !checked)
        return wrongLayout(path, checked.message());
    // The statements must be exactly the ones this program writes: that rules out constraints,
    // defaults, collations, WITHOUT ROWID and anything else a reader might trip over.
    if (!statementChecked && table->sql != createTableSql(layout)) {
        // Skipped when the SELECT * route already compared the table statement.
        return wrongLayout(path, messages::foreignTableWhy(table->name));
    }
    // Each index statement must equal what createIndexSql() writes for the layout's index of the
    // same name; any other text refuses the file.
    for (const Entry& e : entries) {
        if (e.type != QLatin1String("index"))
            continue;
        bool found = false;
        for (const Index& index : layout.indexes()) {
            if (index.name == e.name && e.sql == createIndexSql(layout, index))
                found = true;
        }
        if (!found)
            return wrongLayout(path, messages::foreignIndexWhy(e.name));
    }
    return layout;
}

}  // namespace store::schema
