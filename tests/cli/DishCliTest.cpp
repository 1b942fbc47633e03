/*
 * Runs the dishes and xlsx subcommands of the command-line program against the sample dish library
 * and temporary folders. The tests list and show dishes as text and JSON, import dishes from
 * tab-separated files into a new library file, and install a library into an empty program folder.
 * They also write one category as a workbook and read it back with the exchange reader. Many
 * expectations rest on the sample: its 72 dishes and the recipe of 二米饭.
 */
#include "CliRunner.h"
#include "TestFolders.h"
#include "dishes/Messages.h"
#include "exchange/Messages.h"
#include "exchange/XlsxReader.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace messages = dishes::messages;

const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);
const QString kSample = QStringLiteral(NUCA_PROGRAM_DIR "/UserFile/用户菜肴库范例.Cys");

// Empty lines are dropped, so a trailing newline does not add a row.
QStringList lines(const QString& text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QSet<QString> keys(const QJsonObject& o) {
    const QStringList k = o.keys();
    return QSet<QString>(k.begin(), k.end());
}

// Lists every file and folder below root as a path relative to root with a leading slash, sorted,
// so two snapshots of a tree compare directly.
QStringList files(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next().mid(root.size());
    out.sort();
    return out;
}

// Plain output has one tab-separated line per dish: name, category number, total grams and price.
TEST(DishCli, ListsTheDishesOfALibraryFile) {
    const test::CliResult all =
        test::runCli({QStringLiteral("dishes"), QStringLiteral("list"), kSample});
    ASSERT_EQ(all.exitCode, 0) << all.errText().toStdString();
    const QStringList rows = lines(all.outText());
    ASSERT_EQ(rows.size(), 72);
    EXPECT_EQ(rows.first(), QStringLiteral("米饭\t0\t300\t3.27"));

    const test::CliResult soups =
        test::runCli({QStringLiteral("dishes"), QStringLiteral("list"), kSample,
                      QStringLiteral("--category"), QStringLiteral("5"), QStringLiteral("--json")});
    ASSERT_EQ(soups.exitCode, 0) << soups.errText().toStdString();
    const QJsonArray array = QJsonDocument::fromJson(soups.out).array();
    ASSERT_FALSE(array.isEmpty());
    // With --json, each dish is an object with exactly these four keys, and the price is given as
    // text.
    for (const QJsonValue& v : array) {
        const QJsonObject o = v.toObject();
        EXPECT_EQ(keys(o), (QSet<QString>{QStringLiteral("name"), QStringLiteral("category"),
                                          QStringLiteral("total"), QStringLiteral("price")}));
        EXPECT_EQ(o.value(QStringLiteral("category")).toInt(-1), 5);
        EXPECT_GT(o.value(QStringLiteral("total")).toDouble(), 0);
        EXPECT_TRUE(o.value(QStringLiteral("price")).isString());
    }
}

TEST(DishCli, ShowsOneDish) {
    const test::CliResult r =
        test::runCli({QStringLiteral("dishes"), QStringLiteral("show"), kSample,
                      QStringLiteral("二米饭"), QStringLiteral("--json")});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(keys(o), (QSet<QString>{QStringLiteral("name"), QStringLiteral("category"),
                                      QStringLiteral("categoryName"), QStringLiteral("link"),
                                      QStringLiteral("total"), QStringLiteral("margin"),
                                      QStringLiteral("price"), QStringLiteral("totals"),
                                      QStringLiteral("ingredients"), QStringLiteral("texts")}));
    EXPECT_EQ(o.value(QStringLiteral("name")).toString(), QStringLiteral("二米饭"));
    EXPECT_EQ(o.value(QStringLiteral("category")).toInt(-1), 0);
    EXPECT_EQ(o.value(QStringLiteral("categoryName")).toString(), QStringLiteral("面点主食类"));
    EXPECT_EQ(o.value(QStringLiteral("link")).toString(), QStringLiteral("0二米饭"));
    EXPECT_EQ(o.value(QStringLiteral("total")).toDouble(), 300);
    EXPECT_EQ(o.value(QStringLiteral("margin")).toInt(), 45);
    // 240 g at 6 yuan/kg and 60 g at 10: 2.04 yuan, at a margin of 45 %.
    EXPECT_EQ(o.value(QStringLiteral("price")).toString(), QStringLiteral("3.71"));

    const QJsonObject totals = o.value(QStringLiteral("totals")).toObject();
    // There are 28 nutrient totals, keyed as stored; the last key keeps its capital Y.
    EXPECT_EQ(totals.size(), 28);
    EXPECT_TRUE(totals.contains(QStringLiteral("y01")));
    EXPECT_TRUE(totals.contains(QStringLiteral("y27")));
    EXPECT_TRUE(totals.contains(QStringLiteral("Y28")));
    const QJsonArray ingredients = o.value(QStringLiteral("ingredients")).toArray();
    ASSERT_EQ(ingredients.size(), 2);
    double energy = 0;
    for (const QJsonValue& v : ingredients) {
        const QJsonObject i = v.toObject();
        EXPECT_EQ(keys(i), (QSet<QString>{QStringLiteral("name"), QStringLiteral("amount"),
                                          QStringLiteral("unitPrice"), QStringLiteral("values")}));
        // The dish's energy total (y02) must be the plain sum of the ingredients' y02 values.
        energy +=
            i.value(QStringLiteral("values")).toObject().value(QStringLiteral("y02")).toDouble();
    }
    EXPECT_EQ(ingredients.at(1).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("小米"));
    EXPECT_EQ(ingredients.at(1).toObject().value(QStringLiteral("amount")).toDouble(), 60);
    EXPECT_EQ(ingredients.at(1).toObject().value(QStringLiteral("unitPrice")).toDouble(), 10);
    EXPECT_EQ(totals.value(QStringLiteral("y02")).toDouble(), energy);

    const QJsonObject texts = o.value(QStringLiteral("texts")).toObject();
    EXPECT_EQ(texts.size(), 12);
    EXPECT_EQ(texts.value(QStringLiteral("口味")).toString(), QStringLiteral("米香微甜"));
    EXPECT_EQ(texts.value(QStringLiteral("Field_辅料")).toString(), QStringLiteral("清水"));
    EXPECT_TRUE(texts.value(QStringLiteral("Field_做法"))
                    .toString()
                    .startsWith(QStringLiteral("大米、小米分别淘净")));
    EXPECT_TRUE(texts.value(QStringLiteral("辅料")).isNull());  // the older memo form

    const test::CliResult none = test::runCli(
        {QStringLiteral("dishes"), QStringLiteral("show"), kSample, QStringLiteral("没有这道菜")});
    // An unknown dish name exits 1, with the name quoted in the message.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.errText(), QStringLiteral("nuca-cli: 菜肴库中没有“没有这道菜”\n"));
}

// Bad usage exits 2: category 17 is out of range, and show needs a dish name. A missing library
// file is a runtime failure and exits 1.
TEST(DishCli, UsageAndMissingFiles) {
    EXPECT_EQ(test::runCli({QStringLiteral("dishes"), QStringLiteral("list"), kSample,
                            QStringLiteral("--category"), QStringLiteral("17")})
                  .exitCode,
              2);
    EXPECT_EQ(test::runCli({QStringLiteral("dishes"), QStringLiteral("show"), kSample}).exitCode,
              2);
    const test::CliResult missing = test::runCli(
        {QStringLiteral("dishes"), QStringLiteral("list"), QStringLiteral("/nonexistent/x.Cys")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.errText(), QStringLiteral("nuca-cli: 没有文件“/nonexistent/x.Cys”\n"));
}

class DishImportCli : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(program.isValid() && work.isValid()); }

    // Writes the recipe table, and the texts table when given, into the work folder and imports
    // them into target() with the empty program folder; each call overwrites the previous input
    // files.
    test::CliResult import(const QByteArray& recipes, const QByteArray& texts = QByteArray()) {
        QStringList args = {QStringLiteral("dishes"), QStringLiteral("import"),
                            work.writeFile(QStringLiteral("recipes.tsv"), recipes), target()};
        if (!texts.isEmpty())
            args << QStringLiteral("--texts") << work.writeFile(QStringLiteral("texts.tsv"), texts);
        args << QStringLiteral("--program") << program.root();
        return test::runCli(args);
    }
    QString target() const { return work.path(QStringLiteral("家常菜.Cys")); }

    test::TempProgramFolder program;  // empty: the standard foods come with nuca-cli
    test::TempProgramFolder work;
};

