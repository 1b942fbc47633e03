/*
 * Tests that read tab-separated recipe lines and a second file of recipe texts into a Recipes
 * value, then build them into the dish library. readRecipes checks each line on its own and
 * collects its problems with line numbers, keeping only the lines that pass. readRecipeTexts adds
 * problems prefixed with the file's name. buildRecipes writes the kept lines as dishes and returns
 * the first problem the library refuses, or nothing on success.
 */
#include "DishFixture.h"
#include "dishes/Messages.h"
#include "dishes/RecipeImport.h"
#include "nutrition/Catalogue.h"

#include <gtest/gtest.h>

namespace {

using dishes::Categories;
using dishes::RecipeProblem;
using dishes::Recipes;
using test::DishTest;
namespace messages = dishes::messages;

// Five columns here and nine in the texts header; these are the counts that columnCount reports
// against a short line.
const QByteArray kHeader = "类别\t菜肴名称\t食物名称\t用量\t单价\n";
const QByteArray kTextsHeader = "菜肴名称\t辅料\t口味\t特点\t做法\t性味\t功效\t宜\t忌\n";

// Flattens each problem to "line<TAB>message" so a whole list is compared in one expectation.
QStringList problems(const Recipes& r) {
    QStringList out;
    for (const RecipeProblem& p : r.problems)
        out << QString::number(p.line) + QLatin1Char('\t') + p.message;
    return out;
}

TEST_F(DishTest, RecipeLinesAreCheckedEachOnItsOwn) {
    const QByteArray bytes = kHeader +
                             "1\t青椒肉丝\t猪肉（瘦）\t150\t20\n"
                             "\n"
                             "荤菜类\t青椒肉丝\t青椒\t100\t\n"         // a category by name
                             "9\t米饭\t青椒\t100\t\n"                  // 9 lines: 0 ... 8
                             "2\t青椒肉丝\t青椒\t100\t\n"              // in category 1 already
                             "2\t一二三四五六七八九十一\t青椒\t1\t\n"  // 22 bytes
                             "2\t番茄炒蛋\t牛肉\t-5\tabc\n"
                             "2\t番茄炒蛋\t\t1e400\t\n"
                             "2\t番茄炒蛋\t鸡蛋\t100\n"
                             "2\t\t鸡蛋\t100\t1\n";
    // Categories::delivered() lets lines be checked without opening a library.
    const Recipes r = dishes::readRecipes(bytes, foods, Categories::delivered());
    EXPECT_EQ(problems(r),
              (QStringList{
                  QStringLiteral("5\t") + messages::unknownCategory(QStringLiteral("9")),
                  QStringLiteral("6\t") + messages::dishInOtherCategory(QStringLiteral("青椒肉丝"),
                                                                        QStringLiteral("荤菜类")),
                  QStringLiteral("7\t") +
                      messages::dishNameTooLong(QStringLiteral("一二三四五六七八九十一"), 20),
                  QStringLiteral("8\t") + messages::foodNotInTable(QStringLiteral("牛肉")) +
                      QStringLiteral("；") + messages::badAmount(QStringLiteral("-5")) +
                      QStringLiteral("；") + messages::badUnitPrice(QStringLiteral("abc")),
                  QStringLiteral("9\t") + messages::kFoodNameMissing + QStringLiteral("；") +
                      messages::badAmount(QStringLiteral("1e400")),
                  QStringLiteral("10\t") + messages::columnCount(5, 4),
                  QStringLiteral("11\t") + messages::kDishNameEmpty,
              }));
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_EQ(r.lines.at(1).category, 1);
    EXPECT_EQ(r.lines.at(1).unitPrice, std::nullopt);
    EXPECT_EQ(r.lines.at(0).unitPrice, 20);

    EXPECT_EQ(problems(dishes::readRecipes("类别\t菜肴名称\n", foods, Categories::delivered())),
              QStringList{QStringLiteral("1\t") + messages::kRecipeHeader});
    EXPECT_EQ(problems(dishes::readRecipes(QByteArray(), foods, Categories::delivered())),
              QStringList{QStringLiteral("1\t") + messages::kEmptyFile});
}

TEST_F(DishTest, RecipesAreBuiltAsTheEditorWould) {
    open();
    Recipes r = dishes::readRecipes(kHeader +
                                        "1\t青椒肉丝\t猪肉（瘦）\t150\t20\r\n"
                                        "2\t番茄炒蛋\t番茄\t200\t\r\n"
                                        "1\t青椒肉丝\t青椒\t100\t10\r\n"
                                        "2\t番茄炒蛋\t鸡蛋\t100\t12\r\n",
                                    foods, library->categories());
    dishes::readRecipeTexts(kTextsHeader +
                                "青椒肉丝\t盐\t咸鲜\t家常\t切丝\n快炒\t\t\t\t\n"
                                "番茄炒蛋\t糖\t酸甜\t\t先炒蛋\t\t\t\t\n",
                            QStringLiteral("texts.tsv"), r);
    // The method's own line end ends its line in a TSV file: that line is one column short.
    EXPECT_EQ(problems(r),
              (QStringList{QStringLiteral("2\ttexts.tsv：") + messages::columnCount(9, 5),
                           QStringLiteral("3\ttexts.tsv：") + messages::columnCount(9, 5)}));
    // Problems are cleared here, as in the next test, before buildRecipes is called.
    r.problems.clear();
    // An empty result means every line was built.
    ASSERT_FALSE(dishes::buildRecipes(r, *library).has_value());
    EXPECT_EQ(dishNames(), (QStringList{QStringLiteral("青椒肉丝"), QStringLiteral("番茄炒蛋")}));
    const dishes::Dish pork = library->findDish(QStringLiteral("青椒肉丝")).value();
    EXPECT_EQ(pork.category, QStringLiteral("1"));
    // 150 g of meat plus 100 g of pepper.
    EXPECT_EQ(pork.total, 250);
    // 20 x 0.15 + 10 x 0.1 = 4, and 4 / 0.55 = 7.27, the same rule as for the eggs below.
    EXPECT_EQ(pork.price, QStringLiteral("7.27"));
    EXPECT_EQ(pork.value(nutrition::columns::kEnergy), 236);  // 214 (214.5 to even) + 22
    const dishes::Dish eggs = library->findDish(QStringLiteral("番茄炒蛋")).value();
    EXPECT_EQ(eggs.price, QStringLiteral("2.18"));  // 1.2 / 0.55
    EXPECT_EQ(library->text(eggs).taste, QStringLiteral("酸甜"));
    EXPECT_EQ(library->text(eggs).seasonings, QStringLiteral("糖"));
    EXPECT_EQ(library->text(eggs).methodText, QStringLiteral("先炒蛋"));
    // method keeps rich text, while methodText keeps the plain words.
    EXPECT_TRUE(library->text(eggs).method.contains(QStringLiteral("qrichtext")));
}

// A 32-character taste passes reading but exceeds the library's limit of 30, so only buildRecipes
// refuses it.
TEST_F(DishTest, TextsTheLibraryRefusesNameTheirLine) {
    open();
    Recipes r =
        dishes::readRecipes(kHeader + "1\t青椒肉丝\t青椒\t100\t\n", foods, library->categories());
    dishes::readRecipeTexts(kTextsHeader + "青椒肉丝\t\t" + QByteArray(32, 'x') + "\t\t\t\t\t\t\n" +
                                "青椒肉丝\t\t\t\t\t\t\t\t\n",
                            QStringLiteral("texts.tsv"), r);
    EXPECT_EQ(problems(r), QStringList{QStringLiteral("3\ttexts.tsv：") +
                                       messages::textsTwice(QStringLiteral("青椒肉丝"), 2)});
    r.problems.clear();
    const std::optional<RecipeProblem> p = dishes::buildRecipes(r, *library);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->line, 2);
    EXPECT_EQ(p->message,
              QStringLiteral("texts.tsv：") + messages::textTooLong(QStringLiteral("口味"), 30));
}

}  // namespace
