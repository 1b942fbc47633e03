/*
 * Wraps one SQLite connection to a file that holds a single table of a known layout. open() or
 * create() goes through openFile() and configure(), then setLayout() builds the column list and
 * INSERT text that reads and writes share. Every statement is prepared once through prepare(),
 * cached by its SQL text until close(), and reset after each use by a StatementUse. Reads either
 * build Row objects (select) or stream cells through a reused ScanRow. Writes bind values through
 * bindRow() or storedValue(). Rows can also move from another file attached under kSourceSchema,
 * inside the engine.
 */
#include "store/Table.h"

#include "base/Gbk.h"
#include "base/Numbers.h"
#include "store/FieldValue.h"
#include "store/Messages.h"
#include "store/TableFiles.h"
#include "store/TableSchema.h"
#include "store/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace store {

namespace {

// No single value of a table may be larger (pictures included); a file that holds one is refused.
constexpr int kMaxValueBytes = 256 * 1024 * 1024;

// Each setLayout() draws the next number. It starts at 1, so the 0 that close() leaves means no
// layout. Being atomic, tables on different threads never draw the same number.
std::atomic<quint64> gNextSerial{1};

// Resets a cached statement when the use ends, so it holds no lock and no bound value. A use
// that bound numbers only may leave them: they hold nothing.
class StatementUse {
  public:
    // Anything clears the bindings, which may hold copies of text or blobs. NumbersOnly skips that
    // call, saving one call per row in bulk float updates.
    enum class Bound { Anything, NumbersOnly };
    explicit StatementUse(sqlite3_stmt* stmt, Bound bound = Bound::Anything)
        : stmt_(stmt), bound_(bound) {}
    // The reset runs even when a caller returns in the middle of a step loop, for example scan()
    // stopping once visit() answers false. It ends the statement's read or write so no lock stays
    // held.
    ~StatementUse() {
        sqlite3_reset(stmt_);
        if (bound_ == Bound::Anything)
            sqlite3_clear_bindings(stmt_);
    }
    // A copy would reset the same statement a second time when it is destroyed.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* stmt_;
    Bound bound_;
};

// Binds a value already converted for its field. The QVariant's type chooses the SQLite type, and
// an invalid QVariant or any other type binds NULL. Returns the SQLite result code.
int bind(sqlite3_stmt* stmt, int index, const QVariant& stored) {
    switch (stored.typeId()) {
        case QMetaType::QString: {
            // The UTF-8 bytes live only inside this case, so SQLITE_TRANSIENT tells the engine to
            // copy them before returning.
            const QByteArray utf8 = stored.toString().toUtf8();
            // A null pointer would bind NULL: an empty text must stay empty text.
            return sqlite3_bind_text(stmt, index, utf8.isEmpty() ? "" : utf8.constData(),
                                     static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::Double:
            return sqlite3_bind_double(stmt, index, stored.toDouble());
        case QMetaType::LongLong:
            return sqlite3_bind_int64(stmt, index, stored.toLongLong());
        case QMetaType::QByteArray: {
            const QByteArray bytes = stored.toByteArray();
            // A zero-length blob keeps an empty value apart from NULL. A null data pointer would
            // bind NULL instead.
            if (bytes.isEmpty())
                return sqlite3_bind_zeroblob(stmt, index, 0);
            return sqlite3_bind_blob64(stmt, index, bytes.constData(),
                                       static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
        }
        default:
            return sqlite3_bind_null(stmt, index);
    }
}

// Binds a value that is already what storedValue() would make of it, without converting it:
// null, a finite double for a float field, a text of a string field that fits it. False leaves
// the value to storedValue(), which converts it or says why it is refused.
bool bindAsStored(sqlite3_stmt* stmt, int index, const Field& field, const QVariant& value) {
    // Null binds NULL for every field type without any conversion.
    if (!value.isValid()) {
        sqlite3_bind_null(stmt, index);
        return true;
    }
    switch (field.type) {
        case FieldType::Float:
            // Only an actual double takes this path. An integer or a number written as text goes
            // through storedValue() to be converted.
            if (value.typeId() != QMetaType::Double)
                return false;
            // Infinities and NaN fall back to storedValue(), which decides what becomes of them.
            if (const double d = *static_cast<const double*>(value.constData()); std::isfinite(d)) {
                sqlite3_bind_double(stmt, index, d);
                return true;
            }
            return false;
        case FieldType::String: {
            if (value.typeId() != QMetaType::QString)
                return false;
            const QString& text = *static_cast<const QString*>(value.constData());
            // The width is counted in GBK bytes. For example, a width of 30 takes 15 Chinese
            // characters of two bytes each, or 30 ASCII letters. A negative count is treated as
            // not fitting.
            const qsizetype bytes = base::gbkLength(text);
            if (bytes < 0 || bytes > field.width)
                return false;
            const QByteArray utf8 = text.toUtf8();
            sqlite3_bind_text(stmt, index, utf8.isEmpty() ? "" : utf8.constData(),
                              static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            return true;
        }
        // Every other field type is always converted by storedValue().
        default:
            return false;
    }
}

// A column's value in the current row, asked through the sqlite3_value calls: unlike the column
// calls they do not enter and leave the connection for each question. Our connections are used
// from one thread only (SQLITE_OPEN_NOMUTEX), where both are the same.
sqlite3_value* cellOf(sqlite3_stmt* stmt, int column) {
    // The returned value belongs to the statement and is valid only until the next step or reset
    // of that statement.
    return sqlite3_column_value(stmt, column);
}

// Whether the cell holds what this program stores in the field: a value every read and write
// would keep exactly as it is.
bool isStoredValue(sqlite3_value* cell, const Field& field) {
    switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            // NULL fits every field.
            return true;
        case SQLITE_FLOAT: {
            // The engine stores a whole number as an integer: -0 would come back as 0.
            const double d = sqlite3_value_double(cell);
            return field.type == FieldType::Float && std::isfinite(d) &&
                   !(d == 0 && std::signbit(d));
        }
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_value_int64(cell);
            // Integer fields hold the 32-bit range. For example, 2147483648 is not a stored value,
            // so a file holding it is read value by value.
            if (field.type == FieldType::Integer)
                return v >= std::numeric_limits<qint32>::min() &&
                       v <= std::numeric_limits<qint32>::max();
            // An integer in any other field type, float included, is not kept as it is, because
            // readValue() turns it into a double or a text.
            return field.type == FieldType::Word && v >= 0 && v <= 65535;
        }
        case SQLITE_TEXT: {
            // Text in a numeric or byte field is never what this program stores there.
            if (field.type != FieldType::String && field.type != FieldType::Memo)
                return false;
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            const int n = sqlite3_value_bytes(cell);
            // Bytes that are not UTF-8 would be read as other characters than they are; texts
            // the quick count leaves open are left to the value-by-value way too.
            const qsizetype width = base::gbkLengthOfUtf8(QByteArrayView(p, n));
            // A memo has no width. A string's GBK bytes must fit its width: 16 Chinese characters
            // (32 bytes) fail a width of 30.
            return width >= 0 && (field.type == FieldType::Memo || width <= field.width);
        }
        default:
            // Only a blob cell reaches this case, and it fits just a byte field.
            return isBytes(field.type);
    }
}

// A cell as the row shows it: numbers of numeric fields as double or qint64, numbers of text
// fields as their number text. Values that do not fit their field (only a foreign file has them)
// keep their stored kind, so that checking them for a new table refuses them.
QVariant readValue(sqlite3_value* cell, const Field& field) {
    switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_value_int64(cell);
            // An integer in a float field reads as a double, for example 3 as 3.0, the kind a Row
            // promises for float fields.
            if (field.type == FieldType::Float)
                return QVariant(static_cast<double>(v));
            // A number in a text field reads as its text, for example 12 as "12".
            if (field.type == FieldType::String || field.type == FieldType::Memo)
                return QVariant(QString::number(v));
            // Integer and word fields read as qint64. So does an integer found in a byte field,
            // which keeps its kind.
            return QVariant(v);
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_value_double(cell);
            if (field.type == FieldType::String || field.type == FieldType::Memo) {
                return QVariant(base::numberText(v));
            }
            return QVariant(v);
        }
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            const int n = sqlite3_value_bytes(cell);
            // An empty text reads as an empty but not null QString, so it stays apart from a NULL
            // cell.
            return QVariant(n > 0 ? QString::fromUtf8(p, n) : QString(QLatin1String("")));
        }
        default: {
            const void* p = sqlite3_value_blob(cell);
            const int n = sqlite3_value_bytes(cell);
            // An empty blob reads as an empty but not null QByteArray, for the same reason.
            return QVariant(n > 0 ? QByteArray(static_cast<const char*>(p), n) : QByteArray(""));
        }
    }
}

}  // namespace

