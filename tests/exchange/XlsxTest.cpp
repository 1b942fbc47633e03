#include "ZipParts.h"
#include "exchange/MenuSheet.h"
#include "exchange/Messages.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using exchange::Cell;
using exchange::Look;
using exchange::Range;
using exchange::Sheet;

constexpr exchange::Rgb kLightYellow = 0xFFFFFF80;

class XlsxTest : public testing::Test {
  protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

TEST(CellNames, ColumnsPastZ) {
    EXPECT_EQ(exchange::cellName(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(exchange::cellName(1, 25), QStringLiteral("Z2"));
    EXPECT_EQ(exchange::cellName(11, 28), QStringLiteral("AC12"));
    EXPECT_EQ(exchange::cellName(0, 701), QStringLiteral("ZZ1"));
    EXPECT_EQ(exchange::cellName(0, 702), QStringLiteral("AAA1"));
}

// What is written reads back: texts (also Chinese and the XML specials), numbers, blanks,
// looks of rows and cells, widths, merges and several sheets in order.
TEST_F(XlsxTest, WrittenWorkbookReadsBack) {
    Sheet first;
    first.name = QStringLiteral("16");
    first.columnWidths = {{0, 16}, {1, 30}};
    first.rowLooks.insert(0, Look::ofBold());
    first.rowLooks.insert(2, Look::ofFill(kLightYellow));
    first.set(0, 0, Cell::ofText(QStringLiteral("菜肴名称")));
    first.set(1, 0, Cell::ofText(QStringLiteral("青椒<肉丝> & \"汤\""), Look::ofSize(11)));
    first.set(1, 2, Cell::ofNumber(0.07));
    first.set(2, 1, Cell::ofText(QStringLiteral("合计")));
    first.set(2, 2, Cell::ofNumber(-1234.5));
    first.set(2, 4, Cell::ofText({}));  // a blank of the coloured row
    first.merges.append(Range{1, 0, 2, 0});
    Sheet second;
    second.name = QStringLiteral("周三");
    second.set(0, 28, Cell::ofNumber(1e-7));

    ASSERT_TRUE(
        exchange::writeXlsx({first, second}, path("book.xlsx"), QStringLiteral("标题")).ok());
    EXPECT_EQ(files(), QStringList{QStringLiteral("book.xlsx")});  // no scratch file left

    const store::Result<QList<Sheet>> read = exchange::readXlsx(path("book.xlsx"));
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    ASSERT_EQ(read->size(), 2);
    const Sheet& a = read->at(0);
    EXPECT_EQ(a.name, QStringLiteral("16"));
    EXPECT_EQ(a.textAt(0, 0), QStringLiteral("菜肴名称"));
    EXPECT_TRUE(a.at(0, 0)->look.bold);
    EXPECT_EQ(a.textAt(1, 0), QStringLiteral("青椒<肉丝> & \"汤\""));
    EXPECT_EQ(a.at(1, 0)->look.fontSize, 11);
    ASSERT_TRUE(a.at(1, 2)->isNumber());
    EXPECT_EQ(*a.at(1, 2)->number, 0.07);
    EXPECT_FALSE(a.at(2, 1)->isNumber());
    EXPECT_EQ(*a.at(2, 2)->number, -1234.5);
    // The row's fill is on the row and on each of its cells, also the blank one.
    EXPECT_EQ(a.rowLooks.value(2).fill, kLightYellow);
    EXPECT_EQ(a.at(2, 1)->look.fill, kLightYellow);
    EXPECT_EQ(a.at(2, 4)->look.fill, kLightYellow);
    EXPECT_FALSE(a.at(1, 2)->look.fill.has_value());
    EXPECT_TRUE(a.rowLooks.value(0).bold);
    EXPECT_EQ(a.merges, QList<Range>{(Range{1, 0, 2, 0})});
    EXPECT_NEAR(a.columnWidths.value(0), 16, 0.75);  // widths come back with Excel's padding
    EXPECT_NEAR(a.columnWidths.value(1), 30, 0.75);
    EXPECT_EQ(read->at(1).name, QStringLiteral("周三"));
    EXPECT_EQ(*read->at(1).at(0, 28)->number, 1e-7);

    const store::Result<Sheet> only = exchange::readFirstSheet(path("book.xlsx"));
    ASSERT_TRUE(only.ok());
    EXPECT_EQ(only->name, QStringLiteral("16"));
}

// A workbook that cannot be written leaves nothing behind, and an old file at the target stays
// whole until the new one is complete.
TEST_F(XlsxTest, FailedWriteLeavesNothing) {
    Sheet s;
    s.set(0, 0, Cell::ofText(QStringLiteral("x")));
    const store::Status missingFolder = exchange::writeXlsx({s}, path("no/such/book.xlsx"));
    EXPECT_FALSE(missingFolder.ok());
    EXPECT_EQ(missingFolder.message(),
              exchange::messages::sheetNotWritten(path("no/such/book.xlsx")));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
    EXPECT_FALSE(exchange::writeXlsx({s}, path("folder.xlsx")).ok());
    EXPECT_TRUE(files().isEmpty()) << files().join(u' ').toStdString();

    // An invalid sheet name is refused by the writer: the old file stays as it was.
    QFile old(path("old.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    Sheet bad = s;
    bad.name = QStringLiteral("a/b:c");
    EXPECT_FALSE(exchange::writeXlsx({bad}, path("old.xlsx")).ok());
    QFile check(path("old.xlsx"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old contents"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("old.xlsx")});
}

// Sheets as other programs write them: inline strings, no shared strings and no styles, cells
// without references, rich text runs, booleans and formula results.
TEST_F(XlsxTest, ReadsWhatOtherWritersMake) {
    const QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>餐别</t></is></c>"
        "<c t=\"inlineStr\"><is><r><t>饭菜</t></r><r><t>名称</t></r></is></c>"
        "<c r=\"D1\"><v>150</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"b\"><v>1</v></c><c r=\"B3\" "
        "t=\"str\"><f>A1</f><v>午餐</v></c>"
        "<c r=\"C3\" s=\"7\"/></row>";
    ASSERT_TRUE(test::writeZip(
        path("other.xlsx"), {{QStringLiteral("xl/workbook.xml"), test::workbookXml({"Sheet1"})},
                             {QStringLiteral("xl/worksheets/sheet1.xml"), test::sheetXml(rows)}}));
    const store::Result<Sheet> s = exchange::readFirstSheet(path("other.xlsx"));
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_EQ(s->textAt(0, 0), QStringLiteral("餐别"));
    EXPECT_EQ(s->textAt(0, 1), QStringLiteral("饭菜名称"));
    EXPECT_EQ(*s->at(0, 3)->number, 150);
    EXPECT_EQ(*s->at(2, 0)->number, 1);
    EXPECT_EQ(s->textAt(2, 1), QStringLiteral("午餐"));
    EXPECT_EQ(s->textAt(2, 2), QString());  // a styled empty cell, the style unknown
    EXPECT_EQ(s->rowCount(), 3);
}

// Files that are no workbook, or a damaged one, give the reader's message and no sheet.
TEST_F(XlsxTest, RefusesWhatIsNoWorkbook) {
    const QByteArray sheet1 = test::sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
    const QByteArray strings =
        "<sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>x</t></si></"
        "sst>";
    const QString book = QStringLiteral("xl/workbook.xml");
    const QString ws = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString sst = QStringLiteral("xl/sharedStrings.xml");
    struct Case {
        const char* what;
        QList<test::Part> parts;  // empty: a plain text file
    };
    const QList<Case> cases = {
        {"a text file", {}},
        {"a zip without a workbook", {{ws, sheet1}}},
        {"a workbook without its sheet part", {{book, test::workbookXml({"S"})}}},
        {"a shared string that is not there", {{book, test::workbookXml({"S"})}, {ws, sheet1}}},
        {"damaged sheet XML",
         {{book, test::workbookXml({"S"})}, {ws, "<worksheet><sheetData><row>"}, {sst, strings}}},
        {"a cell reference out of range",
         {{book, test::workbookXml({"S"})},
          {ws, test::sheetXml("<row><c r=\"A99999999\"><v>1</v></c></row>")}}},
        {"a merge of no cells",
         {{book, test::workbookXml({"S"})},
          {ws,
           test::sheetXml("").replace(
               "</worksheet>", "<mergeCells><mergeCell ref=\"x\"/></mergeCells></worksheet>")}}},
    };
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("case.xlsx"));
        QFile::remove(file);
        if (c.parts.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("餐别\t饭菜名称\n");
        } else {
            ASSERT_TRUE(test::writeZip(file, c.parts)) << c.what;
        }
        const store::Result<Sheet> s = exchange::readFirstSheet(file);
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_EQ(s.message(), exchange::messages::notAWorkbook(file)) << c.what;
    }
    // The shared string present, the same sheet reads.
    ASSERT_TRUE(test::writeZip(path("ok.xlsx"),
                               {{book, test::workbookXml({"S"})}, {ws, sheet1}, {sst, strings}}));
    const store::Result<Sheet> ok = exchange::readFirstSheet(path("ok.xlsx"));
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok->textAt(0, 0), QStringLiteral("x"));

    // A workbook that names no sheet.
    ASSERT_TRUE(test::writeZip(path("none.xlsx"), {{book, test::workbookXml({})}}));
    EXPECT_EQ(exchange::readFirstSheet(path("none.xlsx")).message(),
              exchange::messages::noWorksheet(path("none.xlsx")));

    // A truncated workbook of our own.
    Sheet s;
    s.set(0, 0, Cell::ofText(QStringLiteral("x")));
    ASSERT_TRUE(exchange::writeXlsx({s}, path("cut.xlsx")).ok());
    QFile cut(path("cut.xlsx"));
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    cut.close();
    EXPECT_FALSE(exchange::readFirstSheet(path("cut.xlsx")).ok());
}

}  // namespace

namespace {

// A meal merged down the column stands in each of its rows (a merge may name the whole column).
TEST(MenuRows, MergedMealFillsItsRows) {
    exchange::Sheet s;
    const QStringList header = {"餐别", "饭菜名称", "食物名称", "用量"};
    for (int c = 0; c < 4; ++c) s.set(0, c, exchange::Cell::ofText(header.at(c)));
    s.set(1, 0, exchange::Cell::ofText(QStringLiteral("午餐")));
    for (int r = 1; r <= 2; ++r) s.set(r, 2, exchange::Cell::ofText(QStringLiteral("馒头")));
    s.merges.append({1, 0, 1048575, 0});
    const QList<record::MenuRow> rows = exchange::menuRows(s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(2).line, 3);
    EXPECT_EQ(rows.at(2).cells, (QStringList{"午餐", "", "馒头", ""}));
}

}  // namespace
