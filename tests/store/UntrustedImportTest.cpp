/*
 * Checks store::importUntrusted, which copies a detail document into a fresh table at target().
 * makeDocument writes a good document through the program's own Table. Most refusal cases then
 * change that document with the plain sqlite3 engine, which bypasses every check the program
 * makes. Each refusal must report the expected code, and the expected message where one is given,
 * and must leave no target file behind. A further test checks that holdsStoredValuesOnly and
 * attachSource accept exactly the files whose moved rows equal what an import gives, and the last
 * test checks that an import leaves the source's bytes unchanged.
 */
#include "QtPrinters.h"
#include "TestFolders.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/TableFiles.h"
#include "store/TableSchema.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using store::ErrorCode;
using store::Table;
namespace layouts = store::layouts;

// Runs SQL on a file with the plain engine, as a foreign program (or an attacker) would.
void rawSql(const QString& path, const QString& sql) {
    // An ASSERT here fails the test but returns only from this helper, so the calling case still
    // runs the import on whatever file exists.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    // Any error text is allocated by sqlite and handed back in `error`; sqlite3_free accepts the
    // null it stays on success.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The detail table of the program, by hand, with one column declared differently.
QString detailSqlWith(const QString& from, const QString& to) {
    // The replacement is plain text on the generated CREATE TABLE. `from` must match the
    // generator's spelling exactly, such as "\"BH\" VARCHAR(8)", or the table comes out unchanged.
    return store::schema::createTableSql(layouts::detail()).replace(from, to);
}

class UntrustedImport : public ::testing::Test {
  protected:
    // Creates the Temp_ folder that target() lives in, with an unrelated file already inside, so
    // every import writes into an existing, non-empty folder.
    void SetUp() override { tmp.writeFile(QStringLiteral("Temp_/other.dat"), "x"); }

    // A document detail table as the program writes it.
    QString makeDocument(const QString& name) {
        // Row 1 holds an apostrophe, Chinese text in Chinese-named fields and the tiny value
        // 1e-10. Row 2 sets only Name and leaves every other field unset.
        const QString path = tmp.path(name);
        Table t;
        EXPECT_TRUE(t.create(path, layouts::detail()).ok());
        EXPECT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("O'Brien's 汤")},
                              {QStringLiteral("用量"), 150.0},
                              {QStringLiteral("Y28"), 1e-10},
                              {QStringLiteral("关联"), QStringLiteral("早餐米饭")}})
                        .ok());
        // Name is given as a null QString. After import the first test expects this Name to be
        // non-null, while row 2's unset fields stay null.
        EXPECT_TRUE(t.append({{QStringLiteral("Name"), QString()}}).ok());
        return path;
    }

    // Every refusal case checks afterwards that this file does not exist.
    QString target() const { return tmp.path(QStringLiteral("Temp_/Nuca_S.Dat")); }

    test::TempProgramFolder tmp;
};

TEST_F(UntrustedImport, CopiesAGoodFileIntoAFreshTable) {
    const QString source = makeDocument(QStringLiteral("doc.dat"));
    // Two candidate layouts are offered; the result names the one the file matched, here detail,
    // the layout makeDocument wrote.
    const auto layout =
        store::importUntrusted(source, {layouts::detail27(), layouts::detail()}, target());
    ASSERT_TRUE(layout.ok()) << layout.message().toStdString();
    EXPECT_EQ(*layout, layouts::detail());

    Table t;
    ASSERT_TRUE(t.open(target()).ok());
    const auto rows = t.rows();
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).text(QStringLiteral("Name")), QStringLiteral("O'Brien's 汤"));
    EXPECT_EQ(rows->at(0).number(QStringLiteral("Y28")), 1e-10);
    // BH was never set in row 1, so it must stay null rather than becoming 0 or empty text.
    EXPECT_TRUE(rows->at(0).isNull(QStringLiteral("BH")));
    EXPECT_FALSE(rows->at(1).isNull(QStringLiteral("Name")));
    EXPECT_TRUE(rows->at(1).isNull(QStringLiteral("用量")));
}

