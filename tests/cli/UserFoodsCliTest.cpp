// User foods exchanged as CSV (foods import / foods export) and the --user-foods option, on the
// staged program folder with the shipped food table.

#include "CliRunner.h"
#include "TestFolders.h"

#include "foods/Food.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

namespace {

// The staged program folder with the shipped food table; cli() passes it to every run.
const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);

// One CSV row in the columns of the standard food source, from the cells named.
QString csvRow(const std::map<QString, QString>& cells) {
    // Cells follow the order of recordFieldNames, so the row lines up with header(), and fields
    // not named stay empty. Cells are joined exactly as given, with no quoting: a value containing
    // a comma adds a column, and a value that must be quoted has to carry its own quotes.
    QStringList row;
    for (const QString& field : foods::Food::recordFieldNames()) {
        const auto it = cells.find(field);
        row << (it == cells.end() ? QString() : it->second);
    }
    return row.join(QLatin1Char(','));
}

QString header() {
    return foods::Food::recordFieldNames().join(QLatin1Char(','));
}

// A user food of the drinks with the cells given on top.
std::map<QString, QString> drink(const QString& name, std::map<QString, QString> more = {}) {
    // The base cells are a name, SBS (the edible share) of 100, and a three-level drinks category.
    // These are the cells the first case, 好的, imports without error.
    std::map<QString, QString> cells = {{QStringLiteral("食物名称"), name},
                                        {QStringLiteral("SBS"), QStringLiteral("100")},
                                        {QStringLiteral("类别1"), QStringLiteral("饮料类")},
                                        {QStringLiteral("类别2"), QStringLiteral("植物蛋白饮料")},
                                        {QStringLiteral("类别3"), QStringLiteral("(其他)")}};
    // Cells in more replace base cells of the same name, so a case can break a single field, such
    // as SBS 120.
    for (const auto& [k, v] : more) cells[k] = v;
    return cells;
}

class UserFoodsCli : public testing::Test {
  protected:
    // Returns the full path. The QFile is closed when it goes out of scope, before the caller uses
    // that path.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(folder.path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray read(const QString& path) {
        QFile f(path);
        // Returns empty bytes when the file cannot be opened, so a missing export compares as
        // empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    test::CliResult cli(QStringList args) {
        args << QStringLiteral("--program") << kProgram;
        return test::runCli(args);
    }
    // Imports CSV text (rows after the header) into a user food file; its path.
    QString imported(const QStringList& rows, const QString& name = QStringLiteral("u.Cfk")) {
        // The CSV is named after the target with ".csv" added; rows are joined with '\n' and have
        // no final newline.
        const QString csv = write(name + QStringLiteral(".csv"),
                                  (header() + QLatin1Char('\n') + rows.join('\n')).toUtf8());
        const test::CliResult r =
            cli({QStringLiteral("foods"), QStringLiteral("import"), csv, folder.path(name)});
        EXPECT_EQ(r.exitCode, 0) << r.errText().toStdString();
        // The path is returned even if the import failed; the EXPECT above has already recorded
        // that failure.
        return folder.path(name);
    }

    test::TempProgramFolder folder;
};