TEST_F(DishImportCli, BadLinesAreListedAndNothingIsWritten) {
    const test::CliResult r = import(
        "类别\t菜肴名称\t食物名称\t用量\t单价\n"
        "1\t胡萝卜炒蛋\t胡萝卜\t100\t8\n"
        "1\t胡萝卜炒蛋\t不存在的食物\t100\t\n"
        "2\t番茄炒蛋\t鸡蛋（代表值）\t-50\t\n"
        "2\t一道名字长得放不下的菜肴\t鸡蛋（代表值）\t50\t\n"
        "12\t米饭\t粳米（标一）\t100\t\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lines(r.errText()),
              (QStringList{
                  QStringLiteral("3\t") + messages::foodNotInTable(QStringLiteral("不存在的食物")),
                  QStringLiteral("4\t") + messages::badAmount(QStringLiteral("-50")),
                  QStringLiteral("5\t") +
                      messages::dishNameTooLong(QStringLiteral("一道名字长得放不下的菜肴"), 20),
                  QStringLiteral("6\t") + messages::unknownCategory(QStringLiteral("12")),
              }));
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target()));
}

// The recipe file starts with a UTF-8 byte order mark and uses CRLF line ends. The category is
// given once by name and once by number, and both rows end up in one dish. Only the carrot has a
// unit price: 100 g at 8 yuan/kg is 0.8 yuan.
TEST_F(DishImportCli, WritesALibraryFileAndLeavesTheProgramFolderAlone) {
    const QStringList before = files(program.root());
    const test::CliResult r = import(
        "\xEF\xBB\xBF类别\t菜肴名称\t食物名称\t用量\t单价\r\n"
        "荤菜类\t胡萝卜炒蛋\t胡萝卜\t100\t8\r\n"
        "1\t胡萝卜炒蛋\t鸡蛋（代表值）\t50\t\r\n",
        "菜肴名称\t辅料\t口味\t特点\t做法\t性味\t功效\t宜\t忌\n"
        "胡萝卜炒蛋\t盐\t咸鲜\t\t切丝快炒\t\t\t\t\n");
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(r.outText(), target() + QLatin1Char('\n'));
    // The import must not add or remove anything in the program folder.
    EXPECT_EQ(files(program.root()), before);

    const test::CliResult shown = test::runCli(
        {QStringLiteral("dishes"), QStringLiteral("show"), target(), QStringLiteral("胡萝卜炒蛋")});
    ASSERT_EQ(shown.exitCode, 0) << shown.errText().toStdString();
    const QStringList rows = lines(shown.outText());
    EXPECT_TRUE(rows.contains(QStringLiteral("category\t1\t荤菜类")));
    // The total is the sum of the two amounts, 100 g and 50 g.
    EXPECT_TRUE(rows.contains(QStringLiteral("total\t150")));
    EXPECT_TRUE(rows.contains(QStringLiteral("price\t1.45")));  // 0.8 / 0.55
    EXPECT_TRUE(rows.contains(QStringLiteral("Field_做法\t切丝快炒")));
    EXPECT_TRUE(rows.contains(QStringLiteral("口味\t咸鲜")));
}

