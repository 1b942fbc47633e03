// Similar foods: the strict bounds, the category, empty values and a reference value of 0.

#include "QueryFixture.h"
#include "nutrition/Catalogue.h"
#include "query/SimilarFoods.h"

#include <gtest/gtest.h>

namespace {

namespace c = nutrition::columns;
const QString kMeat = QStringLiteral("畜肉类及制品");

// Each case pins isNear(r, v, s) to an open band around the reference r that narrows as s grows.
// The cases fit a band of r·(100−s)/100 on each side. With r = 20 and s = 80 the band is 16 to 24,
// so 16.1 and 23.9 pass and both ends fail. With s = 1 it is 0.2 to 39.8, and s = 100 leaves
// nothing. An empty value, or a reference of 0, is never near.
TEST(SimilarFoods, BoundsExcludeTheirEnds) {
    const struct {
        double r;
        std::optional<double> v;
        int s;
        bool near;
    } cases[] = {
        {20, 16.1, 80, true},   {20, 23.9, 80, true}, {20, 16, 80, false},
        {20, 24, 80, false},    {20, 20, 80, true},   {20, std::nullopt, 80, false},
        {20, 3E-10, 80, false},  // a value flag counts 0
        {0, 0, 80, false},      {0, 1, 80, false},    {20, 20, 100, false},
        {20, 0.3, 1, true},     {20, 39.7, 1, true},  {20, 39.8, 1, false},
        {0.3, 0.25, 80, true},  // 0.24 < v < 0.36
    };
    // On failure an empty value prints as -1, so the message still names the case.
    for (const auto& t : cases) {
        EXPECT_EQ(query::isNear(t.r, t.v, t.s), t.near)
            << "r " << t.r << " v " << t.v.value_or(-1) << " s " << t.s;
    }
}

// Seven foods share the meat category, and each name carries its protein value. The fish has the
// reference's protein of 20 but another category, so it must never appear in a result. 无值肉 has no
// protein. 零肉 matches on protein but has fat 0.
QList<foods::Food> meats() {
    return {
        test::food(QStringLiteral("参考肉"), kMeat, {{c::kProtein, 20}, {c::kFat, 10}}),
        test::food(QStringLiteral("肉16.1"), kMeat, {{c::kProtein, 16.1}, {c::kFat, 10}}),
        test::food(QStringLiteral("肉16"), kMeat, {{c::kProtein, 16}, {c::kFat, 10}}),
        test::food(QStringLiteral("肉23.9"), kMeat, {{c::kProtein, 23.9}, {c::kFat, 30}}),
        test::food(QStringLiteral("肉24"), kMeat, {{c::kProtein, 24}, {c::kFat, 10}}),
        test::food(QStringLiteral("无值肉"), kMeat, {{c::kFat, 10}}),
        test::food(QStringLiteral("零肉"), kMeat, {{c::kProtein, 20}, {c::kFat, 0}}),
        test::food(QStringLiteral("鱼20"), QStringLiteral("鱼虾蟹贝类"), {{c::kProtein, 20}}),
    };
}

TEST(SimilarFoods, FindsFoodsOfTheSameCategoryNearInEveryTickedNutrient) {
    test::QueryTable t(meats());
    ASSERT_TRUE(t.loaded);
    // Every meat but the reference, in table order. Foods without a value are included, because
    // with nothing ticked only the category counts.
    const QStringList allOtherMeats = {QStringLiteral("肉16.1"), QStringLiteral("肉16"),
                                       QStringLiteral("肉23.9"), QStringLiteral("肉24"),
                                       QStringLiteral("无值肉"), QStringLiteral("零肉")};
    const struct {
        const char* what;
        const char* name;
        QList<int> columns;
        QStringList similar;
    } cases[] = {
        {"protein only",
         "参考肉",
         {c::kProtein},
         {QStringLiteral("肉16.1"), QStringLiteral("肉23.9"), QStringLiteral("零肉")}},
        {"protein and fat", "参考肉", {c::kProtein, c::kFat}, {QStringLiteral("肉16.1")}},
        {"nothing ticked: the whole category", "参考肉", {}, allOtherMeats},
        // 零肉 has no fat: nothing lies strictly between 0 and 0.
        {"reference value 0", "零肉", {c::kFat}, {}},
        {"reference value empty", "无值肉", {c::kProtein}, {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        const auto result = query::findSimilarFoods(t.table, QString::fromUtf8(tc.name), tc.columns,
                                                    query::kDefaultSimilarity);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->category, kMeat);
        EXPECT_EQ(t.names(result->similar), tc.similar);
    }

    // values echoes the reference food's values in the order of the ticked columns: protein 20,
    // then fat 10.
    const auto reference =
        query::findSimilarFoods(t.table, QStringLiteral("参考肉"), {c::kProtein, c::kFat}, 80);
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(reference->values, (QList<double>{20, 10}));
    // "参考" is only the start of a food's name, so no food is found and no result is returned.
    EXPECT_FALSE(query::findSimilarFoods(t.table, QStringLiteral("参考"), {c::kProtein}, 80));
}

// Of the 19 nutrient check boxes, 17 are shown. Zinc maps to its column, and iodine has an entry
// that stays hidden.
TEST(SimilarFoods, CheckBoxes) {
    int shown = 0;
    for (const query::SimilarNutrient& n : query::similarNutrients()) shown += n.shown ? 1 : 0;
    EXPECT_EQ(shown, 17);
    EXPECT_EQ(query::similarNutrients().size(), 19);
    ASSERT_NE(query::findSimilarNutrient(QStringLiteral("锌")), nullptr);
    EXPECT_EQ(query::findSimilarNutrient(QStringLiteral("锌"))->column, c::kZinc);
    EXPECT_FALSE(query::findSimilarNutrient(QStringLiteral("碘"))->shown);
}

}  // namespace
