/*
 * Exercises table dump of nuca-cli on a master table built in a temporary program folder.
 * makeMaster writes three rows through store::Table using the master layout, and each test runs
 * the CLI on that file: as tab-separated text, with --filter, as JSON, against bad files or
 * filters, and through a name resolved below --program. The rows hold a null meal, a name with an
 * apostrophe, a tiny amount and a picture, and the expected outputs check how each of these is
 * printed.
 */
#include "CliRunner.h"
#include "TestFolders.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

namespace layouts = store::layouts;

// Turns a braced list of QStrings into a QStringList, so runCli can be called with one inline.
QStringList args(std::initializer_list<QString> list) {
    return QStringList(list);
}

// A master table of three dishes; one has no meal (null) and one a name with a quote.
QString makeMaster(const test::TempProgramFolder& tmp) {
    // The table lives in Working under the name of the program's master table, which the last test
    // finds by name.
    const QString path = tmp.path(QStringLiteral("Working/Nuca0_M.dat"));
    tmp.writeFile(QStringLiteral("Working/placeholder"), "");
    store::Table t;
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // that return void.
    EXPECT_TRUE(t.create(path, layouts::master()).ok());
    // The Picture bytes and the Memo text are stored, but both come out as empty cells in the text
    // dump.
    EXPECT_TRUE(t.append({{QStringLiteral("饭菜名称"), QStringLiteral("米饭")},
                          {QStringLiteral("餐别"), QStringLiteral("早餐")},
                          {QStringLiteral("用量"), 150.5},
                          {QStringLiteral("关联"), QStringLiteral("早餐米饭")},
                          {QStringLiteral("Picture"), QByteArray("\x89PNG")},
                          {QStringLiteral("Memo"), QStringLiteral("不显示")}})
                    .ok());
    // 1e-10 checks the number format: it is dumped as 1E-10.
    EXPECT_TRUE(t.append({{QStringLiteral("饭菜名称"), QStringLiteral("O'Brien's 汤")},
                          {QStringLiteral("餐别"), QStringLiteral("午餐")},
                          {QStringLiteral("用量"), 1e-10},
                          {QStringLiteral("关联"), QStringLiteral("午餐O'Brien's 汤")}})
                    .ok());
    // The third row sets only the name and amount; 餐别, 关联 and the rest dump as empty cells and as
    // JSON nulls.
    EXPECT_TRUE(t.append({{QStringLiteral("饭菜名称"), QStringLiteral("米饭")},
                          {QStringLiteral("用量"), 200}})
                    .ok());
    return path;
}

TEST(TableCli, DumpsHeaderAndRowsInTableOrder) {
    test::TempProgramFolder tmp;
    const QString path = makeMaster(tmp);
    const test::CliResult r =
        test::runCli(args({QStringLiteral("table"), QStringLiteral("dump"), path}));
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    // Columns follow the layout, including Image, which no row sets. Rows keep insertion order, so
    // the two 米饭 rows are not grouped together.
    EXPECT_EQ(r.outText(), QStringLiteral("饭菜名称\t餐别\t用量\t关联\tPicture\tImage\tMemo\n"
                                          "米饭\t早餐\t150.5\t早餐米饭\t\t\t\n"
                                          "O'Brien's 汤\t午餐\t1E-10\t午餐O'Brien's 汤\t\t\t\n"
                                          "米饭\t\t200\t\t\t\t\n"));
}