// A byte order mark, CR LF, flags by symbol and by value, a quoted text: the foods arrive in the
// file as user foods, and exporting and importing again gives the same CSV.
TEST_F(UserFoodsCli, ImportAndExportRoundTrip) {
    // The first row mixes numbers, flag symbols, a tiny number and a quoted cell containing a
    // comma; the second row is a plain food from another category. Every row ends with CRLF.
    const QString rows = csvRow(drink(QStringLiteral("自制豆浆"),
                                      {{QStringLiteral("编号"), QStringLiteral("01-1-101")},
                                       {QStringLiteral("Y30"), QStringLiteral("31")},
                                       {QStringLiteral("Y50"), QStringLiteral("Tr")},
                                       {QStringLiteral("Y41"), QStringLiteral("—")},
                                       {QStringLiteral("Y42"), QStringLiteral("…")},
                                       {QStringLiteral("Y43"), QStringLiteral("(0)")},
                                       {QStringLiteral("Y44"), QStringLiteral("()")},
                                       {QStringLiteral("Y45"), QStringLiteral("un")},
                                       {QStringLiteral("Y46"), QStringLiteral("5E-10")},
                                       {QStringLiteral("性味"), QStringLiteral("\"甘, 平\"")},
                                       {QStringLiteral("Bji"), QStringLiteral("*")}})) +
                         QStringLiteral("\r\n") +
                         csvRow({{QStringLiteral("食物名称"), QStringLiteral("家常饼")},
                                 {QStringLiteral("SBS"), QStringLiteral("90")},
                                 {QStringLiteral("Y30"), QStringLiteral("250.5")},
                                 {QStringLiteral("类别1"), QStringLiteral("谷类及制品")},
                                 {QStringLiteral("类别2"), QStringLiteral("小麦")},
                                 {QStringLiteral("类别3"), QStringLiteral("谷类")}}) +
                         QStringLiteral("\r\n");
    const QString csv =
        write(QStringLiteral("in.csv"), "\xEF\xBB\xBF" + (header() + "\r\n" + rows).toUtf8());
    const QString cfk = folder.path(QStringLiteral("u.Cfk"));
    const test::CliResult in = cli({QStringLiteral("foods"), QStringLiteral("import"), csv, cfk});
    ASSERT_EQ(in.exitCode, 0) << in.errText().toStdString();
    // import prints the number of foods it wrote.
    EXPECT_EQ(in.outText(), QStringLiteral("2\n"));

    const test::CliResult shown =
        cli({QStringLiteral("foods"), QStringLiteral("show"), QStringLiteral("自制豆浆"),
             QStringLiteral("--user-foods"), cfk, QStringLiteral("--json")});
    ASSERT_EQ(shown.exitCode, 0) << shown.errText().toStdString();
    const QJsonObject food = QJsonDocument::fromJson(shown.out).object();
    // The 编号 from the CSV is not kept as written: 01-1-101 is shown as 20111.
    EXPECT_EQ(food.value(QStringLiteral("编号")).toString(), QStringLiteral("20111"));
    EXPECT_EQ(food.value(QStringLiteral("Y50")).toString(), QStringLiteral("Tr"));
    // "…" comes back as three dots, while "Tr" is kept unchanged.
    EXPECT_EQ(food.value(QStringLiteral("Y42")).toString(), QStringLiteral("..."));
    EXPECT_EQ(food.value(QStringLiteral("Y46")).toString(), QStringLiteral("()"));
    // A numeric cell stays a JSON number, and an empty cell becomes null rather than 0.
    EXPECT_EQ(food.value(QStringLiteral("Y30")).toDouble(), 31.0);
    EXPECT_TRUE(food.value(QStringLiteral("Y31")).isNull()) << "an empty cell stays empty";
    // The quotes around 甘, 平 are CSV quoting and are gone once the cell is read.
    EXPECT_EQ(food.value(QStringLiteral("性味")).toString(), QStringLiteral("甘, 平"));
    EXPECT_EQ(food.value(QStringLiteral("Bji")).toString(), QString());

    const QString out = folder.path(QStringLiteral("out.csv"));
    const test::CliResult exported =
        cli({QStringLiteral("foods"), QStringLiteral("export"), cfk, out});
    ASSERT_EQ(exported.exitCode, 0) << exported.errText().toStdString();
    EXPECT_EQ(exported.outText(), QStringLiteral("2\n"));
    const QStringList lines =
        QString::fromUtf8(read(out)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), header());
    EXPECT_EQ(lines.at(2), csvRow({{QStringLiteral("编号"), QStringLiteral("20111")},
                                   {QStringLiteral("食物名称"), QStringLiteral("家常饼")},
                                   {QStringLiteral("SBS"), QStringLiteral("90")},
                                   {QStringLiteral("Y30"), QStringLiteral("250.5")},
                                   {QStringLiteral("类别1"), QStringLiteral("谷类及制品")},
                                   {QStringLiteral("类别2"), QStringLiteral("小麦")},
                                   {QStringLiteral("类别3"), QStringLiteral("谷类")}}));
    // The tiny value is written in 1E-10 form, and a cell containing a comma is quoted again on
    // export.
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral(",1E-10,"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("\"甘, 平\"")));

    const QString again = folder.path(QStringLiteral("again.Cfk"));
    ASSERT_EQ(cli({QStringLiteral("foods"), QStringLiteral("import"), out, again}).exitCode, 0);
    const QString out2 = folder.path(QStringLiteral("out2.csv"));
    ASSERT_EQ(cli({QStringLiteral("foods"), QStringLiteral("export"), again, out2}).exitCode, 0);
    // A second import and export of the exported file reproduces its bytes exactly, so export
    // output reads back unchanged.
    EXPECT_EQ(read(out2), read(out));
}