TEST_F(UntrustedImport, RefusesEverythingElseAndCreatesNothing) {
    // Each case builds its own source file under a distinct name, so no case sees another case's
    // changes.
    struct Case {
        const char* what;
        std::function<QString()> make;
        ErrorCode code;
        const char* message;  // empty: not checked
    } cases[] = {
        {"a file of the old engine",
         [&] { return tmp.writeFile(QStringLiteral("a.dat"), QByteArray(4096, '\x03')); },
         ErrorCode::NotATable, "“a.dat”不是本程序的数据表"},
        {"an empty file", [&] { return tmp.writeFile(QStringLiteral("b.dat"), QByteArray()); },
         ErrorCode::NotATable, "“b.dat”不是本程序的数据表（空文件）"},
        {"a database of another program",
         [&] {
             const QString p = tmp.path(QStringLiteral("c.dat"));
             rawSql(p, store::schema::createTableSql(layouts::detail()));
             return p;
         },
         ErrorCode::NotATable, "“c.dat”不是本程序的数据表（是其他程序的数据库）"},
        {"a newer format",
         [&] {
             const QString p = makeDocument(QStringLiteral("d.dat"));
             // Raises user_version above the 1 that the hand-built files use, so the message names
             // a newer program.
             rawSql(p, QStringLiteral("PRAGMA user_version=2"));
             return p;
         },
         ErrorCode::NotATable, "“d.dat”不是本程序的数据表（由更新版本的程序创建）"},
        {"a WAL file",
         [&] {
             const QString p = makeDocument(QStringLiteral("e.dat"));
             rawSql(p, QStringLiteral("PRAGMA journal_mode=WAL"));
             return p;
         },
         ErrorCode::NotATable, ""},
        {"a trigger",
         [&] {
             const QString p = makeDocument(QStringLiteral("f.dat"));
             rawSql(p, QStringLiteral("CREATE TRIGGER t AFTER INSERT ON \"Detail\" BEGIN "
                                      "DELETE FROM \"Detail\"; END"));
             return p;
         },
         ErrorCode::WrongLayout, "“f.dat”的表结构不对：含有触发器“t”"},
        {"a view",
         [&] {
             const QString p = makeDocument(QStringLiteral("g.dat"));
             rawSql(p, QStringLiteral("CREATE VIEW v AS SELECT * FROM \"Detail\""));
             return p;
         },
         ErrorCode::WrongLayout, "“g.dat”的表结构不对：含有视图“v”"},
        {"a second table",
         [&] {
             const QString p = makeDocument(QStringLiteral("h.dat"));
             rawSql(p, QStringLiteral("CREATE TABLE extra (x)"));
             return p;
         },
         ErrorCode::WrongLayout, "“h.dat”的表结构不对：含有多个表"},
        {"an extra column",
         [&] {
             const QString p = makeDocument(QStringLiteral("i.dat"));
             rawSql(p, QStringLiteral("ALTER TABLE \"Detail\" ADD COLUMN extra VARCHAR(8)"));
             return p;
         },
         ErrorCode::WrongLayout, ""},
        {"a column of another type",
         [&] {
             const QString p = tmp.path(QStringLiteral("j.dat"));
             // Sets the program's application id and user_version 1 by hand, so the file passes
             // the identity checks and fails only on BH's declared type, TEXT instead of
             // VARCHAR(8).
             rawSql(p, QStringLiteral("PRAGMA application_id=%1; PRAGMA user_version=1; %2")
                           .arg(store::schema::kApplicationId)
                           .arg(detailSqlWith(QStringLiteral("\"BH\" VARCHAR(8)"),
                                              QStringLiteral("\"BH\" TEXT"))));
             return p;
         },
         ErrorCode::WrongLayout, "“j.dat”的表结构不对：字段“BH”的类型“TEXT”不是本程序的"},
        {"a column with a default",
         [&] {
             const QString p = tmp.path(QStringLiteral("k.dat"));
             rawSql(p, QStringLiteral("PRAGMA application_id=%1; PRAGMA user_version=1; %2")
                           .arg(store::schema::kApplicationId)
                           .arg(detailSqlWith(
                               QStringLiteral("\"BH\" VARCHAR(8)"),
                               QStringLiteral("\"BH\" VARCHAR(8) DEFAULT (random())"))));
             return p;
         },
         ErrorCode::WrongLayout, "“k.dat”的表结构不对：表“Detail”的定义不是本程序的"},
        {"an index on an expression",
         [&] {
             const QString p = makeDocument(QStringLiteral("l.dat"));
             rawSql(p, QStringLiteral("CREATE INDEX x ON \"Detail\" (lower(\"Name\"))"));
             return p;
         },
         ErrorCode::WrongLayout, ""},
        {"a table of another layout",
         [&] {
             const QString p = tmp.path(QStringLiteral("m.dat"));
             Table t;
             EXPECT_TRUE(t.create(p, layouts::master()).ok());
             return p;
         },
         ErrorCode::WrongLayout, "“m.dat”不是所需的数据表（它是“Master”表）"},
        {"a value wider than its field",
         [&] {
             const QString p = makeDocument(QStringLiteral("n.dat"));
             // No WHERE clause is used, so both rows get 29 bytes, one over the limit of 28. The
             // message names row 1, the first row that fails.
             rawSql(p, QStringLiteral("UPDATE \"Detail\" SET \"Name\" = '%1'")
                           .arg(QString(29, QLatin1Char('x'))));
             return p;
         },
         ErrorCode::InvalidValue, "“n.dat”第 1 行：“Name”最多 28 个字节（14 个汉字）"},
        {"text in a number field",
         [&] {
             const QString p = makeDocument(QStringLiteral("o.dat"));
             rawSql(p, QStringLiteral("UPDATE \"Detail\" SET \"Y01\" = 'abc'"));
             return p;
         },
         ErrorCode::InvalidValue, ""},
        {"a missing file", [&] { return tmp.path(QStringLiteral("none.dat")); },
         ErrorCode::NotFound, ""},
    };
    // For every case, the code must match, the message must match when it is non-empty (tested by
    // its first character), and the target must not exist.
    for (const auto& c : cases) {
        const QString source = c.make();
        const auto result =
            store::importUntrusted(source, {layouts::detail27(), layouts::detail()}, target());
        EXPECT_EQ(result.code(), c.code) << c.what << ": " << result.message().toStdString();
        if (*c.message) {
            EXPECT_EQ(result.message(), QString::fromUtf8(c.message)) << c.what;
        }
        EXPECT_FALSE(QFile::exists(target())) << c.what;
    }
}

