/*
 * Tests store::Table, a handle on one table file described by a Layout. Rows are appended, updated
 * and removed, each value converted to its field's type and checked against its width. Reads take
 * filters of field-value pairs in rows, count, scan, contains, nextRowid and findFirst.
 * Transaction and TransactionGroup bound writes, attachSource copies rows between files, and
 * copyFile, deleteTable and openWorkspaceTables act on whole files. Every call returns a Status or
 * Result, whose ok, code and message are checked before unwrapping with *.
 */
#include "QtPrinters.h"
#include "TestFolders.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/TableFiles.h"
#include "store/Transaction.h"
#include "store/WorkspaceTables.h"

#include <QDir>
#include <QFile>

#include <array>
#include <limits>
#include <span>

#include <gtest/gtest.h>

namespace {

using store::ErrorCode;
using store::OpenMode;
using store::Row;
using store::Table;
using store::Values;
namespace layouts = store::layouts;

// Texts of one field in row order, so a comparison checks order as well as content.
QStringList column(const QList<Row>& rows, const QString& field) {
    QStringList out;
    for (const Row& r : rows) out << r.text(field);
    return out;
}

class TableTest : public ::testing::Test {
  protected:
    // Path inside this test's own temporary folder.
    QString file(const QString& name) const { return tmp.path(name); }

    // A detail table with rows of two dishes of breakfast and one of lunch.
    void makeDiary(Table& t) {
        // Rows get rowids 1 to 5 in the listed order. Later tests remove rowid 2 (鸡蛋) and update
        // rowid 3 (水) by number, and the 早餐米饭 filter gives rowids 1, 3 and 5.
        ASSERT_TRUE(t.create(file(QStringLiteral("Nuca0_s.dat")), layouts::detail()).ok());
        const struct {
            const char* name;
            double amount;
            const char* link;
        } rows[] = {
            {"粳米", 100, "早餐米饭"},  {"鸡蛋", 50, "早餐炒蛋"}, {"水", 200, "早餐米饭"},
            {"猪肉", 80, "午餐红烧肉"}, {"盐", 1, "早餐米饭"},
        };
        for (const auto& r : rows) {
            ASSERT_TRUE(t.append({{QStringLiteral("Name"), QString::fromUtf8(r.name)},
                                  {QStringLiteral("用量"), r.amount},
                                  {QStringLiteral("关联"), QString::fromUtf8(r.link)}})
                            .ok());
        }
    }

    test::TempProgramFolder tmp;
};

TEST_F(TableTest, WorkspaceTablesGetTheirLayoutsAndReadThemBack) {
    const QString folder = file(QStringLiteral("Working"));
    for (auto kind : {store::WorkspaceKind::Day, store::WorkspaceKind::Summary}) {
        const QString base =
            kind == store::WorkspaceKind::Day ? QStringLiteral("Nuca0") : QStringLiteral("Nuca7");
        Table detail;
        Table master;
        // Neither Working/ nor the files exist yet, so this call creates all of them.
        const auto created = store::openWorkspaceTables(folder, base, kind, detail, master);
        ASSERT_TRUE(created.ok()) << created.status.message().toStdString();
        detail.close();
        master.close();

        // Opened again, from the files alone.
        const auto opened = store::openWorkspaceTables(folder, base, kind, detail, master);
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(detail.layout().fieldNames(), layouts::detail().fieldNames());
        EXPECT_EQ(detail.layout().fieldCount(), 34);
        // Day and Summary share the detail layout but differ in master: 7 fields for a day, the 4
        // of summaryMaster for a summary.
        EXPECT_EQ(master.layout().fieldCount(), kind == store::WorkspaceKind::Day ? 7 : 4);
        EXPECT_EQ(detail.path(), folder + QLatin1Char('/') + base + QStringLiteral("_s.dat"));
    }

    // A day opened on the summary files finds the wrong master and says which table failed.
    Table detail;
    Table master;
    const auto wrong = store::openWorkspaceTables(folder, QStringLiteral("Nuca7"),
                                                  store::WorkspaceKind::Day, detail, master);
    // The Nuca7 master has the 4-field summary layout, so opening it as a day fails at the master.
    // Neither handle is left open, although the detail file itself fitted.
    EXPECT_EQ(wrong.failed, store::WorkspaceOpenResult::Failed::Master);
    EXPECT_EQ(wrong.status.code(), ErrorCode::WrongLayout);
    EXPECT_FALSE(detail.isOpen());
    EXPECT_FALSE(master.isOpen());
}

TEST_F(TableTest, WorkspaceTablesAreFoundIgnoringCase) {
    const QString folder = file(QStringLiteral("Working"));
    QDir().mkpath(folder);
    Table t;
    // The file exists only in upper case; opening base Nuca3 must find it and report that spelling
    // as its path.
    ASSERT_TRUE(t.create(folder + QStringLiteral("/NUCA3_S.DAT"), layouts::detail()).ok());
    ASSERT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("粳米")}}).ok());
    t.close();
    Table detail;
    Table master;
    ASSERT_TRUE(store::openWorkspaceTables(folder, QStringLiteral("Nuca3"),
                                           store::WorkspaceKind::Day, detail, master)
                    .ok());
    EXPECT_EQ(detail.path(), folder + QStringLiteral("/NUCA3_S.DAT"));
    EXPECT_EQ(*detail.count(), 1);
}