// Every bad row is listed with its line (the header is line 1); nothing is written.
TEST_F(UserFoodsCli, ImportListsEveryBadRowAndWritesNothing) {
    struct Case {
        std::map<QString, QString> cells;
        QString message;
    };
    const QString longName = QString(15, QChar(0x8C46));  // 30 bytes
    const std::vector<Case> cases = {
        {drink(QStringLiteral("好的")), QString()},
        {drink(QStringLiteral("馒头（代表值）")),
         QStringLiteral("“馒头（代表值）”已存在，不能重复录入")},
        {drink(QStringLiteral("好的")), QStringLiteral("食物名称“好的”与第2行重复")},
        {drink(QString()), QStringLiteral("食物名称不能空缺")},
        {drink(longName),
         QStringLiteral("食物名称“") + longName + QStringLiteral("”超过28个字节（14个汉字）")},
        {drink(QStringLiteral("负值"), {{QStringLiteral("Y31"), QStringLiteral("-2")}}),
         QStringLiteral("Y31不能是负数")},
        {drink(QStringLiteral("坏数"), {{QStringLiteral("Y31"), QStringLiteral("1,5")}}),
         QString()},  // the comma splits the cell: see the count below
        {drink(QStringLiteral("字"), {{QStringLiteral("Y32"), QStringLiteral("abc")}}),
         QStringLiteral("Y32的值“abc”不是有效的数值")},
        {drink(QStringLiteral("食部"), {{QStringLiteral("SBS"), QStringLiteral("120")}}),
         QStringLiteral("食部“120”应是0到100之间的整数")},
        {drink(QStringLiteral("主类"), {{QStringLiteral("类别1"), QStringLiteral("点心")}}),
         QStringLiteral("类别1“点心”不是食物的主类别")},
        {drink(QStringLiteral("子类"), {{QStringLiteral("类别2"), QStringLiteral("小麦")}}),
         QStringLiteral("类别2“小麦”不是“饮料类”的子类别")},
        {drink(QStringLiteral("宝塔"), {{QStringLiteral("类别3"), QStringLiteral("大豆")}}),
         QStringLiteral("类别3“大豆”不是宝塔分类")},
        {drink(QStringLiteral("产地"), {{QStringLiteral("产地"), QStringLiteral("内蒙古自治区")}}),
         QStringLiteral("产地超过10个字节（5个汉字）")},
        // Last: quoted cells over two lines (a record starts on its line; the next one a line
        // later). A name with a line break is refused before a message could quote it; a value
        // is quoted on one line.
        {drink(QStringLiteral("\"换\n行\"")), QStringLiteral("食物名称中有换行符或控制字符")},
        {drink(QStringLiteral("多行值"), {{QStringLiteral("Y32"), QStringLiteral("\"1\n2\"")}}),
         QStringLiteral("Y32的值“1 2”不是有效的数值")},
    };
    QStringList rows;
    QStringList expected;
    int line = 2;  // the first row's; a row with line breaks in its cells takes more lines
    // The increment runs after the row has been appended, so rows.last() is the row just handled:
    // a row with one line break inside a quoted cell moves the next row down by two lines.
    for (size_t i = 0; i < cases.size();
         line += int(rows.last().count(QLatin1Char('\n'))) + 1, ++i) {
        rows << csvRow(cases[i].cells);
        // Case 6 holds "1,5". The unquoted comma splits it into 70 cells against the header's 69,
        // and that column count is reported instead of a message of its own.
        if (i == 6)
            expected << QStringLiteral("%1\t有70列，应为69列").arg(line);
        else if (!cases[i].message.isEmpty())
            expected << QString::number(line) + QLatin1Char('\t') + cases[i].message;
    }
    const QString csv =
        write(QStringLiteral("bad.csv"), (header() + QLatin1Char('\n') + rows.join('\n')).toUtf8());
    const QString cfk = folder.path(QStringLiteral("bad.Cfk"));
    const test::CliResult r = cli({QStringLiteral("foods"), QStringLiteral("import"), csv, cfk});
    EXPECT_EQ(r.exitCode, 1);
    // Standard error holds exactly one line per bad row, in order, and nothing else.
    EXPECT_EQ(r.errText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    EXPECT_TRUE(r.out.isEmpty());
    // One bad row is enough for no output file to be created.
    EXPECT_FALSE(QFileInfo::exists(cfk));

    // A header of another table is refused as a whole.
    const QString other = write(QStringLiteral("other.csv"), "编号,食物名称\n1,x\n");
    const test::CliResult h = cli({QStringLiteral("foods"), QStringLiteral("import"), other, cfk});
    EXPECT_EQ(h.exitCode, 1);
    EXPECT_EQ(h.errText(), QStringLiteral("1\t表头应与标准食物表 standard_foods.csv 的表头相同\n"));
}

// --user-foods builds the working table of every command that reads foods from the standard
// foods and that file; a file that cannot be read is an error.
TEST_F(UserFoodsCli, UserFoodsOptionFeedsEveryCommandThatReadsFoods) {
    // One drink with a Y30 of 31 per 100 g, imported into a fresh user food file.
    const QString cfk = imported({csvRow(
        drink(QStringLiteral("自制豆浆"), {{QStringLiteral("Y30"), QStringLiteral("31")}}))});

    const test::CliResult row = cli({QStringLiteral("row"), QStringLiteral("自制豆浆"),
                                     QStringLiteral("200"), QStringLiteral("--user-foods"), cfk});
    ASSERT_EQ(row.exitCode, 0) << row.errText().toStdString();
    // 200 g at 31 per 100 g gives 62, printed as the last tab-separated cell of a line.
    EXPECT_TRUE(row.outText().contains(QStringLiteral("\t62\n"))) << row.outText().toStdString();
    EXPECT_EQ(
        cli({QStringLiteral("row"), QStringLiteral("自制豆浆"), QStringLiteral("200")}).exitCode, 1)
        << "without the option the food is unknown";

    const QString menu = write(QStringLiteral("menu.tsv"),
                               "餐别\t饭菜名称\t食物名称\t用量\n早餐\t豆浆\t自制豆浆\t200\n");
    const QString doc = folder.path(QStringLiteral("d"));
    // doc import must read the food from the user file, and analyze needs the option again to find
    // the same food.
    const test::CliResult made = cli({QStringLiteral("doc"), QStringLiteral("import"), menu, doc,
                                      QStringLiteral("--user-foods"), cfk});
    ASSERT_EQ(made.exitCode, 0) << made.errText().toStdString();
    const test::CliResult analysis =
        cli({QStringLiteral("analyze"), doc + QStringLiteral(".Uca"), QStringLiteral("--json"),
             QStringLiteral("--user-foods"), cfk});
    ASSERT_EQ(analysis.exitCode, 0) << analysis.errText().toStdString();
    EXPECT_TRUE(analysis.outText().contains(QStringLiteral("62"))) << "the energy of the row";

    // Missing, not an archive, cut short: exit 1 with the reason.
    QByteArray whole = read(cfk);
    // The first half of a valid user food file's bytes, standing for an archive that was cut
    // short.
    const QString truncated = write(QStringLiteral("cut.Cfk"), whole.left(whole.size() / 2));
    const QString junk = write(QStringLiteral("junk.Cfk"), "not an archive");
    struct Case {
        QString file;
        QString error;
    };
    // A missing file's message names its full path; junk and cut files both fail when the
    // TempFoodb database is opened.
    const std::vector<Case> bad = {
        {folder.path(QStringLiteral("none.Cfk")), QStringLiteral("用户食物文件“") +
                                                      folder.path(QStringLiteral("none.Cfk")) +
                                                      QStringLiteral("”不存在")},
        {junk, QStringLiteral("TempFoodb 库打开失败")},
        {truncated, QStringLiteral("TempFoodb 库打开失败")},
    };
    for (const Case& c : bad) {
        // Each bad file is tried with a search and with a doc import, and both are expected to
        // exit 1 with the reason.
        for (const QStringList& command :
             {QStringList{QStringLiteral("foods"), QStringLiteral("search"),
                          QStringLiteral("豆浆")},
              QStringList{QStringLiteral("doc"), QStringLiteral("import"), menu,
                          folder.path(QStringLiteral("x"))}}) {
            const test::CliResult r =
                cli(command + QStringList{QStringLiteral("--user-foods"), c.file});
            EXPECT_EQ(r.exitCode, 1) << c.file.toStdString() << command.join(' ').toStdString();
            EXPECT_TRUE(r.errText().contains(c.error)) << r.errText().toStdString();
        }
    }
    // The failed doc import runs left no document behind.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("x.Uca"))));
}

}  // namespace
