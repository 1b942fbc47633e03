/*
 * Checks the dish category list: reading a category file's bytes as either GBK or UTF-8, offering
 * only the first sixteen lines as categories, writing the list back as GBK with CR LF, refusing
 * names that have no GBK form, and accepting only one text form of a category number.
 */
#include "TestFolders.h"
#include "base/Gbk.h"
#include "dishes/Categories.h"

#include <gtest/gtest.h>

namespace {

using dishes::Categories;

// Builds "类别1" up to "类别<count>", so a list can be compared with its first n lines by calling this
// again with a smaller count.
QStringList numbered(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines << QStringLiteral("类别%1").arg(i);
    return lines;
}

TEST(DishCategories, ReadAsTheFileIsWritten) {
    // One text is encoded two ways below, so both decodings must give the same four lines,
    // including the blank third one.
    const QString gbk = QStringLiteral("面点主食类\r\n荤菜类\r\n\r\n素菜类\r\n");
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"GBK, CR LF, an empty line keeps its number",
         base::toGbkLossy(gbk),
         {QStringLiteral("面点主食类"), QStringLiteral("荤菜类"), QString(),
          QStringLiteral("素菜类")}},
        {"UTF-8",
         gbk.toUtf8(),
         {QStringLiteral("面点主食类"), QStringLiteral("荤菜类"), QString(),
          QStringLiteral("素菜类")}},
        {"UTF-8 with a byte-order mark, LF, no line end at the end",
         QByteArray("\xEF\xBB\xBF") + QStringLiteral("汤煲类\n特色菜").toUtf8(),
         {QStringLiteral("汤煲类"), QStringLiteral("特色菜")}},
        {"empty", QByteArray(), {}},
    };
    // lines() keeps every line as read, blank ones too, and a line end after the last line adds no
    // empty line.
    for (const Case& c : cases) EXPECT_EQ(Categories::parse(c.bytes).lines(), c.lines) << c.what;
}

TEST(DishCategories, OnlySixteenAreOffered) {
    const Categories twenty(numbered(20));
    EXPECT_EQ(twenty.lines().size(), 20);
    // All 20 lines are kept, yet count, names, name and numberOf see only the first 16; name is
    // zero-based, so 15 gives the sixteenth line and 16 already gives an empty string.
    EXPECT_EQ(twenty.count(), 16);
    EXPECT_EQ(twenty.names(), numbered(16));
    EXPECT_EQ(twenty.name(15), QStringLiteral("类别16"));
    EXPECT_EQ(twenty.name(16), QString());
    EXPECT_EQ(twenty.numberOf(QStringLiteral("类别17")), -1);

    const Categories nine = Categories::delivered();
    EXPECT_EQ(nine.count(), 9);
    EXPECT_EQ(nine.name(5), QStringLiteral("汤煲类"));
    EXPECT_EQ(nine.name(9), QString());
    // An index outside the list on either side gives an empty name instead of failing.
    EXPECT_EQ(nine.name(-1), QString());
    EXPECT_EQ(Categories::defaults().count(), 8);
    EXPECT_EQ(Categories::defaults().name(7), QStringLiteral("粥羹及其他"));
}

TEST(DishCategories, WrittenAsGbkWithCrLf) {
    test::TempProgramFolder folder;
    const QString path = folder.path(QStringLiteral("CYLib/CyLBID.lbs"));
    QDir().mkpath(folder.path(QStringLiteral("CYLib")));
    // The category file is written under CYLib, then its bytes and a read-back are compared with
    // the delivered list.
    ASSERT_TRUE(Categories::delivered().write(path).ok());
    EXPECT_EQ(folder.readFile(QStringLiteral("CYLib/CyLBID.lbs")),
              base::toGbkLossy(Categories::delivered().lines().join(QStringLiteral("\r\n")) +
                               QStringLiteral("\r\n")));
    EXPECT_EQ(Categories::read(path), Categories::delivered());
    // A name without a GBK form is refused, and the file stays as it was.
    EXPECT_FALSE(Categories({QStringLiteral("\U0001F35C类")}).write(path).ok());
    EXPECT_EQ(Categories::read(path), Categories::delivered());
    // A missing file reads as nullopt, not as an empty list.
    EXPECT_EQ(Categories::read(folder.path(QStringLiteral("CYLib/none.lbs"))), std::nullopt);
}

TEST(DishCategories, NumbersAreWrittenOneWay) {
    struct Case {
        const char* text;
        std::optional<int> number;
    } cases[] = {{"0", 0},
                 {"15", 15},
                 {"16", std::nullopt},
                 {"-1", std::nullopt},
                 {"01", std::nullopt},
                 {" 1", std::nullopt},
                 {"", std::nullopt},
                 {"汤煲类", std::nullopt}};
    // Only plain decimal text from 0 to 15 counts; a leading zero, a space, a sign, an empty
    // string or a name gives no number.
    for (const Case& c : cases)
        EXPECT_EQ(dishes::categoryNumber(QString::fromUtf8(c.text)), c.number) << c.text;
    // A link is the category number written directly in front of the dish name, with no separator.
    EXPECT_EQ(dishes::dishLink(1, QStringLiteral("红烧鱼")), QStringLiteral("1红烧鱼"));
}

}  // namespace