TEST(TableCli, FiltersAndTogether) {
    test::TempProgramFolder tmp;
    const QString path = makeMaster(tmp);
    // Each filter is NAME=VALUE, and several --filter options must all match: 饭菜名称=米饭 together
    // with 用量=200 keeps only the third row. A filter that matches nothing leaves just the header.
    struct Case {
        QStringList filters;
        QStringList amounts;  // 用量 of the rows shown
    } cases[] = {
        {{QStringLiteral("饭菜名称=米饭")}, {QStringLiteral("150.5"), QStringLiteral("200")}},
        {{QStringLiteral("饭菜名称=米饭"), QStringLiteral("--filter"), QStringLiteral("用量=200")},
         {QStringLiteral("200")}},
        {{QStringLiteral("关联=午餐O'Brien's 汤")}, {QStringLiteral("1E-10")}},
        {{QStringLiteral("餐别=晚餐")}, {}},
    };
    for (const auto& c : cases) {
        // The first --filter option comes from here, so each case lists its first value bare and
        // writes any further --filter options itself.
        QStringList a = {QStringLiteral("table"), QStringLiteral("dump"), path,
                         QStringLiteral("--filter")};
        a += c.filters;
        const test::CliResult r = test::runCli(a);
        ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
        // SkipEmptyParts drops the empty piece after the final newline, so a result with no rows
        // leaves an empty list once the header is removed.
        QStringList lines = r.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeFirst();  // header
        QStringList amounts;
        // Column 2 is 用量, the one value that tells the three rows apart.
        for (const QString& line : lines) amounts << line.split(QLatin1Char('\t')).at(2);
        EXPECT_EQ(amounts, c.amounts) << c.filters.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(TableCli, JsonKeepsNullsAndNumbers) {
    test::TempProgramFolder tmp;
    const QString path = makeMaster(tmp);
    const test::CliResult j = test::runCli(
        args({QStringLiteral("table"), QStringLiteral("dump"), path, QStringLiteral("--json")}));
    ASSERT_EQ(j.exitCode, 0) << j.errText().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(j.out).object();
    EXPECT_EQ(o.value(QStringLiteral("layout")).toString(), QStringLiteral("Master"));
    // The seven fields of the master layout, Image included.
    EXPECT_EQ(o.value(QStringLiteral("fields")).toArray().size(), 7);
    const QJsonArray rows = o.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 3);
    const QJsonArray third = rows.at(2).toArray();
    EXPECT_EQ(third.at(0).toString(), QStringLiteral("米饭"));
    // The unset 餐别 is a JSON null rather than an empty string, and 用量 stays a number.
    EXPECT_TRUE(third.at(1).isNull());
    EXPECT_EQ(third.at(2).toDouble(), 200.0);
    EXPECT_TRUE(third.at(4).isNull());
    // The first row holds picture bytes, yet its cell does not come out as a string.
    EXPECT_EQ(rows.at(0).toArray().at(4).toString(), QString());  // a picture is not printed
}

TEST(TableCli, ReportsFilesThatAreNoTablesAndUnknownFields) {
    test::TempProgramFolder tmp;
    const QString path = makeMaster(tmp);
    // A plain text file in the program folder, which must be refused as not being a table.
    const QString text = tmp.writeFile(QStringLiteral("Options.ini"), "[Option]\nReset=0\n");
    struct Case {
        QStringList args;
        int exit;
        const char* error;
    } cases[] = {
        {{text}, 1, "nuca-cli: “Options.ini”不是本程序的数据表\n"},
        {{tmp.path(QStringLiteral("none.dat"))}, 1, "nuca-cli: “none.dat”不存在\n"},
        {{path, QStringLiteral("--filter"), QStringLiteral("Name=米饭")},
         1,
         "nuca-cli: “Nuca0_M.dat”中没有字段“Name”\n"},
        {{path, QStringLiteral("--filter"), QStringLiteral("用量=很多")},
         1,
         "nuca-cli: “用量”必须是数字：“很多”\n"},
        {{path, QStringLiteral("--filter"), QStringLiteral("饭菜名称")}, 2, nullptr},
    };
    for (const auto& c : cases) {
        const test::CliResult r =
            test::runCli(QStringList{QStringLiteral("table"), QStringLiteral("dump")} + c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(QLatin1Char(' ')).toStdString();
        // None of these runs writes anything to standard output.
        EXPECT_TRUE(r.out.isEmpty());
        if (c.error) {
            EXPECT_EQ(r.errText(), QString::fromUtf8(c.error));
        }
    }
}

TEST(TableCli, FindsANameBelowTheProgramFolderWithoutWritingThere) {
    test::TempProgramFolder tmp;
    makeMaster(tmp);
    const QStringList before = QDir(tmp.path(QStringLiteral("Working"))).entryList(QDir::Files);
    const test::CliResult r = test::runCli(
        args({QStringLiteral("table"), QStringLiteral("dump"),
              QStringLiteral("working\\nuca0_m.DAT"), QStringLiteral("--program"), tmp.root()}));
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    // Four line breaks: the header plus the three rows.
    EXPECT_EQ(r.outText().count(QLatin1Char('\n')), 4);
    // The Working folder lists the same files afterwards, so reading a table by name creates
    // nothing there.
    EXPECT_EQ(QDir(tmp.path(QStringLiteral("Working"))).entryList(QDir::Files), before);
}

}  // namespace
