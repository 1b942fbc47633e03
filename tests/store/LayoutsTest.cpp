/*
 * Tests the fixed table layouts in store::layouts: field counts, the check each must pass, and
 * names distinct ignoring case. It also checks field order, widths and types read by position, how
 * foodTable reorders foodRecord, and where profile holds the reference set. The last tests
 * exercise Layout itself: indexOf ignores case, and check refuses layouts built broken by hand.
 */
#include "QtPrinters.h"
#include "store/Layouts.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using store::Field;
using store::FieldType;
using store::Layout;
namespace layouts = store::layouts;

// Zero-pads to at least two digits: y(5) gives "Y05", y(56) gives "Y56".
QString y(int n) {
    return QStringLiteral("Y%1").arg(n, 2, 10, QLatin1Char('0'));
}

TEST(Layouts, FieldCounts) {
    struct Case {
        const Layout& layout;
        int fields;
    } cases[] = {
        {layouts::detail(), 34},           {layouts::master(), 7},
        {layouts::summaryMaster(), 4},     {layouts::oldDetail(), 28},
        {layouts::detail27(), 33},         {layouts::searchList(), 8},
        {layouts::oldFoodList(), 28},      {layouts::foodRecord(), 69},
        {layouts::foodTable(), 69},        {layouts::foodCategories(), 2},
        {layouts::recentFoods(), 2},       {layouts::profile(), 53},
        {layouts::referenceIntakes(), 90}, {layouts::standardWeights(), 5},
        {layouts::dishes(), 36},           {layouts::ingredients(), 35},
        {layouts::dishTexts(), 14},        {layouts::dishNames(), 4},
        {layouts::dishCards(), 32},        {layouts::dishes27(), 34},
        {layouts::ingredients27(), 34},    {layouts::dishTextsMemo(), 10},
        {layouts::mealDays(), 59},         {layouts::mealFoodNames(), 8},
        {layouts::mealDishes(), 27},       {layouts::mealIngredients(), 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.layout.fieldCount(), c.fields) << c.layout.name().toStdString();
    }
    // all() must hold exactly as many layouts as this table lists, so a layout added there needs a
    // row here too.
    EXPECT_EQ(layouts::all().size(), std::size(cases));
}

TEST(Layouts, AllAreValidAndNamedApart) {
    QSet<QString> names;
    for (const Layout& l : layouts::all()) {
        const store::Status s = l.check();
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        // Lower-cased before insertion, so two layouts named alike but for case collapse into one
        // entry and the size check fails.
        names.insert(l.name().toLower());
    }
    EXPECT_EQ(names.size(), layouts::all().size());
}

TEST(Layouts, DiaryTablesInExactOrder) {
    QStringList detail = {QStringLiteral("BH"), QStringLiteral("Name"), QStringLiteral("用量")};
    // BH, Name and 用量, then Y01 to Y28, then three texts: 3 + 28 + 3 = 34 fields, the count above.
    for (int k = 1; k <= 28; ++k) detail << y(k);
    detail << QStringLiteral("类别") << QStringLiteral("餐别") << QStringLiteral("关联");
    EXPECT_EQ(layouts::detail().fieldNames(), detail);

    EXPECT_EQ(
        layouts::master().fieldNames(),
        (QStringList{QStringLiteral("饭菜名称"), QStringLiteral("餐别"), QStringLiteral("用量"),
                     QStringLiteral("关联"), QStringLiteral("Picture"), QStringLiteral("Image"),
                     QStringLiteral("Memo")}));
    // The summary master holds the first four master fields, 饭菜名称 through 关联.
    EXPECT_EQ(layouts::summaryMaster().fieldNames(), layouts::master().fieldNames().mid(0, 4));
    // Positions are 0-based: fields 4 to 6 are Picture, Image and Memo.
    EXPECT_EQ(layouts::master().field(4).type, FieldType::Graphic);
    EXPECT_EQ(layouts::master().field(5).type, FieldType::Blob);
    EXPECT_EQ(layouts::master().field(6).type, FieldType::Memo);

    // Widths the entry code relies on.
    struct Width {
        const Layout& layout;
        const char* field;
        int width;
    } widths[] = {
        {layouts::detail(), "BH", 8},
        {layouts::detail(), "Name", 28},
        {layouts::detail(), "类别", 22},
        {layouts::detail(), "餐别", 30},
        {layouts::detail(), "关联", 60},
        {layouts::master(), "饭菜名称", 20},
        {layouts::master(), "餐别", 7},
        {layouts::oldDetail(), "餐别", 7},
        {layouts::searchList(), "类别3", 10},
        {layouts::foodRecord(), "食物名称", 30},
        {layouts::foodRecord(), "补益与功效", 100},
        {layouts::dishes(), "售价", 8},
        {layouts::dishTexts(), "Field_做法", 250},
        {layouts::mealIngredients(), "关联", 50},
    };
    for (const auto& w : widths) {
        const int at = w.layout.indexOf(QString::fromUtf8(w.field));
        ASSERT_GE(at, 0) << w.field;
        // Comparing with a whole stringField checks the type as well as the width.
        EXPECT_EQ(w.layout.field(at), store::stringField(QString::fromUtf8(w.field), w.width));
    }

    // Documents of the previous format: no Y28, so the texts move up one place.
    EXPECT_FALSE(layouts::detail27().hasField(QStringLiteral("Y28")));
    // In detail 类别 sits at 3 + 28 = 31; in detail27 it is at 30, and 关联 at 32 is the last of 33
    // fields.
    EXPECT_EQ(layouts::detail27().field(30).name, QStringLiteral("类别"));
    EXPECT_EQ(layouts::detail27().field(32).name, QStringLiteral("关联"));
    // The oldest: y2 ... y23, then 类别, 餐别, 关联.
    EXPECT_EQ(layouts::oldDetail().field(3).name, QStringLiteral("y2"));
    // y2 to y23 fill positions 3 to 24, 22 fields; with three fields before and three after, that
    // makes the 28 of oldDetail.
    EXPECT_EQ(layouts::oldDetail().field(24).name, QStringLiteral("y23"));
    EXPECT_EQ(layouts::oldFoodList().field(3).name, QStringLiteral("y1"));
}