TEST_F(TableTest, EveryLayoutReadsBackExactly) {
    for (const store::Layout& layout : layouts::all()) {
        const QString path = file(layout.name() + QStringLiteral(".dat"));
        Table t;
        ASSERT_TRUE(t.create(path, layout).ok()) << layout.name().toStdString();
        t.close();
        ASSERT_TRUE(t.open(path).ok()) << layout.name().toStdString();
        // Equality after reopening shows that, for every layout, the file keeps all that Layout
        // compares.
        EXPECT_EQ(t.layout(), layout) << layout.name().toStdString();
    }
}

TEST_F(TableTest, LinkFilterShowsOneDishAndNoFilterShowsAll) {
    Table t;
    makeDiary(t);
    const store::Filter rice = {{QStringLiteral("关联"), QStringLiteral("早餐米饭")}};
    // Rows linked to 早餐米饭 come back in table order, rowids 1, 3 and 5.
    EXPECT_EQ(column(*t.rows(rice), QStringLiteral("Name")),
              (QStringList{QStringLiteral("粳米"), QStringLiteral("水"), QStringLiteral("盐")}));
    EXPECT_EQ(*t.count(rice), 3);
    // A query with a filter leaves nothing behind on the handle.
    EXPECT_EQ(t.rows()->size(), 5);
    EXPECT_EQ(*t.count(), 5);
}

// Bulk passes read and write fields by their place in the layout; a wrong place or a value
// the field cannot hold is refused like a wrong name.
TEST_F(TableTest, PositionalScanAndUpdateFollowTheLayout) {
    Table t;
    makeDiary(t);
    const int name = t.layout().indexOf(QStringLiteral("Name"));
    const int amount = t.layout().indexOf(QStringLiteral("用量"));
    // indexOf ignores case, so "y02" finds Y02; on detail the positions are BH 0, Name 1, 用量 2 and
    // Y02 4.
    const int energy = t.layout().indexOf(QStringLiteral("y02"));
    const int code = t.layout().indexOf(QStringLiteral("BH"));

    QList<qint64> rowids;
    QStringList seen;
    const std::array<int, 2> read{amount, name};  // any order, values come back in it
    ASSERT_TRUE(t.scan(store::Filter{{QStringLiteral("关联"), QStringLiteral("早餐米饭")}}, read,
                       [&](const store::ScanRow& r) {
                           rowids << r.rowid();
                           seen << r.text(1) + QLatin1Char('=') + r.value(0).toString();
                           // Returning true asks for the next row.
                           return true;
                       })
                    .ok());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("粳米=100"), QStringLiteral("水=200"),
                                 QStringLiteral("盐=1")}));

    const std::array<int, 2> write{energy, amount};
    const std::array<QVariant, 2> values{QVariant(346.0), QVariant(QStringLiteral("150"))};
    // 用量 is a float field, so the text "150" is stored as the number 150.0.
    ASSERT_TRUE(t.updateAt(rowids.at(0), write, values).ok());
    const Row changed = *t.row(rowids.at(0));
    EXPECT_EQ(changed.value(QStringLiteral("y02")), QVariant(346.0));
    EXPECT_EQ(changed.value(QStringLiteral("用量")), QVariant(150.0));

    // fieldCount is one past the last position (34 on detail), so this position lies outside the
    // layout.
    const std::array<int, 1> outside{t.layout().fieldCount()};
    const std::array<QVariant, 1> one{QVariant(1.0)};
    EXPECT_EQ(t.updateAt(rowids.at(0), outside, one).code(), ErrorCode::UnknownField);
    const std::array<int, 1> codeOnly{code};
    const std::array<QVariant, 1> tooLong{QVariant(QString(41, QLatin1Char('x')))};
    // BH is 8 wide, so 41 characters are refused.
    EXPECT_EQ(t.updateAt(rowids.at(0), codeOnly, tooLong).code(), ErrorCode::InvalidValue);
    // Two positions with only one value also gives UnknownField.
    EXPECT_EQ(t.updateAt(rowids.at(0), write, one).code(), ErrorCode::UnknownField);
    // No row has rowid 9999.
    EXPECT_EQ(t.updateAt(9999, codeOnly, one).code(), ErrorCode::NotFound);
    // Nothing of the refused changes arrived.
    EXPECT_EQ(t.row(rowids.at(0))->values(), changed.values());

    // Numbers go straight to float fields; what is no finite number for a float field is
    // refused as any value is.
    const std::array<int, 2> nutrients{energy, t.layout().indexOf(QStringLiteral("y03"))};
    const std::array<double, 2> figures{223.0, 7.5};
    // The double overload writes Y02 = 223 and Y03 = 7.5 on rowid 3.
    ASSERT_TRUE(t.updateAt(rowids.at(1), nutrients, figures).ok());
    const std::array<double, 2> notFinite{std::numeric_limits<double>::infinity(), 1.0};
    EXPECT_EQ(t.updateAt(rowids.at(1), nutrients, notFinite).code(), ErrorCode::InvalidValue);
    const std::array<int, 2> withText{energy, name};
    EXPECT_TRUE(t.updateAt(rowids.at(1), withText, figures).ok());  // 7.5 as text "7.5"

    int visited = 0;
    // Starts at 1, so the later nullopt check shows that the callback overwrote it.
    std::optional<double> nullAmount = 1;
    const std::array<int, 3> numbers{energy, t.layout().indexOf(QStringLiteral("y03")),
                                     t.layout().indexOf(QStringLiteral("y04"))};
    ASSERT_TRUE(t.scan(store::Filter(), numbers, [&](const store::ScanRow& r) {
                     if (r.rowid() == rowids.at(1)) {
                         EXPECT_EQ(r.number(0), 223.0);
                         EXPECT_EQ(r.number(1), 7.5);
                         nullAmount = r.number(2);
                         EXPECT_TRUE(r.isNull(2));
                     }
                     // ++visited < 3 returns true, true, false, so the scan stops after the third
                     // of five rows. Rowid 3 is the second row, so it is reached before the stop.
                     return ++visited < 3;
                 }).ok());
    EXPECT_EQ(visited, 3);
    // Y04 was never set, so number gives nullopt rather than zero.
    EXPECT_EQ(nullAmount, std::nullopt);
    EXPECT_EQ(t.row(rowids.at(1))->text(QStringLiteral("Name")), QStringLiteral("7.5"));
}

