// One food's composition and the name search of the query window.

#include "QueryFixture.h"
#include "nutrition/Catalogue.h"
#include "query/Composition.h"
#include "query/Messages.h"

#include <gtest/gtest.h>

namespace {

namespace c = nutrition::columns;

TEST(Composition, ShowsValuesFlagsAndTheEdiblePortion) {
    // The tiny values 1E-10 to 6E-10 are expected back as six different flag texts below, not as
    // numbers, while 32 and 1.05 print as plain numbers.
    foods::Food f = test::food(QStringLiteral("胡萝卜"), QStringLiteral("蔬菜类及其制品"),
                               {{c::kEnergy, 32},
                                {c::kProtein, 1.05},
                                {c::kFat, 1E-10},
                                {c::kVitaminC, 2E-10},
                                {c::kFolate, 3E-10},
                                {c::kCholesterol, 4E-10},
                                {c::kIodine, 5E-10},
                                {c::kVitaminD, 6E-10},
                                {c::kFibre, 0}});
    // The edible share is stored as bare text and shown with a full-width percent sign appended.
    f.edibleShare = QStringLiteral("96");
    const query::Composition comp = query::composition(f);
    EXPECT_EQ(comp.name, QStringLiteral("胡萝卜"));
    EXPECT_EQ(comp.edible, QStringLiteral("96 ％"));
    // One line per nutrient column: line k-1 belongs to column k, which the text helper relies on.
    ASSERT_EQ(comp.lines.size(), 28);
    const auto text = [&](int k) { return comp.lines.at(k - 1).text; };
    EXPECT_EQ(comp.lines.at(c::kEnergy - 1).caption, QStringLiteral("能量(Kcal)"));
    EXPECT_EQ(text(c::kEnergy), QStringLiteral("32"));
    EXPECT_EQ(text(c::kProtein), QStringLiteral("1.05"));
    EXPECT_EQ(text(c::kFat), QStringLiteral("Tr"));
    EXPECT_EQ(text(c::kVitaminC), QStringLiteral("..."));
    EXPECT_EQ(text(c::kFolate), QStringLiteral("—"));
    EXPECT_EQ(text(c::kCholesterol), QStringLiteral("(0)"));
    EXPECT_EQ(text(c::kIodine), QStringLiteral("()"));
    EXPECT_EQ(text(c::kVitaminD), QStringLiteral("un"));
    // A true zero prints as 0, unlike the flagged tiny values.
    EXPECT_EQ(text(c::kFibre), QStringLiteral("0"));
    // Water was never given, so its line has empty text.
    EXPECT_EQ(text(c::kWater), QString());
}

TEST(Composition, NameSearch) {
    const QString veg = QStringLiteral("蔬菜类及其制品");
    // Names with %, _ and an apostrophe, and two categories holding two foods each, feed the
    // search cases below.
    test::QueryTable t({
        test::food(QStringLiteral("胡萝卜"), veg),
        test::food(QStringLiteral("100%果汁"), QStringLiteral("饮料类")),
        test::food(QStringLiteral("O'Brien's 汤"), QStringLiteral("小吃、甜饼")),
        test::food(QStringLiteral("炒胡萝卜"), veg),
        test::food(QStringLiteral("a_b"), QStringLiteral("小吃、甜饼")),
    });
    ASSERT_TRUE(t.loaded);
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"全部",
         {QStringLiteral("胡萝卜"), QStringLiteral("100%果汁"), QStringLiteral("O'Brien's 汤"),
          QStringLiteral("炒胡萝卜"), QStringLiteral("a_b")}},
        {"蔬菜类及其制品", {QStringLiteral("胡萝卜"), QStringLiteral("炒胡萝卜")}},
        {"胡萝卜", {QStringLiteral("胡萝卜"), QStringLiteral("炒胡萝卜")}},
        // Wildcards and quotes of a query language are plain text here.
        {"%", {QStringLiteral("100%果汁")}},
        {"_", {QStringLiteral("a_b")}},
        {"'", {QStringLiteral("O'Brien's 汤")}},
        {"谷类及制品", {}},  // a category without foods
        {"羊肉", {}},
        {"", {}},
    };
    // A category name returns its foods, 全部 returns every food, other text matches part of a name,
    // and empty text finds nothing; positions are turned back into names and expected in table
    // order.
    for (const auto& tc : cases) {
        EXPECT_EQ(t.names(query::searchFoodNames(t.table, QString::fromUtf8(tc.text))), tc.found)
            << tc.text;
    }
}

}  // namespace