Table::Table() = default;

Table::~Table() {
    close();
}

// The members start at their defaults, so the close() inside the assignment has nothing to
// release.
Table::Table(Table&& other) noexcept {
    *this = std::move(other);
}

// Moves the connection together with its cached statements. They stay tied to the same sqlite3
// handle, so the caches stay valid, and the moved-from table is left closed with a null db_.
Table& Table::operator=(Table&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::exchange(other.path_, QString());
        mode_ = other.mode_;
        layout_ = std::move(other.layout_);
        columnsSql_ = std::exchange(other.columnsSql_, QString());
        insertSql_ = std::exchange(other.insertSql_, QString());
        serial_ = std::exchange(other.serial_, 0);
        statements_ = std::exchange(other.statements_, {});
        updates_ = std::exchange(other.updates_, {});
        lastUpdatePositions_ = std::exchange(other.lastUpdatePositions_, {});
        lastUpdate_ = std::exchange(other.lastUpdate_, nullptr);
        source_ = std::exchange(other.source_, nullptr);
        storedOnly_ = std::exchange(other.storedOnly_, std::nullopt);
    }
    return *this;
}

void Table::close() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so they
    // go first.
    for (sqlite3_stmt* stmt : std::as_const(statements_)) sqlite3_finalize(stmt);
    statements_.clear();
    // updates_ and lastUpdate_ point at statements that statements_ also holds, and those were
    // just finalized. Here they are only forgotten.
    updates_.clear();
    lastUpdatePositions_.clear();
    lastUpdate_ = nullptr;
    // source_ is only the attached source's layout. The attachment itself ends with the
    // connection.
    source_.reset();
    storedOnly_.reset();
    if (db_)
        sqlite3_close(db_);  // an open transaction is rolled back
    db_ = nullptr;
    path_.clear();
    layout_.reset();
    columnsSql_.clear();
    insertSql_.clear();
    serial_ = 0;
}

// Builds the SQL shared by reads and inserts once per layout: the quoted column list in field
// order, and an INSERT with one ? per field. For example, a two-field layout gets VALUES (?,?).
void Table::setLayout(Layout layout) {
    QStringList columns;
    QStringList marks;
    for (const Field& f : layout.fields()) {
        columns << schema::quoted(f.name);
        marks << QStringLiteral("?");
    }
    columnsSql_ = columns.join(QLatin1Char(','));
    insertSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(schema::quoted(layout.name()), columnsSql_, marks.join(QLatin1Char(',')));
    // The layout is shared with every Row read from this table, so those rows keep it alive after
    // close() or reopening.
    layout_ = std::make_shared<const Layout>(std::move(layout));
    serial_ = gNextSerial++;
}

const Layout& Table::layout() const {
    static const Layout kNone;
    return layout_ ? *layout_ : kNone;
}

// Maps an engine result code to an ErrorCode and a message for the user. The connection's own
// error text is preferred, and the generic text for rc is used only without a connection. `what`
// names the action in the disk-full and fallback messages only.
Status Table::failure(int rc, const QString& what) const {
    const QString name = schema::displayName(path_);
    const QString detail =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Only the primary code counts, so an extended code such as SQLITE_IOERR_READ is handled as
    // SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Status::failure(ErrorCode::Busy, messages::inUse(name));
        case SQLITE_READONLY:
            return Status::failure(ErrorCode::ReadOnly, messages::readOnlyFile(name));
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Status::failure(ErrorCode::NotATable,
                                   messages::notATable(name, messages::kDamagedWhy));
        case SQLITE_TOOBIG:
            return Status::failure(ErrorCode::InvalidValue, messages::dataTooBig(name));
        case SQLITE_FULL:
            return Status::failure(ErrorCode::Io, messages::diskFull(what, name));
        default:
            return Status::failure(ErrorCode::Io, messages::failedWhile(what, name, detail));
    }
}

Status Table::notOpen() const {
    return Status::failure(ErrorCode::NotOpen, messages::kNotOpen);
}

// Writers call this before preparing anything, so a read-only handle answers ReadOnly and a closed
// one NotOpen without touching the file.
Status Table::checkWritable() const {
    if (!db_)
        return notOpen();
    if (mode_ == OpenMode::ReadOnly) {
        return Status::failure(ErrorCode::ReadOnly,
                               messages::openedReadOnly(schema::displayName(path_)));
    }
    return Status();
}