// A file from outside moves between tables as the engine stores it only when every value is
// what this program would store; anything else has to take the way value by value, which
// converts or refuses it. Then the rows moved are the rows an import gives.
TEST_F(UntrustedImport, OnlyFilesOfStoredValuesMoveAsTheyAre) {
    // Only the first case leaves the file as written; every other case breaks one value, and those
    // files must take the value-by-value way.
    const struct {
        const char* what;
        const char* sql;  // run on the document
        bool stored;
    } cases[] = {
        {"as the program writes it", "", true},
        {"text too wide", "UPDATE Detail SET Name = '123456789012345678901234567890'", false},
        {"text in a number field", "UPDATE Detail SET \"用量\" = '12g'", false},
        {"an infinite number", "UPDATE Detail SET Y01 = 1e999", false},
        {"bytes in a text field", "UPDATE Detail SET \"关联\" = x'41'", false},
        {"bytes that are not UTF-8", "UPDATE Detail SET Name = CAST(x'C3A9C3' AS TEXT)", false},
        {"a character without GBK form", "UPDATE Detail SET Name = 'ก'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = makeDocument(QStringLiteral("doc.dat"));
        // The WHERE clause confines each change to row 1, so row 2 keeps the values makeDocument
        // wrote.
        if (*c.sql)
            rawSql(source, QString::fromUtf8(c.sql) + QStringLiteral(" WHERE rowid = 1"));
        Table in;
        // Read-only access is enough for the check, which must agree with the case's `stored`
        // flag.
        ASSERT_TRUE(in.open(source, store::OpenMode::ReadOnly).ok());
        EXPECT_EQ(in.holdsStoredValuesOnly(), c.stored);

        Table out;
        ASSERT_TRUE(out.create(tmp.path(QStringLiteral("Temp_/moved.dat")), layouts::detail(),
                               store::OpenMode::Scratch)
                        .ok());
        // A file holding a value the program would not store is refused here with InvalidValue,
        // and nothing is appended.
        const store::Status attached = out.attachSource(in);
        if (!c.stored) {
            EXPECT_EQ(attached.code(), ErrorCode::InvalidValue);
            continue;
        }
        ASSERT_TRUE(attached.ok());
        ASSERT_TRUE(out.appendFromSource(layouts::detail().fieldNames()).ok());
        // The same source also goes through the full import, and its rows become the expected
        // result for the moved rows.
        ASSERT_TRUE(store::importUntrusted(source, {layouts::detail()}, target()).ok());
        Table imported;
        ASSERT_TRUE(imported.open(target()).ok());
        const QList<store::Row> expected = *imported.rows();
        const QList<store::Row> moved = *out.rows();
        ASSERT_EQ(moved.size(), expected.size());
        // Rows are compared value by value, so copying the engine's stored values and importing
        // must give identical rows.
        for (qsizetype i = 0; i < moved.size(); ++i)
            EXPECT_EQ(moved.at(i).values(), expected.at(i).values());
    }
}

TEST_F(UntrustedImport, ReadingDoesNotWriteTheSource) {
    const QString source = makeDocument(QStringLiteral("doc.dat"));
    // The source's bytes are taken before the import, so any write at all shows up as a
    // difference.
    const QByteArray before = tmp.readFile(QStringLiteral("doc.dat"));
    ASSERT_TRUE(store::importUntrusted(source, {layouts::detail()}, target()).ok());
    EXPECT_EQ(tmp.readFile(QStringLiteral("doc.dat")), before);
    // A leftover "-journal" file would mean the engine began a write transaction on the source.
    EXPECT_FALSE(QFile::exists(source + QStringLiteral("-journal")));
}

}  // namespace