TEST_F(TableTest, FiltersCombineConditionsAndConvertTheirValues) {
    Table t;
    makeDiary(t);
    EXPECT_EQ(column(*t.rows({{QStringLiteral("关联"), QStringLiteral("午餐红烧肉")}}),
                     QStringLiteral("Name")),
              QStringList{QStringLiteral("猪肉")});
    // Several conditions hold together.
    EXPECT_EQ(*t.count({{QStringLiteral("关联"), QStringLiteral("早餐米饭")},
                        {QStringLiteral("用量"), 200}}),
              1);
    // A number filter on a float field given as text.
    EXPECT_EQ(*t.count({{QStringLiteral("用量"), QStringLiteral("100")}}), 1);

    // findFirst with one field looks among every row, in table order.
    const auto salt = t.findFirst(QStringLiteral("Name"), QStringLiteral("盐"));
    // findFirst gives a Result holding an optional, empty when no row matches, as the last check
    // shows.
    ASSERT_TRUE(salt.ok() && salt->has_value());
    EXPECT_EQ((*salt)->number(QStringLiteral("用量")), 1.0);
    EXPECT_TRUE(t.findFirst(QStringLiteral("Name"), QStringLiteral("猪肉"))->has_value());
    // 猪肉 belongs to 午餐红烧肉, so the two conditions together match no row; the call still succeeds,
    // with an empty optional.
    EXPECT_FALSE(t.findFirst({{QStringLiteral("Name"), QStringLiteral("猪肉")},
                              {QStringLiteral("关联"), QStringLiteral("早餐米饭")}})
                     ->has_value());
}

// contains() and nextRowid() answer what rows(filter) would show, without reading it: for
// every rowid (a deleted one and those beyond the ends too) and filters of text, numbers given
// as text, nulls and several conditions.
TEST_F(TableTest, RowChecksAgreeWithTheRowsAFilterReads) {
    Table t;
    makeDiary(t);
    const QList<Row> all = *t.rows(store::Filter());
    // Removes 水, rowid 3; the ids checked then run from 0 to last + 1 = 6, taking in the gap and
    // one id past each end.
    ASSERT_TRUE(t.remove(all.at(2).rowid()).ok());  // a gap in the rowids
    const qint64 last = all.last().rowid();
    // Rowids 1, 2, 4 and 5 remain. No filter and null BH match all four, and empty-text BH matches
    // none, as does 晚餐. 早餐米饭 gives 1 and 5, adding 用量 1 leaves 5, and 用量 "50" gives 2.
    const QList<store::Filter> filters = {
        {},
        {{QStringLiteral("关联"), QStringLiteral("早餐米饭")}},
        {{QStringLiteral("关联"), QStringLiteral("早餐米饭")}, {QStringLiteral("用量"), 1}},
        {{QStringLiteral("用量"), QStringLiteral("50")}},
        {{QStringLiteral("BH"), QVariant()}},
        {{QStringLiteral("BH"), QString()}},
        {{QStringLiteral("关联"), QStringLiteral("晚餐")}},
    };
    for (qsizetype f = 0; f < filters.size(); ++f) {
        const store::Filter& filter = filters.at(f);
        QList<qint64> shown;
        const store::Result<QList<Row>> rows = t.rows(filter);
        ASSERT_TRUE(rows.ok());
        for (const Row& r : *rows) shown << r.rowid();
        for (qint64 id = 0; id <= last + 1; ++id) {
            SCOPED_TRACE(testing::Message() << "filter " << f << ", row " << id);
            const store::Result<bool> in = t.contains(id, filter);
            ASSERT_TRUE(in.ok()) << in.message().toStdString();
            EXPECT_EQ(*in, shown.contains(id));
            // The expected next rowid is the first shown rowid above id, or none when id is at or
            // past the last match.
            std::optional<qint64> next;
            for (qint64 s : shown) {
                if (s > id) {
                    next = s;
                    break;
                }
            }
            const store::Result<std::optional<qint64>> found = t.nextRowid(id, filter);
            ASSERT_TRUE(found.ok()) << found.message().toStdString();
            EXPECT_EQ(*found, next);
        }
    }
    // A wrong field name or an unconvertible number is refused the same way rows refuses it.
    EXPECT_EQ(t.contains(1, {{QStringLiteral("饭菜名称"), QStringLiteral("x")}}).code(),
              ErrorCode::UnknownField);
    EXPECT_EQ(t.nextRowid(1, {{QStringLiteral("用量"), QStringLiteral("很多")}}).code(),
              ErrorCode::InvalidValue);
}