Status Table::configure() {
    // A zero busy timeout makes a locked file fail at once with SQLITE_BUSY, which failure()
    // reports as in use.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_extended_result_codes(db_, 0);
    // Files arrive from outside (documents, food files, dish libraries): nothing in a file may
    // make the engine run code or write where it should not.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // A value larger than kMaxValueBytes makes the engine fail with SQLITE_TOOBIG, which failure()
    // reports as data too big.
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, 1000000);
    sqlite3_limit(db_, SQLITE_LIMIT_COLUMN, 1000);
    // No attachments by default. attachSource() raises the limit to one only while a source is
    // attached.
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    switch (mode_) {
        case OpenMode::Normal:
            // Normal files use a rollback journal that is deleted after each transaction, so a
            // file at rest is a single file.
            return execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        case OpenMode::Scratch: {
            const Status s = execute(QStringLiteral("PRAGMA journal_mode=MEMORY"));
            return s ? execute(QStringLiteral("PRAGMA synchronous=OFF")) : s;
        }
        case OpenMode::ReadOnly: {
            // query_only refuses any write on this connection. cell_size_check makes the engine
            // check page cells while reading, so damage in an outside file is reported as
            // corruption rather than read as values.
            const Status s = execute(QStringLiteral("PRAGMA query_only=ON"));
            return s ? execute(QStringLiteral("PRAGMA cell_size_check=ON")) : s;
        }
    }
    return Status();
}

// A read-only open never creates a file. The create flag only matters for writable modes.
Status Table::openFile(const QString& path, OpenMode mode, bool create) {
    int flags = SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::ReadOnly) {
        flags |= SQLITE_OPEN_READONLY;
    } else {
        flags |= SQLITE_OPEN_READWRITE;
        if (create)
            flags |= SQLITE_OPEN_CREATE;
    }
    // path_ and mode_ are set before opening so that failure() and the messages can name the file.
    path_ = path;
    mode_ = mode;
    const QByteArray name = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even when it fails. The message is built
        // first, then close() releases that connection.
        const Status s =
            create ? Status::failure(ErrorCode::Io,
                                     messages::notCreated(schema::displayName(path),
                                                          QString::fromUtf8(sqlite3_errstr(rc))))
                   : failure(rc, messages::kOpening);
        close();
        return s;
    }
    const Status s = configure();
    if (!s)
        close();
    return s;
}

Status Table::create(const QString& path, const Layout& layout, OpenMode mode) {
    close();
    // A layout that fails its own check stops the call before anything on disk is touched.
    if (Status s = layout.check(); !s)
        return s;
    if (mode == OpenMode::ReadOnly) {
        return Status::failure(ErrorCode::ReadOnly, messages::kReadOnlyCreate);
    }
    // Any file already at path is deleted first, so the new table starts empty.
    if (Status s = deleteTable(path); !s)
        return s;
    if (Status s = openFile(path, mode, true); !s)
        return s;

    // The header stamps, the table and its indexes are written inside one BEGIN…COMMIT. If any
    // statement fails, the connection is closed, which rolls back, and the half-made file is
    // deleted.
    QStringList statements = {
        QStringLiteral("BEGIN"),
        QStringLiteral("PRAGMA application_id=%1").arg(schema::kApplicationId),
        QStringLiteral("PRAGMA user_version=%1").arg(schema::kFormatVersion),
        schema::createTableSql(layout),
    };
    for (const Index& index : layout.indexes()) statements << schema::createIndexSql(layout, index);
    statements << QStringLiteral("COMMIT");
    for (const QString& sql : statements) {
        if (Status s = execute(sql); !s) {
            close();
            (void)deleteTable(path);
            return s;
        }
    }
    // The layout is taken as given here; open() reads it back from the file instead.
    setLayout(layout);
    return Status();
}

// schema::checkHeader is asked about the file before any connection is made. The layout then comes
// from the file itself through schema::readLayout.
Status Table::open(const QString& path, OpenMode mode) {
    close();
    if (Status s = schema::checkHeader(path); !s)
        return s;
    if (Status s = openFile(path, mode, false); !s)
        return s;
    Result<Layout> layout = schema::readLayout(db_, path);
    if (!layout) {
        close();
        return layout.status();
    }
    setLayout(std::move(layout).value());
    return Status();
}

// Statements are cached by their exact SQL text for the life of the connection, so the same text
// always returns the same statement. Two uses of one text must therefore never step at the same
// time.
Result<sqlite3_stmt*> Table::prepare(const QString& sql) const {
    if (!db_)
        return notOpen();
    auto it = statements_.constFind(sql);
    if (it != statements_.constEnd())
        return *it;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // On failure stmt is null or must still be finalized, and finalizing null does nothing.
        sqlite3_finalize(stmt);
        return failure(rc, messages::kReadingWriting);
    }
    statements_.insert(sql, stmt);
    return stmt;
}