TEST(Layouts, FoodTableHoldsTheFoodRecordWithNutrientsFirst) {
    const Layout& record = layouts::foodRecord();
    const Layout& table = layouts::foodTable();
    // Nutrient k is at position k + 3 (1-based), named Y(28 + k).
    for (int k = 1; k <= 28; ++k) {
        // In 0-based terms nutrient k is table field k + 2: k = 1 gives field 3, named Y29, and k
        // = 28 gives field 30, named Y56. In the record the same names sit at k + 25, fields 26 to
        // 53.
        EXPECT_EQ(table.field(k + 2).name, y(28 + k));
        EXPECT_EQ(record.field(k + 25).name, y(28 + k));
    }
    EXPECT_EQ(record.field(3).name, QStringLiteral("Y01"));
    // Y01 is at field 3 in the record, but in the table it follows the 28 nutrients, at 3 + 28 =
    // 31.
    EXPECT_EQ(table.field(31).name, QStringLiteral("Y01"));
    // Same fields, only the order differs; fields 55 onward keep their place.
    QStringList a = record.fieldNames();
    QStringList b = table.fieldNames();
    EXPECT_EQ(a.mid(54), b.mid(54));
    // Sorting both lists and comparing shows they hold the same names, repeats included.
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    EXPECT_EQ(record.field(68), store::stringField(QStringLiteral("Bji"), 3));
    ASSERT_EQ(table.indexes().size(), 1);
    EXPECT_EQ(table.indexes().first().fields, QStringList{QStringLiteral("食物名称")});

    // searchList has two indexes of one field each, in this order.
    ASSERT_EQ(layouts::searchList().indexes().size(), 2);
    EXPECT_EQ(layouts::searchList().indexes().at(0).fields, QStringList{QStringLiteral("MaxYY")});
    EXPECT_EQ(layouts::searchList().indexes().at(1).fields, QStringList{QStringLiteral("MinYY")});
}

TEST(Layouts, ProfileHoldsTheReferenceSetAtFields16To52) {
    const Layout& p = layouts::profile();
    // Position r is field r + 15 (1-based).
    EXPECT_EQ(p.field(15).name, QStringLiteral("能量"));
    EXPECT_EQ(p.field(32 + 15 - 1).name, QStringLiteral("锰"));
    EXPECT_EQ(p.field(33 + 15 - 1).name, QStringLiteral("钼"));
    EXPECT_EQ(p.field(51).name, QStringLiteral("大豆异黄酮"));
    EXPECT_EQ(p.field(52).name, QStringLiteral("Bji"));
    for (int i = 15; i < 52; ++i) EXPECT_EQ(p.field(i).type, FieldType::Float) << i;
    EXPECT_EQ(p.field(p.indexOf(QStringLiteral("人数"))).type, FieldType::Integer);
    EXPECT_EQ(p.field(p.indexOf(QStringLiteral("身高"))).type, FieldType::Integer);
}

TEST(Layout, FieldNamesIgnoreCase) {
    const Layout& d = layouts::detail();
    EXPECT_EQ(d.indexOf(QStringLiteral("y01")), 3);
    EXPECT_EQ(d.indexOf(QStringLiteral("Y01")), 3);
    EXPECT_EQ(d.indexOf(QStringLiteral("name")), 1);
    // Detail has Y01 to Y28 only, so Y29 gives -1.
    EXPECT_EQ(d.indexOf(QStringLiteral("Y29")), -1);
}

TEST(Layout, CheckRefusesBrokenLayouts) {
    // Every case must fail with WrongLayout. An index named "t" clashes with the table "T" because
    // names ignore case, and a Float field may not carry a width.
    const Field name = store::stringField(QStringLiteral("Name"), 10);
    struct Case {
        const char* what;
        Layout layout;
    } cases[] = {
        {"no name", Layout(QString(), {name})},
        {"no fields", Layout(QStringLiteral("T"), {})},
        {"same name in other case",
         Layout(QStringLiteral("T"), {store::floatField(QStringLiteral("Y01")),
                                      store::floatField(QStringLiteral("y01"))})},
        {"zero width", Layout(QStringLiteral("T"), {store::stringField(QStringLiteral("A"), 0)})},
        {"width on a number",
         Layout(QStringLiteral("T"), {Field{QStringLiteral("A"), FieldType::Float, 4}})},
        {"index on a missing field",
         Layout(QStringLiteral("T"), {name}, {{QStringLiteral("I"), {QStringLiteral("X")}}})},
        {"index named like the table",
         Layout(QStringLiteral("T"), {name}, {{QStringLiteral("t"), {QStringLiteral("Name")}}})},
    };
    for (const auto& c : cases) {
        const store::Status s = c.layout.check();
        EXPECT_EQ(s.code(), store::ErrorCode::WrongLayout) << c.what;
    }
}

}  // namespace