TEST_F(TableTest, FiltersCompareQuotesAndChineseLiterally) {
    Table t;
    ASSERT_TRUE(t.create(file(QStringLiteral("foods.dat")), layouts::detail()).ok());
    // Quote marks, a text shaped like a query condition and a lone percent sign must each be
    // matched as they are, only by their own row.
    const QStringList names = {QStringLiteral("O'Brien's 汤"), QStringLiteral("\"双引号\"鸡"),
                               QStringLiteral("x' OR '1'='1"), QStringLiteral("汤"),
                               QStringLiteral("%")};
    for (const QString& n : names) ASSERT_TRUE(t.append({{QStringLiteral("Name"), n}}).ok());
    for (const QString& n : names) {
        const auto rows = t.rows({{QStringLiteral("Name"), n}});
        ASSERT_TRUE(rows.ok()) << n.toStdString();
        EXPECT_EQ(column(*rows, QStringLiteral("Name")), QStringList{n}) << n.toStdString();
    }
    // A prefix of a stored name matches nothing: filters test for equality.
    EXPECT_EQ(*t.count({{QStringLiteral("Name"), QStringLiteral("O'Brien")}}), 0);
}

TEST_F(TableTest, FiltersRefuseUnknownFieldsAndFindNulls) {
    Table t;
    makeDiary(t);
    const store::Status s = t.rows({{QStringLiteral("饭菜名称"), QStringLiteral("x")}}).status();
    EXPECT_EQ(s.code(), ErrorCode::UnknownField);
    // The message names the file by its name alone, not its full path.
    EXPECT_EQ(s.message(), QStringLiteral("“Nuca0_s.dat”中没有字段“饭菜名称”"));
    // "很多" cannot become a number for the float field 用量.
    EXPECT_EQ(t.rows({{QStringLiteral("用量"), QStringLiteral("很多")}}).code(),
              ErrorCode::InvalidValue);

    // BH was never set: a null filter value finds the null cells, an empty text does not.
    EXPECT_EQ(*t.count({{QStringLiteral("BH"), QVariant()}}), 5);
    EXPECT_EQ(*t.count({{QStringLiteral("BH"), QString()}}), 0);
}

TEST_F(TableTest, FieldNamesIgnoreCaseEverywhere) {
    Table t;
    makeDiary(t);
    EXPECT_TRUE(t.hasField(QStringLiteral("y01")));
    // append returns the new rowid and accepts lower-case field names.
    const qint64 id = *t.append(
        {{QStringLiteral("name"), QStringLiteral("牛奶")}, {QStringLiteral("y01"), 87.5}});
    ASSERT_TRUE(t.update(id, {{QStringLiteral("NAME"), QStringLiteral("酸奶")}}).ok());
    const Row r = *t.row(id);
    EXPECT_EQ(r.text(QStringLiteral("Name")), QStringLiteral("酸奶"));
    EXPECT_EQ(r.number(QStringLiteral("Y01")), 87.5);
    EXPECT_EQ(*t.count({{QStringLiteral("nAmE"), QStringLiteral("酸奶")}}), 1);
}

TEST_F(TableTest, TextWiderThanItsFieldIsRefusedNeverCut) {
    Table master;
    ASSERT_TRUE(master.create(file(QStringLiteral("m.dat")), layouts::master()).ok());
    // Widths count bytes, two for each Chinese character and one for each Latin letter. Ten
    // characters fill the 20 bytes of 饭菜名称 exactly, and one more makes 22.
    const QString ten = QStringLiteral("一二三四五六七八九十");
    EXPECT_TRUE(master.append({{QStringLiteral("饭菜名称"), ten}}).ok());
    const auto eleven = master.append({{QStringLiteral("饭菜名称"), ten + QStringLiteral("一")}});
    EXPECT_EQ(eleven.code(), ErrorCode::InvalidValue);
    EXPECT_EQ(eleven.message(), QStringLiteral("“饭菜名称”最多 20 个字节（10 个汉字）"));
    EXPECT_EQ(master.append({{QStringLiteral("饭菜名称"), QString(21, QLatin1Char('a'))}}).code(),
              ErrorCode::InvalidValue);
    // Four characters need 8 bytes against the 7 of 餐别; the 3 characters in the message are 7
    // halved and rounded down.
    EXPECT_EQ(master.append({{QStringLiteral("餐别"), QStringLiteral("早餐早餐")}}).message(),
              QStringLiteral("“餐别”最多 7 个字节（3 个汉字）"));

    Table detail;
    ASSERT_TRUE(detail.create(file(QStringLiteral("d.dat")), layouts::detail()).ok());
    EXPECT_TRUE(
        detail.append({{QStringLiteral("Name"), QString(14, QChar(0x6C64))}}).ok());  // 28 bytes
    EXPECT_TRUE(detail.append({{QStringLiteral("Name"), QString(28, QLatin1Char('x'))}}).ok());
    const QString oddOne = QString(27, QLatin1Char('x')) + QChar(0x6C64);  // 29 bytes
    EXPECT_EQ(detail.append({{QStringLiteral("Name"), oddOne}}).message(),
              QStringLiteral("“Name”最多 28 个字节（14 个汉字）"));
    // The emoji is refused by a message of its own that names the character.
    const auto emoji = detail.append({{QStringLiteral("Name"), QString::fromUtf8("汤😀")}});
    EXPECT_EQ(emoji.code(), ErrorCode::InvalidValue);
    EXPECT_EQ(emoji.message(), QString::fromUtf8("“Name”中的字符“😀”无法保存"));

    // An update is held to the same rule and changes nothing when refused.
    const qint64 id = *detail.append({{QStringLiteral("Name"), QStringLiteral("粳米")}});
    EXPECT_EQ(detail.update(id, {{QStringLiteral("Name"), oddOne}}).code(),
              ErrorCode::InvalidValue);
    EXPECT_EQ(detail.row(id)->text(QStringLiteral("Name")), QStringLiteral("粳米"));
    // Three rows: the 14-character name, the 28 x's and 粳米; none of the refused appends left a
    // row.
    EXPECT_EQ(*detail.count(), 3);
    EXPECT_EQ(*master.count(), 1);
}