// Installing writes the library into the program folder: the dish tables under CYLib and the dish
// names under SdbFile, with one name row for each of the sample's 72 dishes.
TEST(DishInstallCli, MakesALibraryFileTheProgramsLibrary) {
    test::TempProgramFolder folder;
    const test::CliResult r =
        test::runCli({QStringLiteral("dishes"), QStringLiteral("install"), kSample, folder.root()});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    EXPECT_EQ(
        files(folder.root()),
        (QStringList{QStringLiteral("/CYLib"), QStringLiteral("/CYLib/CYBaseM.dat"),
                     QStringLiteral("/CYLib/CYBaseS.dat"), QStringLiteral("/CYLib/CYBaseT.dat"),
                     QStringLiteral("/CYLib/CYPrintEdit.dat"), QStringLiteral("/CYLib/CyLBID.lbs"),
                     QStringLiteral("/SdbFile"), QStringLiteral("/SdbFile/UserCYName.dat")}));
    store::Table names;
    ASSERT_TRUE(
        names.open(folder.path(QStringLiteral("SdbFile/UserCYName.dat")), store::OpenMode::ReadOnly)
            .ok());
    EXPECT_EQ(names.count().value(), 72);
}

}  // namespace

namespace {

// The library's category as a workbook: blocks of the sample's first category, the label rows,
// and the refusals.
TEST(DishCli, WritesACategoryAsWorkbook) {
    QTemporaryDir out;
    const QString book = out.filePath(QStringLiteral("主食.xlsx"));
    const test::CliResult r =
        test::runCli({QStringLiteral("xlsx"), QStringLiteral("dishes"), kSample, book,
                      QStringLiteral("--category"), QStringLiteral("0")});
    ASSERT_EQ(r.exitCode, 0) << r.errText().toStdString();
    const store::Result<exchange::Sheet> s = exchange::readFirstSheet(book);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    // The sheet is named after the category number.
    EXPECT_EQ(s->name, QStringLiteral("0"));
    const test::CliResult listed =
        test::runCli({QStringLiteral("dishes"), QStringLiteral("list"), kSample,
                      QStringLiteral("--category"), QStringLiteral("0")});
    // Each dish: its name atop a merged block whose last row is its total, with its total grams.
    const QStringList dishes = lines(listed.outText());
    // There is one merged block per dish of the category, in the order the list command prints
    // them.
    ASSERT_EQ(s->merges.size(), dishes.size());
    for (int i = 0; i < dishes.size(); ++i) {
        const QStringList fields = dishes.at(i).split(u'\t');
        const exchange::Range& block = s->merges.at(i);
        EXPECT_EQ(s->textAt(block.firstRow, 0), fields.at(0));
        EXPECT_EQ(s->textAt(block.lastRow, 1), QStringLiteral("合计"));
        // The total cell must hold a number, not text, and show the same total grams as the
        // listing.
        ASSERT_TRUE(s->at(block.lastRow, 2)->isNumber());
        EXPECT_EQ(s->textAt(block.lastRow, 2), fields.at(2));
        if (i > 0) {
            // Each block starts right after the previous one, with no gap rows.
            EXPECT_EQ(block.firstRow, s->merges.at(i - 1).lastRow + 1);
        }
    }

    // With --label, the last row of each block reads 100g含量 where the total label was.
    const test::CliResult label = test::runCli({QStringLiteral("xlsx"), QStringLiteral("dishes"),
                                                kSample, book, QStringLiteral("--category"),
                                                QStringLiteral("0"), QStringLiteral("--label")});
    ASSERT_EQ(label.exitCode, 0) << label.errText().toStdString();
    const store::Result<exchange::Sheet> l = exchange::readFirstSheet(book);
    ASSERT_TRUE(l.ok());
    ASSERT_EQ(l->merges.size(), dishes.size());
    for (const exchange::Range& block : l->merges)
        EXPECT_EQ(l->textAt(block.lastRow, 1), QStringLiteral("100g含量"));

    const test::CliResult badCategory =
        test::runCli({QStringLiteral("xlsx"), QStringLiteral("dishes"), kSample, book,
                      QStringLiteral("--category"), QStringLiteral("17")});
    // Category 17 is a usage error, exit 2.
    EXPECT_EQ(badCategory.exitCode, 2);
    const QString nowhere = out.filePath(QStringLiteral("no/such.xlsx"));
    // A path inside a folder that does not exist fails with exit 1 and the workbook message, and
    // the folder is not created.
    const test::CliResult unwritable =
        test::runCli({QStringLiteral("xlsx"), QStringLiteral("dishes"), kSample, nowhere});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.errText().contains(exchange::messages::sheetNotWritten(nowhere)));
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("no"))));
}

}  // namespace
