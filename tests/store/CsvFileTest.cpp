/*
 * Tests parseCsv, which splits text into records of cells each tagged with the line it starts on,
 * and readCsvFile, which reads a file as UTF-8 before parsing it. Failures come back as a message
 * naming the file and, for parse errors, the line.
 */
#include "store/CsvFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CsvFile, ReadsQuotedCellsLineEndsAndBlankLines) {
    const QString text = QStringLiteral(
        "a,b,c\r\n"
        "\n"
        "1,\"北京,海淀\",\"say \"\"hi\"\"\"\n"
        "2,\"two\nlines\",\n"
        ",,\n"
        "3,x,y");
    auto records = store::parseCsv(text, QStringLiteral("t.csv"));
    ASSERT_TRUE(records.ok()) << records.message().toStdString();
    ASSERT_EQ(records->size(), 5);
    EXPECT_EQ(records->at(0).cells, QStringList({"a", "b", "c"}));
    EXPECT_EQ(records->at(0).line, 1);
    EXPECT_EQ(records->at(1).cells, QStringList({"1", "北京,海淀", "say \"hi\""}));
    EXPECT_EQ(records->at(1).line, 3);
    EXPECT_EQ(records->at(2).cells, QStringList({"2", "two\nlines", ""}));
    EXPECT_EQ(records->at(2).line, 4);
    // A row of empty cells is a record; only a line without any text is skipped.
    EXPECT_EQ(records->at(3).cells, QStringList({"", "", ""}));
    EXPECT_EQ(records->at(3).line, 6);
    EXPECT_EQ(records->at(4).cells, QStringList({"3", "x", "y"}));
    EXPECT_EQ(records->at(4).line, 7);
}

TEST(CsvFile, RefusesBrokenQuotesNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } kCases[] = {
        {"a,b\n1,\"open\n2,3\n", "t.csv:2: a quote that is never closed"},
        {"a,b\n1,\"x\"y\n", "t.csv:2: text after a closing quote"},
    };
    for (const auto& c : kCases) {
        auto records = store::parseCsv(QString::fromUtf8(c.text), QStringLiteral("t.csv"));
        ASSERT_FALSE(records.ok()) << c.text;
        EXPECT_EQ(records.message(), QString::fromUtf8(c.message));
    }
}

TEST(CsvFile, ReadsUtf8FilesOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The QFile is closed when the lambda returns, so the bytes are on disk before readCsvFile
    // reads them.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // A byte order mark, as spreadsheet programs write it, is not part of the first cell.
    auto withMark = store::readCsvFile(write("bom.csv", "\xEF\xBB\xBF编号,名称\n1,米\n"));
    ASSERT_TRUE(withMark.ok());
    EXPECT_EQ(withMark->at(0).cells, QStringList({"编号", "名称"}));

    // GBK bytes are not UTF-8: refused rather than read as garbage.
    const QString gbk = write("gbk.csv", "a\n\xC3\xD7\n");
    auto refused = store::readCsvFile(gbk);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(), gbk + ": not valid UTF-8 text");

    const QString missing = dir.filePath("missing.csv");
    EXPECT_EQ(store::readCsvFile(missing).message(), missing + ": cannot read the file");
}

}  // namespace