TEST_F(TableTest, ValuesAreConvertedOrRefusedByFieldType) {
    const store::Layout layout(
        QStringLiteral("Kinds"),
        {store::stringField(QStringLiteral("S"), 8), store::floatField(QStringLiteral("F")),
         store::integerField(QStringLiteral("I")), store::wordField(QStringLiteral("W")),
         store::graphicField(QStringLiteral("G")), store::memoField(QStringLiteral("M"))});
    Table t;
    ASSERT_TRUE(t.create(file(QStringLiteral("kinds.dat")), layout).ok());
    struct Case {
        const char* field;
        QVariant input;
        QVariant stored;  // invalid: refused or null (see `refused`)
        bool refused;
    } cases[] = {
        // Digits stay text in a string field (no numeric conversion by the engine).
        {"S", QStringLiteral("007"), QStringLiteral("007"), false},
        {"S", QStringLiteral("123"), QStringLiteral("123"), false},
        {"S", 100.5, QStringLiteral("100.5"), false},
        {"S", 45, QStringLiteral("45"), false},
        {"S", QByteArray("x"), QVariant(), true},
        {"F", QStringLiteral(" 12.5 "), 12.5, false},
        {"F", QStringLiteral("1E-10"), 1e-10, false},
        {"F", QStringLiteral(""), QVariant(), false},
        {"F", QStringLiteral("12,5"), QVariant(), true},
        {"F", QStringLiteral("abc"), QVariant(), true},
        {"F", std::numeric_limits<double>::quiet_NaN(), QVariant(), true},
        {"F", true, QVariant(), true},
        {"I", 45, qint64(45), false},
        {"I", QStringLiteral("45"), qint64(45), false},
        {"I", 45.0, qint64(45), false},
        {"I", 45.5, QVariant(), true},
        {"I", qint64(2147483648LL), QVariant(), true},
        {"I", qint64(-2147483648LL), qint64(-2147483648LL), false},
        {"W", 65535, qint64(65535), false},
        {"W", 65536, QVariant(), true},
        {"W", -1, QVariant(), true},
        {"G", QByteArray("\x89PNG\0\1", 6), QByteArray("\x89PNG\0\1", 6), false},
        {"G", QStringLiteral("picture"), QVariant(), true},
        {"M", QString(300, QChar(0x6C64)), QString(300, QChar(0x6C64)), false},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        const auto id = t.append({{field, c.input}});
        const std::string label = std::string(c.field) + " " + c.input.toString().toStdString();
        if (c.refused) {
            EXPECT_EQ(id.code(), ErrorCode::InvalidValue) << label;
            // A refused append leaves no row to read back.
            continue;
        }
        ASSERT_TRUE(id.ok()) << label << ": " << id.message().toStdString();
        EXPECT_EQ(t.row(*id)->value(field), c.stored) << label;
    }
    // Both messages name the field, and the number message also repeats the text given.
    EXPECT_EQ(t.append({{QStringLiteral("I"), 45.5}}).message(),
              QStringLiteral("“I”必须是 -2147483648～2147483647 之间的整数"));
    EXPECT_EQ(t.append({{QStringLiteral("F"), QStringLiteral("abc")}}).message(),
              QStringLiteral("“F”必须是数字：“abc”"));
    EXPECT_EQ(t.append({{QStringLiteral("X"), 1}}).code(), ErrorCode::UnknownField);
}

TEST_F(TableTest, NullAndEmptyTextSurviveCloseAndReopen) {
    Table t;
    const QString path = file(QStringLiteral("n.dat"));
    ASSERT_TRUE(t.create(path, layouts::master()).ok());
    const qint64 id = *t.append({{QStringLiteral("饭菜名称"), QString()},
                                 {QStringLiteral("餐别"), QVariant()},
                                 {QStringLiteral("用量"), 0.0},
                                 {QStringLiteral("Picture"), QByteArray()}});
    t.close();
    ASSERT_TRUE(t.open(path).ok());
    const Row r = *t.row(id);
    // An empty text stays distinct from null through close and reopen, as do empty bytes in
    // Picture; 关联 and Image, never given, are null.
    EXPECT_FALSE(r.isNull(QStringLiteral("饭菜名称")));
    EXPECT_EQ(r.text(QStringLiteral("饭菜名称")), QString());
    EXPECT_TRUE(r.isNull(QStringLiteral("餐别")));
    EXPECT_TRUE(r.isNull(QStringLiteral("关联")));
    EXPECT_EQ(r.optionalNumber(QStringLiteral("用量")), std::optional<double>(0.0));
    EXPECT_FALSE(r.isNull(QStringLiteral("Picture")));
    EXPECT_TRUE(r.isNull(QStringLiteral("Image")));
    // A filter on empty text finds the empty 饭菜名称, but an empty-text filter on 餐别 does not find
    // its null.
    EXPECT_EQ(*t.count({{QStringLiteral("饭菜名称"), QString()}}), 1);
    EXPECT_EQ(*t.count({{QStringLiteral("餐别"), QString()}}), 0);
}