Status Table::execute(const QString& sql) {
    Result<sqlite3_stmt*> stmt = prepare(sql);
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    int rc;
    while ((rc = sqlite3_step(*stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? Status() : failure(rc, messages::kReadingWriting);
}

// ---- filters ---------------------------------------------------------------------------------

Result<Filter> Table::resolve(const Filter& filter) const {
    // Checks each condition against the layout and swaps in the layout's own spelling of the field
    // name, so the SQL only ever holds quoted layout names. Each value is turned into what
    // comparing it needs. The first unknown field or refused value fails the whole filter.
    if (!db_)
        return notOpen();
    Filter resolved;
    resolved.reserve(filter.size());
    for (const Condition& c : filter) {
        const int at = layout().indexOf(c.field);
        if (at < 0) {
            return Status::failure(ErrorCode::UnknownField,
                                   messages::noField(schema::displayName(path_), c.field));
        }
        const Field& field = layout().field(at);
        // A byte field can only be filtered for null.
        if (isBytes(field.type) && !isNullValue(c.value)) {
            return Status::failure(ErrorCode::InvalidValue, messages::notFilterable(field.name));
        }
        Result<QVariant> value = comparedValue(field, c.value);
        if (!value)
            return value.status();
        resolved << Condition{field.name, *value};
    }
    return resolved;
}

// One placeholder per condition, in filter order, and an empty filter gives empty SQL. For
// example, {Name: x, 餐别: null} gives " WHERE Name IS ? AND 餐别 IS ?" with both names quoted and two
// args. The text depends only on the field names, so filters of the same shape reuse one cached
// statement.
Table::Bound Table::where(const Filter& resolved) {
    Bound b;
    QStringList terms;
    for (const Condition& c : resolved) {
        // IS compares like = and also lets a null value find null cells.
        terms << schema::quoted(c.field) + QStringLiteral(" IS ?");
        b.args << c.value;
    }
    if (!terms.isEmpty())
        b.sql = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return b;
}

// ---- reading ---------------------------------------------------------------------------------

Result<QList<Row>> Table::select(const Filter& resolved, int limit) const {
    // Column 0 is the rowid and field i is column i+1. Rows come in rowid order.
    const Layout& l = layout();
    const Bound b = where(resolved);
    QString sql = QStringLiteral("SELECT rowid,%1 FROM %2%3 ORDER BY rowid")
                      .arg(columnsSql_, schema::quoted(l.name()), b.sql);
    // A limit of 0 or less means no limit. Each limit value makes its own cached statement.
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    Result<sqlite3_stmt*> stmt = prepare(sql);
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    for (int i = 0; i < b.args.size(); ++i) bind(*stmt, i + 1, b.args.at(i));

    QList<Row> rows;
    const int n = l.fieldCount();
    int rc;
    while ((rc = sqlite3_step(*stmt)) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i) values << readValue(cellOf(*stmt, i + 1), l.field(i));
        rows << Row(layout_, sqlite3_column_int64(*stmt, 0), std::move(values));
    }
    if (rc != SQLITE_DONE)
        return failure(rc, messages::kReading);
    return rows;
}

qint64 ScanRow::rowid() const {
    return sqlite3_column_int64(stmt_, 0);
}

// Takes the cell pointers of the current row. They are valid only until the next step, so a
// ScanRow must not be kept past visit().
void ScanRow::load() {
    for (size_t i = 0; i < cells_.size(); ++i) cells_[i] = cellOf(stmt_, int(i) + 1);
}

// i counts among the scanned positions, not among the layout's fields.
bool ScanRow::isNull(int i) const {
    return sqlite3_value_type(cells_[size_t(i)]) == SQLITE_NULL;
}

std::optional<double> ScanRow::number(int i) const {
    sqlite3_value* cell = cells_[size_t(i)];
    switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(cell);
        default:
            return value(i).toDouble();
    }
}

QString ScanRow::text(int i) const {
    sqlite3_value* cell = cells_[size_t(i)];
    if (sqlite3_value_type(cell) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        return QString::fromUtf8(p, sqlite3_value_bytes(cell));
    }
    // A non-text cell reads through readValue(). A null reads as an empty QString, and a number
    // reads as its text.
    return value(i).toString();
}

bool ScanRow::holdsNumber(int i) const {
    const int type = sqlite3_value_type(cells_[size_t(i)]);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool ScanRow::isEmpty(int i) const {
    sqlite3_value* cell = cells_[size_t(i)];
    switch (sqlite3_value_type(cell)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return false;  // a number, also as text
        default:
            // An empty text or a zero-length blob.
            return sqlite3_value_bytes(cell) == 0;
    }
}

QVariant ScanRow::value(int i) const {
    // positions_ maps scan column i to its layout field, whose type readValue() needs.
    return readValue(cells_[size_t(i)], layout_.field(positions_[size_t(i)]));
}

// Streams matching rows to visit() in rowid order without building Row objects. Only the fields at
// `positions` are selected, in that order, and empty positions read rowids only. visit() answering
// false stops the scan with success.
Status Table::scan(const Filter& filter, std::span<const int> positions,
                   const std::function<bool(const ScanRow&)>& visit) const {
    if (!db_)
        return notOpen();
    Result<Filter> resolved = resolve(filter);
    if (!resolved)
        return resolved.status();
    const Layout& l = layout();
    QStringList columns;
    for (const int at : positions) {
        // Positions count from 0, and the message counts them from 1.
        if (at < 0 || at >= l.fieldCount()) {
            return Status::failure(ErrorCode::UnknownField,
                                   messages::noFieldAt(schema::displayName(path_), at + 1));
        }
        columns << schema::quoted(l.field(at).name);
    }
    const Bound b = where(*resolved);
    Result<sqlite3_stmt*> stmt =
        prepare(QStringLiteral("SELECT rowid%1%2 FROM %3%4 ORDER BY rowid")
                    .arg(columns.isEmpty() ? QString() : QStringLiteral(","),
                         columns.join(QLatin1Char(',')), schema::quoted(l.name()), b.sql));
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    for (int i = 0; i < b.args.size(); ++i) bind(*stmt, i + 1, b.args.at(i));
    // One ScanRow is reused for every row, and load() refreshes its cells before each visit.
    ScanRow row(*stmt, l, positions);
    int rc;
    while ((rc = sqlite3_step(*stmt)) == SQLITE_ROW) {
        row.load();
        if (!visit(row))
            return Status();
    }
    if (rc != SQLITE_DONE)
        return failure(rc, messages::kReading);
    return Status();
}

// Scans the whole table only while every cell is a stored value. True means the scan ran, or
// visit() stopped it. False means the table cannot be read this way, and rows before the first
// unfit cell have already been visited.
Result<bool> Table::scanStored(const std::function<bool(const ScanRow&)>& visit) const {
    if (!db_)
        return notOpen();
    // A read-only handle remembers an earlier negative verdict and does not scan again.
    if (storedOnly_ && !*storedOnly_)
        return false;
    if (!readsStoredEncoding())
        return false;
    const Layout& l = layout();
    Result<sqlite3_stmt*> stmt = prepare(QStringLiteral("SELECT rowid,%1 FROM %2 ORDER BY rowid")
                                             .arg(columnsSql_, schema::quoted(l.name())));
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    const int n = l.fieldCount();
    std::vector<int> positions(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) positions[static_cast<size_t>(i)] = i;
    ScanRow row(*stmt, l, positions);
    // Only a read-only handle keeps the verdict, because a writable one can change under its own
    // writes.
    const bool remember = mode_ == OpenMode::ReadOnly;
    int rc;
    while ((rc = sqlite3_step(*stmt)) == SQLITE_ROW) {
        row.load();
        for (int i = 0; i < n; ++i) {
            if (!isStoredValue(row.cells_[size_t(i)], l.field(i))) {
                if (remember)
                    storedOnly_ = false;
                return false;
            }
        }
        // When visit() stops early, the rows after it were never checked, so no verdict is
        // remembered.
        if (!visit(row))
            return true;
    }
    if (rc != SQLITE_DONE)
        return failure(rc, messages::kReading);
    if (remember)
        storedOnly_ = true;
    return true;
}

Result<QList<Row>> Table::rows() const {
    if (!db_)
        return notOpen();
    return select(Filter(), 0);
}

Result<QList<Row>> Table::rows(const Filter& filter) const {
    Result<Filter> resolved = resolve(filter);
    if (!resolved)
        return resolved.status();
    return select(*resolved, 0);
}

Result<qint64> Table::count() const {
    if (!db_)
        return notOpen();
    return count(Filter());
}

// Counts with the same WHERE as the reads. A filter on an unknown field fails rather than counting
// 0.
Result<qint64> Table::count(const Filter& filter) const {
    Result<Filter> resolved = resolve(filter);
    if (!resolved)
        return resolved.status();
    const Bound b = where(*resolved);
    Result<sqlite3_stmt*> stmt = prepare(
        QStringLiteral("SELECT count(*) FROM %1%2").arg(schema::quoted(layout().name()), b.sql));
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    for (int i = 0; i < b.args.size(); ++i) bind(*stmt, i + 1, b.args.at(i));
    const int rc = sqlite3_step(*stmt);
    if (rc != SQLITE_ROW)
        return failure(rc, messages::kReading);
    return static_cast<qint64>(sqlite3_column_int64(*stmt, 0));
}

Result<std::optional<Row>> Table::findFirst(const QString& field, const QVariant& value) const {
    if (!db_)
        return notOpen();
    return findFirst(Filter{{field, value}});
}

Result<std::optional<Row>> Table::findFirst(const Filter& filter) const {
    Result<Filter> resolved = resolve(filter);
    if (!resolved)
        return resolved.status();
    // LIMIT 1 in rowid order, so the first match is the one with the lowest rowid.
    Result<QList<Row>> found = select(*resolved, 1);
    if (!found)
        return found.status();
    if (found->isEmpty())
        return std::optional<Row>();
    return std::optional<Row>(found->first());
}

Result<Row> Table::row(qint64 rowid) const {
    if (!db_)
        return notOpen();
    // The rowid is not a field; a one-off statement keeps select() simple.
    const Layout& l = layout();
    Result<sqlite3_stmt*> stmt = prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                             .arg(columnsSql_, schema::quoted(l.name())));
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    sqlite3_bind_int64(*stmt, 1, rowid);
    const int rc = sqlite3_step(*stmt);
    // A missing rowid is a NotFound failure, not an empty result.
    if (rc == SQLITE_DONE) {
        return Status::failure(ErrorCode::NotFound,
                               messages::noRow(schema::displayName(path_), rowid));
    }
    if (rc != SQLITE_ROW)
        return failure(rc, messages::kReading);
    QVariantList values;
    values.reserve(l.fieldCount());
    // There is no rowid column here, so field i is column i, unlike in select().
    for (int i = 0; i < l.fieldCount(); ++i) values << readValue(cellOf(*stmt, i), l.field(i));
    return Row(layout_, rowid, std::move(values));
}

Result<bool> Table::contains(qint64 rowid, const Filter& filter) const {
    // A row with exactly this rowid that also matches the filter.
    Result<std::optional<qint64>> found = rowidWhere(rowid, QStringLiteral("="), filter);
    if (!found)
        return found.status();
    return found->has_value();
}

Result<std::optional<qint64>> Table::nextRowid(qint64 rowid, const Filter& filter) const {
    // The first matching row after rowid. For example, if rowids 2, 5 and 9 match, 5 gives 9, and
    // 9 gives nullopt.
    return rowidWhere(rowid, QStringLiteral(">"), filter);
}

// The first rowid, in table order, that stands in `relation` to `rowid` and matches the filter.
// The rowid condition lets the engine seek instead of reading the table from its start.
Result<std::optional<qint64>> Table::rowidWhere(qint64 rowid, const QString& relation,
                                                const Filter& filter) const {
    Result<Filter> resolved = resolve(filter);
    if (!resolved)
        return resolved.status();
    const Bound b = where(*resolved);
    // The rowid term follows the filter's terms, so its parameter index is the number of args plus
    // one.
    const QString rowidTerm =
        QStringLiteral("%1rowid %2 ?")
            .arg(b.sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "), relation);
    Result<sqlite3_stmt*> stmt =
        prepare(QStringLiteral("SELECT rowid FROM %1%2%3 ORDER BY rowid LIMIT 1")
                    .arg(schema::quoted(layout().name()), b.sql, rowidTerm));
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    for (int i = 0; i < b.args.size(); ++i) bind(*stmt, i + 1, b.args.at(i));
    sqlite3_bind_int64(*stmt, static_cast<int>(b.args.size()) + 1, rowid);
    const int rc = sqlite3_step(*stmt);
    if (rc == SQLITE_DONE)
        return std::optional<qint64>();
    if (rc != SQLITE_ROW)
        return failure(rc, messages::kReading);
    return std::optional<qint64>(sqlite3_column_int64(*stmt, 0));
}

// ---- writing ---------------------------------------------------------------------------------

Status Table::bindRow(sqlite3_stmt* stmt, int first, const QVariantList& byPosition) const {
    // Binds values in field order from parameter `first` onward: 1 for a plain insert, 2 when the
    // rowid takes 1. Fields past the given values bind NULL, so 3 values for a 34-field layout
    // leave 31 nulls.
    const Layout& l = layout();
    if (byPosition.size() > l.fieldCount()) {
        return Status::failure(
            ErrorCode::InvalidValue,
            messages::tooManyValues(schema::displayName(path_), l.fieldCount(), byPosition.size()));
    }
    for (int i = 0; i < l.fieldCount(); ++i) {
        const int index = first + i;
        if (i >= byPosition.size()) {
            sqlite3_bind_null(stmt, index);
            continue;
        }
        const Field& field = l.field(i);
        const QVariant& value = byPosition.at(i);
        // Values already in stored form bind as they are, and the rest are converted. The first
        // refused value ends the bind with its status, and the caller's StatementUse resets the
        // statement.
        if (bindAsStored(stmt, index, field, value))
            continue;
        Result<QVariant> v = storedValue(field, value);
        if (!v)
            return v.status();
        bind(stmt, index, *v);
    }
    return Status();
}

// The shared tail of both appends, which have already checked that the handle is writable. The
// engine picks the new rowid, and it is returned.
Result<qint64> Table::insert(const QVariantList& byPosition) {
    Result<sqlite3_stmt*> stmt = prepare(insertSql_);
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    if (Status s = bindRow(*stmt, 1, byPosition); !s)
        return s;
    const int rc = sqlite3_step(*stmt);
    if (rc != SQLITE_DONE)
        return failure(rc, messages::kWriting);
    return static_cast<qint64>(sqlite3_last_insert_rowid(db_));
}

Result<qint64> Table::append(const Values& values) {
    if (Status s = checkWritable(); !s)
        return s;
    QVariantList byPosition;
    byPosition.resize(layout().fieldCount());
    // Fields not named stay invalid QVariants, that is null. If a field is named more than once,
    // the later value wins.
    for (const auto& [name, value] : values) {
        const int at = layout().indexOf(name);
        if (at < 0) {
            return Status::failure(ErrorCode::UnknownField,
                                   messages::noField(schema::displayName(path_), name));
        }
        byPosition[at] = value;
    }
    return insert(byPosition);
}

Result<qint64> Table::appendByPosition(const QVariantList& values) {
    if (Status s = checkWritable(); !s)
        return s;
    return insert(values);
}

Status Table::update(qint64 rowid, const Values& values) {
    if (Status s = checkWritable(); !s)
        return s;
    const Layout& l = layout();
    // Forty inline slots hold a full 34-field detail record without using the heap.
    QVarLengthArray<int, 40> positions;
    QVarLengthArray<QVariant, 40> given;
    for (const auto& [name, value] : values) {
        const int at = l.indexOf(name);
        if (at < 0) {
            return Status::failure(ErrorCode::UnknownField,
                                   messages::noField(schema::displayName(path_), name));
        }
        positions.append(at);
        given.append(value);
    }
    return updateAt(rowid, positions, given);
}

// The statement for these positions in this order comes from three places, tried in turn: the one
// used last, then the updates_ cache keyed by positions, then building and preparing the SQL. The
// same fields in another order make another statement.
Result<sqlite3_stmt*> Table::updateStatement(std::span<const int> positions) {
    if (lastUpdate_ && std::equal(positions.begin(), positions.end(), lastUpdatePositions_.begin(),
                                  lastUpdatePositions_.end()))
        return lastUpdate_;
    const Layout& l = layout();
    // The statement is found by the field positions (two bytes each), so bulk updates do not
    // build and hash its text for every row.
    QByteArray key;
    key.reserve(2 * qsizetype(positions.size()));
    for (const int at : positions) {
        if (at < 0 || at >= l.fieldCount()) {
            return Status::failure(ErrorCode::UnknownField,
                                   messages::noFieldAt(schema::displayName(path_), at + 1));
        }
        // Two bytes per position, low byte first, so positions 1 and 300 give 01 00 2C 01. The
        // column limit of 1000 keeps every position within two bytes.
        key.append(char(at & 0xff)).append(char(at >> 8));
    }
    const auto remember = [&](sqlite3_stmt* stmt) {
        lastUpdatePositions_.assign(positions.begin(), positions.end());
        lastUpdate_ = stmt;
    };
    if (sqlite3_stmt* cached = updates_.value(key)) {
        remember(cached);
        return cached;
    }
    QStringList sets;
    for (size_t i = 0; i < positions.size(); ++i) {
        const QString field = schema::quoted(l.field(positions[i]).name);
        // Values take ?1…?n and the rowid ?n+1. For example, positions {3, 7} give SET a = ?1, b =
        // ?2 WHERE rowid = ?3.
        sets << QStringLiteral("%1 = ?%2").arg(field, QString::number(i + 1));
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                            .arg(schema::quoted(l.name()), sets.join(QLatin1Char(',')))
                            .arg(positions.size() + 1);
    // prepare() also keeps the statement in statements_, which finalizes it; updates_ only finds
    // it.
    Result<sqlite3_stmt*> stmt = prepare(sql);
    if (stmt) {
        updates_.insert(key, *stmt);
        remember(*stmt);
    }
    return stmt;
}

Status Table::stepUpdate(sqlite3_stmt* stmt, int valueCount, qint64 rowid) {
    sqlite3_bind_int64(stmt, valueCount + 1, rowid);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        return failure(rc, messages::kWriting);
    // No changed row means no row has that rowid, which is reported as NotFound.
    if (sqlite3_changes(db_) == 0) {
        return Status::failure(ErrorCode::NotFound,
                               messages::noRow(schema::displayName(path_), rowid));
    }
    return Status();
}

Status Table::updateAt(qint64 rowid, std::span<const int> positions,
                       std::span<const QVariant> values) {
    if (Status s = checkWritable(); !s)
        return s;
    if (positions.size() != values.size()) {
        return Status::failure(ErrorCode::UnknownField,
                               messages::fieldsAndValuesDiffer(schema::displayName(path_)));
    }
    // With no fields, the update succeeds exactly when the row exists, which is checked by reading
    // it.
    if (positions.empty()) {
        Result<Row> existing = row(rowid);
        return existing ? Status() : existing.status();
    }
    Result<sqlite3_stmt*> stmt = updateStatement(positions);
    if (!stmt)
        return stmt.status();
    const Layout& l = layout();
    QVarLengthArray<QVariant, 40> args;
    // Every value is converted before anything is bound, so a refused value leaves the statement
    // untouched.
    for (size_t i = 0; i < positions.size(); ++i) {
        Result<QVariant> v = storedValue(l.field(positions[i]), values[i]);
        if (!v)
            return v.status();
        args.append(*v);
    }
    StatementUse use(*stmt);
    for (int i = 0; i < args.size(); ++i) bind(*stmt, i + 1, args.at(i));
    return stepUpdate(*stmt, static_cast<int>(args.size()), rowid);
}

Status Table::updateAt(qint64 rowid, std::span<const int> positions,
                       std::span<const double> values) {
    if (positions.size() != values.size()) {
        return Status::failure(ErrorCode::UnknownField,
                               messages::fieldsAndValuesDiffer(schema::displayName(path_)));
    }
    // Only finite numbers for float fields take the direct way; anything else is converted
    // and checked as any value is.
    const Layout& l = layout();
    // A closed handle takes the general way, whose checkWritable() reports it.
    bool direct = isOpen();
    for (size_t i = 0; i < positions.size() && direct; ++i) {
        const int at = positions[i];
        direct = at >= 0 && at < l.fieldCount() && l.field(at).type == FieldType::Float &&
                 std::isfinite(values[i]);
    }
    // For example a NaN, a non-float field or a position out of range sends every value through
    // QVariant conversion.
    if (!direct || positions.empty()) {
        QVarLengthArray<QVariant, 40> converted;
        for (const double v : values) converted.append(QVariant(v));
        return updateAt(rowid, positions,
                        std::span<const QVariant>(converted.data(), size_t(converted.size())));
    }
    if (Status s = checkWritable(); !s)
        return s;
    Result<sqlite3_stmt*> stmt = updateStatement(positions);
    if (!stmt)
        return stmt.status();
    // Only doubles are bound here, plus the rowid in stepUpdate(), so the bindings need no
    // clearing.
    StatementUse use(*stmt, StatementUse::Bound::NumbersOnly);
    for (size_t i = 0; i < values.size(); ++i) sqlite3_bind_double(*stmt, int(i) + 1, values[i]);
    return stepUpdate(*stmt, static_cast<int>(values.size()), rowid);
}

Status Table::remove(qint64 rowid) {
    if (Status s = checkWritable(); !s)
        return s;
    Result<sqlite3_stmt*> stmt = prepare(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(schema::quoted(layout().name())));
    if (!stmt)
        return stmt.status();
    StatementUse use(*stmt);
    sqlite3_bind_int64(*stmt, 1, rowid);
    const int rc = sqlite3_step(*stmt);
    if (rc != SQLITE_DONE)
        return failure(rc, messages::kDeleting);
    // Deleting an absent rowid changes nothing and reports NotFound.
    if (sqlite3_changes(db_) == 0) {
        return Status::failure(ErrorCode::NotFound,
                               messages::noRow(schema::displayName(path_), rowid));
    }
    return Status();
}

// Deletes every row, but the table and its indexes stay.
Status Table::empty() {
    if (Status s = checkWritable(); !s)
        return s;
    return execute(QStringLiteral("DELETE FROM %1").arg(schema::quoted(layout().name())));
}

// The rowid is parameter 1, followed by one parameter per field, so 34 fields give 35
// placeholders.
Result<sqlite3_stmt*> Table::insertAtStatement() {
    return prepare(QStringLiteral("INSERT INTO %1 (rowid,%2) VALUES (?%3)")
                       .arg(schema::quoted(layout().name()), columnsSql_,
                            QStringLiteral(",?").repeated(layout().fieldCount())));
}

// A rowid already in the table makes the step fail, because rowids are unique, and failure()
// reports it.
Status Table::insertWithRowid(sqlite3_stmt* stmt, qint64 rowid, const QVariantList& values) {
    StatementUse use(stmt);
    sqlite3_bind_int64(stmt, 1, rowid);
    if (Status s = bindRow(stmt, 2, values); !s)
        return s;
    if (const int rc = sqlite3_step(stmt); rc != SQLITE_DONE)
        return failure(rc, messages::kWriting);
    return Status();
}

Status Table::insertAt(qint64 rowid, const QVariantList& values) {
    if (Status s = checkWritable(); !s)
        return s;
    Result<sqlite3_stmt*> stmt = insertAtStatement();
    if (!stmt)
        return stmt.status();
    return insertWithRowid(*stmt, rowid, values);
}

// Empties the table and writes the given rows with their own rowids, all between Transaction tx
// and tx.commit(). Any failure returns before the commit. Each Row's values are bound by position,
// so they must follow this table's field order.
Status Table::replaceRows(const QList<Row>& rows) {
    if (Status s = checkWritable(); !s)
        return s;
    Transaction tx(*this);
    if (!tx.status())
        return tx.status();
    if (Status s = empty(); !s)
        return s;
    Result<sqlite3_stmt*> stmt = insertAtStatement();
    if (!stmt)
        return stmt.status();
    for (const Row& row : rows) {
        if (Status s = insertWithRowid(*stmt, row.rowid(), row.values()); !s)
            return s;
    }
    return tx.commit();
}

// ---- the table as a whole --------------------------------------------------------------------

Table::Snapshot::~Snapshot() {
    if (db_)
        sqlite3_close(db_);
}

Table::Snapshot::Snapshot(Snapshot&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Table::Snapshot& Table::Snapshot::operator=(Snapshot&& other) noexcept {
    if (this != &other) {
        if (db_)
            sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

namespace {

// Copies every page of one database into another (the engine's backup), in one transaction of
// the target.
int copyPages(sqlite3* to, sqlite3* from) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    // backup_init reports its reason as the target connection's error code.
    if (!backup)
        return sqlite3_errcode(to);
    // -1 copies every page in one step.
    const int rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    // The step's error wins. Otherwise finish's result is returned, which is SQLITE_OK after a
    // complete copy.
    return rc == SQLITE_DONE ? finished : rc;
}

}  // namespace

// Copies the whole file, page by page, into an in-memory database, so that restore() can later put
// every page back.
Result<Table::Snapshot> Table::snapshot() const {
    if (!db_)
        return notOpen();
    Snapshot copy;
    int rc =
        sqlite3_open_v2(":memory:", &copy.db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        rc = copyPages(copy.db_, db_);
    // If the open itself failed, copy may still hold a connection, and its destructor closes it.
    if (rc != SQLITE_OK)
        return failure(rc, messages::kReading);
    return copy;
}

// Overwrites this file with the snapshot's pages. The layout kept by this handle is not read
// again.
Status Table::restore(const Snapshot& snapshot) {
    if (Status s = checkWritable(); !s)
        return s;
    if (!snapshot.db_)
        return Status::failure(ErrorCode::NotFound, messages::kNoSnapshot);
    if (const int rc = copyPages(db_, snapshot.db_); rc != SQLITE_OK)
        return failure(rc, messages::kWriting);
    return Status();
}

// Whether every cell of the whole table is a stored value. A read-only handle checks once and
// keeps the verdict in storedOnly_, which scanStored() also uses.
bool Table::holdsStoredValuesOnly() const {
    if (!db_)
        return false;
    // A read-only handle sees no writes of its own: it is read once.
    if (storedOnly_)
        return *storedOnly_;
    const bool stored = readsStoredValuesOnly();
    if (mode_ == OpenMode::ReadOnly)
        storedOnly_ = stored;
    return stored;
}

bool Table::readsStoredEncoding() const {
    // Text kept in another encoding would be converted on every read.
    Result<sqlite3_stmt*> encoding = prepare(QStringLiteral("PRAGMA encoding"));
    if (!encoding)
        return false;
    StatementUse use(*encoding);
    // A file's text encoding is fixed when the file is made, so a UTF-16 file fails here every
    // time.
    return sqlite3_step(*encoding) == SQLITE_ROW &&
           qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(*encoding, 0)), "UTF-8") == 0;
}

bool Table::readsStoredValuesOnly() const {
    if (!readsStoredEncoding())
        return false;
    const Layout& l = layout();
    Result<sqlite3_stmt*> stmt =
        prepare(QStringLiteral("SELECT %1 FROM %2").arg(columnsSql_, schema::quoted(l.name())));
    if (!stmt)
        return false;
    StatementUse use(*stmt);
    const int n = l.fieldCount();
    int rc;
    // Stops at the first unfit cell. A read error also ends in false.
    while ((rc = sqlite3_step(*stmt)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            if (!isStoredValue(cellOf(*stmt, i), l.field(i)))
                return false;
        }
    }
    return rc == SQLITE_DONE;
}

// ---- rows moved between table files inside the engine ----------------------------------------

namespace {
// The schema name under which the source file is attached to this connection.
const QString kSourceSchema = QStringLiteral("nuca_source");
}  // namespace

// Attaches the source's file to this connection so appendFromSource() can copy rows with one
// INSERT … SELECT. Any earlier source is detached first. Only the source's layout is kept, not the
// source handle.
Status Table::attachSource(const Table& source) {
    if (Status s = checkWritable(); !s)
        return s;
    if (!source.isOpen())
        return source.notOpen();
    detachSource();
    // ATTACH cannot run while this connection has a transaction open, so a pending write refuses
    // it as busy.
    if (!sqlite3_get_autocommit(db_)) {
        return Status::failure(
            ErrorCode::Busy,
            messages::busyWriting(schema::displayName(path_), schema::displayName(source.path())));
    }
    // A file from outside moves as it is only when nothing in it needs converting or refusing.
    if (source.mode() == OpenMode::ReadOnly && !source.holdsStoredValuesOnly()) {
        return Status::failure(ErrorCode::InvalidValue,
                               messages::needsCheckedCopy(schema::displayName(source.path())));
    }
    // The limit rises to one only for the attachment, and goes back to zero on failure and in
    // detachSource().
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 1);
    Result<sqlite3_stmt*> stmt = prepare(QStringLiteral("ATTACH ? AS ") + kSourceSchema);
    int rc = SQLITE_ERROR;
    if (stmt) {
        StatementUse use(*stmt);
        // The path is bound as a parameter, in the file system's encoding as openFile() uses.
        const QByteArray name = QFile::encodeName(source.path());
        sqlite3_bind_text(*stmt, 1, name.constData(), static_cast<int>(name.size()),
                          SQLITE_TRANSIENT);
        rc = sqlite3_step(*stmt);
    }
    if (rc != SQLITE_DONE) {
        sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
        return stmt ? failure(rc, messages::kReading) : stmt.status();
    }
    // source_ doubles as the flag that a source is attached.
    source_ = source.layout_;
    return Status();
}

void Table::detachSource() {
    if (!source_)
        return;
    source_.reset();
    (void)execute(QStringLiteral("DETACH ") + kSourceSchema);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
}

Status Table::appendFromSource(const QStringList& fields) {
    return appendFromSource(fields, nullptr, {});
}

Status Table::appendFromSource(const QStringList& fields, std::span<const qint64> rowids,
                               const QStringList& emptyAsNull) {
    return appendFromSource(fields, &rowids, emptyAsNull);
}

// Each named field must exist in both layouts with the same type and width, and is matched by
// name. Fields listed in emptyAsNull copy an empty text as NULL through NULLIF. New rows get new
// rowids in source order.
Status Table::appendFromSource(const QStringList& fields, const std::span<const qint64>* rowids,
                               const QStringList& emptyAsNull) {
    if (Status s = checkWritable(); !s)
        return s;
    if (!source_)
        return Status::failure(ErrorCode::NotOpen, messages::kNoSource);
    const Layout& to = layout();
    const Layout& from = *source_;
    // Every field in place and the same layout on both sides: the engine copies the stored
    // records as they are.
    bool whole = fields.size() == to.fieldCount() && to.fields() == from.fields();
    QStringList targetColumns;
    QStringList sourceColumns;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int t = to.indexOf(fields.at(i));
        if (t < 0) {
            return Status::failure(ErrorCode::UnknownField,
                                   messages::noField(schema::displayName(path_), fields.at(i)));
        }
        const int f = from.indexOf(fields.at(i));
        if (f < 0 || from.field(f).type != to.field(t).type ||
            from.field(f).width != to.field(t).width) {
            return Status::failure(ErrorCode::WrongLayout,
                                   messages::noSourceField(to.field(t).name));
        }
        // A whole copy also needs every named field at its own position, that is, all fields
        // listed in file order.
        whole = whole && t == i;
        targetColumns << schema::quoted(to.field(t).name);
        const QString column = schema::quoted(from.field(f).name);
        // NULLIF changes values, so such a copy is never a whole one.
        if (emptyAsNull.contains(fields.at(i), Qt::CaseInsensitive)) {
            whole = false;
            sourceColumns << QStringLiteral("NULLIF(%1,'')").arg(column);
        } else {
            sourceColumns << column;
        }
    }
    const QString into = QStringLiteral("INSERT INTO main.%1").arg(schema::quoted(to.name()));
    const QString table = kSourceSchema + QLatin1Char('.') + schema::quoted(from.name());
    // A whole copy without rowids moves the records with SELECT *.
    if (whole && !rowids)
        return execute(QStringLiteral("%1 SELECT * FROM %2").arg(into, table));
    // ORDER BY rowid appends the rows in source order. The BETWEEN term takes one run of rowids
    // per step.
    const QString sql =
        QStringLiteral("%1 (%2) SELECT %3 FROM %4%5 ORDER BY rowid")
            .arg(into, targetColumns.join(QLatin1Char(',')), sourceColumns.join(QLatin1Char(',')),
                 table, rowids ? QStringLiteral(" WHERE rowid BETWEEN ?1 AND ?2") : QString());
    if (!rowids)
        return execute(sql);
    Result<sqlite3_stmt*> stmt = prepare(sql);
    if (!stmt)
        return stmt.status();
    // Runs of consecutive rowids, one statement each.
    for (size_t i = 0; i < rowids->size();) {
        const qint64 first = (*rowids)[i];
        size_t end = i + 1;
        while (end < rowids->size() && (*rowids)[end] == first + qint64(end - i)) ++end;
        const qint64 last = first + qint64(end - i) - 1;
        StatementUse use(*stmt);
        sqlite3_bind_int64(*stmt, 1, first);
        sqlite3_bind_int64(*stmt, 2, last);
        if (const int rc = sqlite3_step(*stmt); rc != SQLITE_DONE)
            return failure(rc, messages::kWriting);
        // A run that copied fewer rows than it spans lacks some source rowid. Rows copied by this
        // run and earlier ones stay in the table.
        if (sqlite3_changes(db_) != last - first + 1) {
            return Status::failure(ErrorCode::NotFound, messages::noSourceRows(first, last));
        }
        i = end;
    }
    return Status();
}

}  // namespace store