TEST_F(TableTest, TableOrderIsAppendOrderAfterDeletesAndUpdates) {
    Table t;
    ASSERT_TRUE(t.create(file(QStringLiteral("o.dat")), layouts::recentFoods()).ok());
    QList<qint64> ids;
    for (const char* n : {"A", "B", "C", "D"}) {
        ids << *t.append({{QStringLiteral("SWName"), QString::fromLatin1(n)}});
    }
    ASSERT_TRUE(t.remove(ids[1]).ok());
    ASSERT_TRUE(t.remove(ids[3]).ok());  // the last row: its rowid must not come back before C
    // The update keeps A2 in the place of A rather than moving it.
    ASSERT_TRUE(t.update(ids[0], {{QStringLiteral("SWName"), QStringLiteral("A2")}}).ok());
    const qint64 e = *t.append({{QStringLiteral("SWName"), QStringLiteral("E")}});
    EXPECT_GT(e, ids[2]);
    EXPECT_EQ(column(*t.rows(), QStringLiteral("SWName")),
              (QStringList{QStringLiteral("A2"), QStringLiteral("C"), QStringLiteral("E")}));
    // Removing or updating a rowid that is gone gives NotFound.
    EXPECT_EQ(t.remove(ids[1]).code(), ErrorCode::NotFound);
    EXPECT_EQ(t.update(ids[1], {{QStringLiteral("SWName"), QStringLiteral("x")}}).code(),
              ErrorCode::NotFound);
}

TEST_F(TableTest, EmptyRemovesRowsAndKeepsTheLayout) {
    Table t;
    makeDiary(t);
    // empty deletes every row but keeps the table, so appending works at once and the layout
    // survives close and reopen.
    ASSERT_TRUE(t.empty().ok());
    EXPECT_EQ(*t.count(), 0);
    EXPECT_EQ(t.layout(), layouts::detail());
    EXPECT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("粳米")}}).ok());
    const QString path = t.path();
    t.close();
    ASSERT_TRUE(t.open(path).ok());
    EXPECT_EQ(t.layout(), layouts::detail());
    EXPECT_EQ(*t.count(), 1);
}

TEST_F(TableTest, TransactionsCommitOrRollBack) {
    Table t;
    makeDiary(t);
    {
        store::Transaction tx(t);
        ASSERT_TRUE(tx.status().ok());
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("x")}}).ok());
        // Neither the ten appends nor the emptying are committed; the destructor undoes them,
        // leaving the five rows.
        ASSERT_TRUE(t.empty().ok());
        // no commit
    }
    EXPECT_EQ(*t.count(), 5);

    {
        store::Transaction outer(t);
        {
            store::Transaction inner(t);
            ASSERT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("inner")}}).ok());
            // The inner commit does not write through: after the outer rollback its row is gone, 6
            // back to 5.
            ASSERT_TRUE(inner.commit().ok());
        }
        EXPECT_EQ(*t.count(), 6);
        outer.rollback();
    }
    EXPECT_EQ(*t.count(), 5);

    {
        store::Transaction tx(t);
        ASSERT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("kept")}}).ok());
        ASSERT_TRUE(tx.commit().ok());
    }
    const QString path = t.path();
    t.close();
    ASSERT_TRUE(t.open(path).ok());
    // The committed row survived close and reopen: 5 + 1 = 6.
    EXPECT_EQ(*t.count(), 6);

    // A handle closed under a transaction ends it; the transaction then does nothing.
    store::Transaction orphan(t);
    ASSERT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("lost")}}).ok());
    t.close();
    EXPECT_EQ(orphan.commit().code(), ErrorCode::NotOpen);
    ASSERT_TRUE(t.open(path).ok());
    // Still 6: the append made under orphan was not kept.
    EXPECT_EQ(*t.count(), 6);
}

// Two tables written together: a commit that fails after the other table has committed puts
// that one back as it was, rowids included; both are written when both commit.
TEST_F(TableTest, ATransactionGroupWritesEveryTableOrNone) {
    const struct {
        const char* name;
        bool lockFirst;  // the table committed first is locked, else the second
    } cases[] = {{"first fails", true}, {"second fails after the first committed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table first;
        makeDiary(first);
        // first keeps rowids 1, 3, 4 and 5, which the failed commit must restore exactly.
        ASSERT_TRUE(first.remove(2).ok());  // a gap in the rowids
        Table second;
        ASSERT_TRUE(second.create(file(QStringLiteral("Nuca0_M.dat")), layouts::master()).ok());
        ASSERT_TRUE(second.append({{QStringLiteral("饭菜名称"), QStringLiteral("米饭")}}).ok());
        const QList<Row> firstBefore = *first.rows();
        const QList<Row> secondBefore = *second.rows();

        {
            // Another connection reads the table: its commit cannot take the file.
            Table reader;
            ASSERT_TRUE(reader.open(c.lockFirst ? first.path() : second.path()).ok());
            // The open transaction keeps the reader's read of its file going until this scope
            // ends.
            store::Transaction reading(reader);
            ASSERT_TRUE(reader.count().ok());

            store::TransactionGroup tx;
            ASSERT_TRUE(tx.add(first).ok());
            ASSERT_TRUE(tx.add(second).ok());
            ASSERT_TRUE(first.empty().ok());
            ASSERT_TRUE(first.append({{QStringLiteral("Name"), QStringLiteral("新")}}).ok());
            ASSERT_TRUE(second.append({{QStringLiteral("饭菜名称"), QStringLiteral("面")}}).ok());
            // The group returns Busy whichever of the two tables is held.
            EXPECT_EQ(tx.commit().code(), ErrorCode::Busy);
        }
        const QList<Row> firstAfter = *first.rows();
        ASSERT_EQ(firstAfter.size(), firstBefore.size());
        // Rowids as well as values match, so the gap at rowid 2 is back as it was.
        for (int i = 0; i < firstBefore.size(); ++i) {
            EXPECT_EQ(firstAfter.at(i).rowid(), firstBefore.at(i).rowid());
            EXPECT_EQ(firstAfter.at(i).values(), firstBefore.at(i).values());
        }
        EXPECT_EQ(column(*second.rows(), QStringLiteral("饭菜名称")),
                  column(secondBefore, QStringLiteral("饭菜名称")));

        // Without the reader both are written; the handles work on as before.
        {
            store::TransactionGroup tx;
            ASSERT_TRUE(tx.add(first).ok());
            ASSERT_TRUE(tx.add(second).ok());
            ASSERT_TRUE(first.append({{QStringLiteral("Name"), QStringLiteral("新")}}).ok());
            ASSERT_TRUE(second.append({{QStringLiteral("饭菜名称"), QStringLiteral("面")}}).ok());
            ASSERT_TRUE(tx.commit().ok());
        }
        // The 4 restored rows plus 新 make 5; second holds 米饭 and 面, the 面 of the failed commit
        // having been undone.
        EXPECT_EQ(*first.count(), 5);
        EXPECT_EQ(column(*second.rows(), QStringLiteral("饭菜名称")), (QStringList{"米饭", "面"}));
        ASSERT_TRUE(second.append({{QStringLiteral("饭菜名称"), QStringLiteral("粥")}}).ok());
        first.close();
        second.close();
        ASSERT_TRUE(second.open(file(QStringLiteral("Nuca0_M.dat"))).ok());
        // 米饭, 面 and 粥: the append after the group commit was written too.
        EXPECT_EQ(*second.count(), 3);
    }
}

// Rows move between table files inside the engine: all of them in table order, chosen ones in a
// given order, or some fields by name into another layout. The target keeps what it had.
TEST_F(TableTest, RowsMoveBetweenTablesAsTheyAreStored) {
    Table source;
    makeDiary(source);
    ASSERT_TRUE(source.remove(2).ok());  // rowids 1, 3, 4, 5
    // Y28 = 1e-10 on rowid 3 is compared exactly after the copies below.
    ASSERT_TRUE(source.update(3, {{QStringLiteral("Y28"), 1e-10}}).ok());
    Table target;
    ASSERT_TRUE(target.create(file(QStringLiteral("copy.dat")), layouts::detail()).ok());
    ASSERT_TRUE(target.append({{QStringLiteral("Name"), QStringLiteral("旧")}}).ok());
    const QStringList all = layouts::detail().fieldNames();
    // Before attachSource there is no source, so the copy reports NotOpen.
    EXPECT_EQ(target.appendFromSource(all).code(), ErrorCode::NotOpen);

    ASSERT_TRUE(target.attachSource(source).ok());
    ASSERT_TRUE(target.appendFromSource(all).ok());
    // Copied rows follow the existing 旧, in the source's table order; the removed rowid 2 is not
    // among them.
    EXPECT_EQ(column(*target.rows(), QStringLiteral("Name")),
              (QStringList{"旧", "粳米", "水", "猪肉", "盐"}));

    const std::array<qint64, 4> order = {5, 3, 4, 1};
    ASSERT_TRUE(target.empty().ok());
    ASSERT_TRUE(target.appendFromSource(all, order).ok());
    const QList<Row> copied = *target.rows();
    ASSERT_EQ(copied.size(), 4);
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(copied.at(qsizetype(i)).values(), source.row(order[i])->values());
    // Rowid 2 was removed from the source, so a list naming it is refused.
    EXPECT_EQ(target.appendFromSource(all, std::array<qint64, 2>{4, 2}).code(),
              ErrorCode::NotFound);

    // Within a transaction the engine cannot take another file.
    target.detachSource();
    {
        store::Transaction tx(target);
        ASSERT_TRUE(target.append({{QStringLiteral("Name"), QStringLiteral("新")}}).ok());
        // attachSource gives Busy while target has a transaction open; that transaction ends
        // uncommitted with this scope.
        EXPECT_EQ(target.attachSource(source).code(), ErrorCode::Busy);
    }

    // By name: the dishes of a day into a summary, whose other fields stay null; a field
    // defined otherwise is refused.
    Table day;
    ASSERT_TRUE(day.create(file(QStringLiteral("Nuca0_M.dat")), layouts::master()).ok());
    ASSERT_TRUE(day.append({{QStringLiteral("饭菜名称"), QStringLiteral("米饭")},
                            {QStringLiteral("餐别"), QStringLiteral("早餐")},
                            {QStringLiteral("Picture"), QByteArray("png")}})
                    .ok());
    Table summary;
    ASSERT_TRUE(summary.create(file(QStringLiteral("Nuca7_M.dat")), layouts::summaryMaster()).ok());
    ASSERT_TRUE(summary.attachSource(day).ok());
    // summaryMaster has 饭菜名称 and 关联 like master, so both are copied; 餐别 was not named and stays
    // null, though the source had 早餐.
    ASSERT_TRUE(
        summary.appendFromSource({QStringLiteral("饭菜名称"), QStringLiteral("关联")}).ok());
    const QList<Row> dishes = *summary.rows();
    ASSERT_EQ(dishes.size(), 1);
    EXPECT_EQ(dishes.first().text(QStringLiteral("饭菜名称")), QStringLiteral("米饭"));
    EXPECT_TRUE(dishes.first().isNull(QStringLiteral("餐别")));
    summary.detachSource();

    Table old;
    ASSERT_TRUE(old.create(file(QStringLiteral("old.dat")), layouts::oldDetail()).ok());
    ASSERT_TRUE(target.attachSource(old).ok());
    // 餐别 is 30 wide in detail but 7 in oldDetail, so the same name with another definition is
    // refused.
    EXPECT_EQ(target.appendFromSource({QStringLiteral("餐别")}).code(), ErrorCode::WrongLayout);
}

TEST_F(TableTest, ReadOnlyHandlesRefuseWrites) {
    Table t;
    makeDiary(t);
    const QString path = t.path();
    t.close();
    // File bytes before the read-only open, compared after close to show that nothing was written,
    // not even by opening.
    const QByteArray before = tmp.readFile(QStringLiteral("Nuca0_s.dat"));
    ASSERT_TRUE(t.open(path, OpenMode::ReadOnly).ok());
    EXPECT_EQ(t.append({{QStringLiteral("Name"), QStringLiteral("x")}}).code(),
              ErrorCode::ReadOnly);
    EXPECT_EQ(t.empty().code(), ErrorCode::ReadOnly);
    EXPECT_EQ(t.remove(1).code(), ErrorCode::ReadOnly);
    // Reads still work on a read-only handle.
    EXPECT_EQ(*t.count(), 5);
    t.close();
    EXPECT_EQ(tmp.readFile(QStringLiteral("Nuca0_s.dat")), before);
}

TEST_F(TableTest, ATableIsOneFileAfterClose) {
    for (OpenMode mode : {OpenMode::Normal, OpenMode::Scratch}) {
        test::TempProgramFolder dir;
        Table t;
        // After a committed transaction and a lone append, close must leave t.dat as the folder's
        // only file, in both modes.
        ASSERT_TRUE(t.create(dir.path(QStringLiteral("t.dat")), layouts::detail(), mode).ok());
        {
            store::Transaction tx(t);
            for (int i = 0; i < 50; ++i)
                ASSERT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("x")}}).ok());
            ASSERT_TRUE(tx.commit().ok());
        }
        ASSERT_TRUE(t.append({{QStringLiteral("Name"), QStringLiteral("y")}}).ok());
        t.close();
        EXPECT_EQ(QDir(dir.root()).entryList(QDir::Files), QStringList{QStringLiteral("t.dat")});
    }
}

TEST_F(TableTest, ALockedTableFailsAtOnce) {
    Table writer;
    makeDiary(writer);
    Table other;
    ASSERT_TRUE(other.open(writer.path()).ok());
    store::Transaction tx(writer);
    ASSERT_TRUE(writer.append({{QStringLiteral("Name"), QStringLiteral("x")}}).ok());
    // The other handle fails at once with Busy while the writer's transaction holds the file.
    EXPECT_EQ(other.append({{QStringLiteral("Name"), QStringLiteral("y")}}).code(),
              ErrorCode::Busy);
    ASSERT_TRUE(tx.commit().ok());
    EXPECT_TRUE(other.append({{QStringLiteral("Name"), QStringLiteral("y")}}).ok());
    // 5 rows, plus x from the writer and y from the other handle after the commit: 7.
    EXPECT_EQ(*writer.count(), 7);
}

TEST_F(TableTest, OpeningPointsTheHandleAtTheNewFile) {
    Table t;
    makeDiary(t);
    const QString master = file(QStringLiteral("Nuca0_M.dat"));
    // create on a handle already open moves it to the new file; the diary stays behind in
    // Nuca0_s.dat.
    ASSERT_TRUE(t.create(master, layouts::master()).ok());
    EXPECT_EQ(t.path(), master);
    EXPECT_EQ(*t.count(), 0);

    ASSERT_TRUE(t.open(file(QStringLiteral("Nuca0_s.dat"))).ok());
    EXPECT_EQ(*t.count(), 5);
    // A failed open leaves the handle closed, not on its previous file, so further reads give
    // NotOpen.
    EXPECT_EQ(t.open(file(QStringLiteral("missing.dat"))).code(), ErrorCode::NotFound);
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(t.rows().code(), ErrorCode::NotOpen);
}

TEST_F(TableTest, DeleteAndCopyWholeFiles) {
    Table t;
    makeDiary(t);
    const QString source = t.path();
    t.close();

    // The copy replaces a target and drops a journal left beside it, which would otherwise be
    // played back into the new file.
    const QString target = tmp.writeFile(QStringLiteral("Working/Nuca1_s.dat"), "old");
    tmp.writeFile(QStringLiteral("Working/Nuca1_s.dat-journal"), "stale journal");
    ASSERT_TRUE(store::copyFile(source, target));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("-journal")));
    ASSERT_TRUE(t.open(target).ok());
    EXPECT_EQ(*t.count(), 5);
    t.close();
    // Copying a missing source fails and leaves the existing target in place.
    EXPECT_FALSE(store::copyFile(file(QStringLiteral("missing.dat")), target));
    EXPECT_TRUE(QFile::exists(target));

    tmp.writeFile(QStringLiteral("Working/Nuca1_s.dat-journal"), "j");
    // deleteTable removes the table's journal too, and a second call on the missing file still
    // succeeds.
    ASSERT_TRUE(store::deleteTable(target).ok());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("-journal")));
    EXPECT_TRUE(store::deleteTable(target).ok());  // already gone
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(TableTest, CreateReplacesAnyFile) {
    const QString path = tmp.writeFile(QStringLiteral("x.dat"), "not a table at all");
    Table t;
    // create replaces a file that is not a table at all and starts with no rows.
    ASSERT_TRUE(t.create(path, layouts::recentFoods()).ok());
    EXPECT_EQ(*t.count(), 0);
    // With the folder missing, create fails with Io.
    EXPECT_EQ(t.create(file(QStringLiteral("no/such/folder/x.dat")), layouts::recentFoods()).code(),
              ErrorCode::Io);
}

}  // namespace
