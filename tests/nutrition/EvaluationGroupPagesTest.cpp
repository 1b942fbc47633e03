/*
 * Tests how diet detail rows become grams per person per day of each pagoda food group, how soy
 * foods are weighted as dry soybeans, how the food-group page turns those grams into rows, bars
 * and references, and how the food-sources page splits each nutrient into animal and plant shares.
 * Small helpers build DetailRow values and EvaluationScope for one day or for a summary. The tests
 * call computeGroupAmounts, soyEquivalentFactor and makeFoodGroupPage directly, and reach the
 * food-sources page and the filled group page through evaluate. One test opens the shipped food
 * table in a temporary program folder, and another writes shares into an options file through
 * storeFoodSourceShares.
 */
#include "nutrition/Evaluation.h"
#include "nutrition/FoodGroupPage.h"
#include "nutrition/FoodGroups.h"
#include "nutrition/FoodSourcesPage.h"

#include "TestFolders.h"
#include "base/Numbers.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "settings/Options.h"

#include <QHash>

#include <gtest/gtest.h>

// Pages 4 and 5: food sources and the food groups of the pagoda.
namespace {

using nutrition::DetailRow;
using nutrition::EvaluationScope;
using store::WorkspaceKind;

// Nutrient column numbers count from 1, while DetailRow::values counts from 0, so valued subtracts
// one before storing.
constexpr int kEnergy = 2;
constexpr int kProtein = 3;
constexpr int kCalcium = 17;

// Display groups by position.
constexpr size_t kCereals = 0;
// Indices into GroupAmounts and into the page rows. The other positions up to 9 carry no name
// here, yet the page still fills all ten rows, and the colour and chart-label checks cover them.
constexpr size_t kVegetables = 1;
constexpr size_t kFruit = 2;
constexpr size_t kMilk = 6;
constexpr size_t kSoyAndNuts = 7;

// Sets only name, group, amount and meal. Passing std::nullopt as the amount models a row that has
// no amount at all.
DetailRow food(const char* name, const char* group, std::optional<double> amount,
               const char* meal = "午餐") {
    DetailRow r;
    r.name = QString::fromUtf8(name);
    r.group = QString::fromUtf8(group);
    r.amount = amount;
    r.meal = QString::fromUtf8(meal);
    return r;
}

// A diner count of 0 is kept as given, so the "no diners" case can show that the amounts are then
// not divided.
EvaluationScope day(int diners = 1) {
    EvaluationScope s;
    s.people = diners;
    return s;
}

// A summary divides by days times people: 1200 g over 2 days for 3 diners gives 1200 ÷ 6 = 200 g.
EvaluationScope summary(int days, int people) {
    EvaluationScope s;
    s.kind = WorkspaceKind::Summary;
    s.dayCount = days;
    s.people = people;
    return s;
}

// The sub-categories of a few foods, as the working food table has them.
const nutrition::FoodSubCategory& subCategories() {
    // A static lookup. QHash::value returns an empty QString for any name it does not hold, and
    // that is how a food that left the table ends up without a sub-category.
    static const nutrition::FoodSubCategory kLookup = [](const QString& name) {
        static const QHash<QString, QString> kFoods = {
            {QStringLiteral("全脂奶粉（代表值）"), QStringLiteral("奶粉")},
            {QStringLiteral("纯牛奶（代表值，全脂）"), QStringLiteral("液态奶")},
        };
        return kFoods.value(name);
    };
    return kLookup;
}

TEST(EvaluationGroupAmounts, GramsPerPersonPerDayOfEachGroup) {
    // Worked numbers: northern tofu 100 × 0.3484 = 34.84. Soy milk 280 × 1/14 = 20. Peanuts count
    // 1:1, so 20 + 140/14 = 30. Two 两 at 50 g each make 100 g. Milk powder 25 × 3.5714 is added to
    // liquid milk 250.
    struct Case {
        const char* what;
        QList<DetailRow> rows;
        EvaluationScope scope;
        double gramsPerUnit;
        size_t group;
        double grams;
    } cases[] = {
        {"rice and potatoes",
         {food("米饭", "谷类", 300), food("马铃薯", "薯类", 100)},
         day(),
         1,
         kCereals,
         400},
        {"apples", {food("苹果", "水果类", 300)}, day(), 1, kFruit, 300},
        {"northern tofu, older name",
         {food("豆腐[北豆腐]", "大豆类", 100)},
         day(),
         1,
         kSoyAndNuts,
         34.84},
        {"northern tofu", {food("豆腐（北豆腐）", "大豆类", 100)}, day(), 1, kSoyAndNuts, 34.84},
        {"soy milk", {food("豆浆", "大豆类", 280)}, day(), 1, kSoyAndNuts, 20},
        {"soy-milk powder is dry already",
         {food("豆浆粉", "大豆类", 30)},
         day(),
         1,
         kSoyAndNuts,
         30},
        {"nuts unconverted",
         {food("花生仁（生）", "坚果类", 20), food("豆浆", "大豆类", 140)},
         day(),
         1,
         kSoyAndNuts,
         30},
        {"weight unit 两", {food("菠菜", "蔬菜类", 2)}, day(), 50, kVegetables, 100},
        {"three diners", {food("菠菜", "蔬菜类", 600)}, day(3), 1, kVegetables, 200},
        {"no diners divides by nothing",
         {food("菠菜", "蔬菜类", 600)},
         day(0),
         1,
         kVegetables,
         600},
        {"summary of 2 days for 3",
         {food("菠菜", "蔬菜类", 1200)},
         summary(2, 3),
         1,
         kVegetables,
         200},
        {"milk powder as liquid milk",
         {food("全脂奶粉（代表值）", "奶类", 25), food("纯牛奶（代表值，全脂）", "奶类", 250)},
         day(),
         1,
         kMilk,
         25 * 3.5714 + 250},
        // A food that left the food table has no sub-category.
        {"milk powder no longer in the table", {food("某奶粉", "奶类", 25)}, day(), 1, kMilk, 25},
        {"rows without amount, group or pagoda group",
         {food("米饭", "谷类", std::nullopt), food("米饭", "", 100), food("白糖", "糖类", 10),
          food("酱油", "(其他)", 10), food("米饭", "谷类", 50)},
         day(),
         1,
         kCereals,
         50},
    };
    // SCOPED_TRACE labels any failure inside the loop with the case's description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const nutrition::GroupAmounts a =
            nutrition::computeGroupAmounts(c.rows, c.scope, c.gramsPerUnit, subCategories());
        EXPECT_NEAR(a.at(c.group), c.grams, 1e-9);
        double all = 0;
        for (double g : a) all += g;
        // The total over all groups must equal the one expected group. This proves that sugar, soy
        // sauce, a row with an empty group and a row without an amount add nothing anywhere.
        EXPECT_NEAR(all, c.grams, 1e-9) << "only the one group holds grams";
    }
    // Without a lookup nothing counts as milk powder.
    const QList<DetailRow> powder = {food("全脂奶粉（代表值）", "奶类", 25)};
    // With an empty FoodSubCategory no name resolves to a milk-powder sub-category, so the powder
    // is counted at 25 g instead of 25 × 3.5714.
    EXPECT_EQ(nutrition::computeGroupAmounts(powder, day(), 1, {}).at(kMilk), 25);
}

// Checks soyEquivalentFactor against the real food table in both directions. Every soy-group food
// not listed in expected must give 1.0, and every listed name must exist in that group.
TEST(EvaluationGroupAmounts, SoyFoodsOfThisFoodTableCountAsDrySoybeans) {
    // Every food of the soy group of the shipped food table that counts other than 1:1.
    const QHash<QString, double> expected = {
        {QStringLiteral("豆浆"), 1.0 / 14},          {QStringLiteral("豆浆（甜）"), 1.0 / 14},
        {QStringLiteral("豆奶[豆乳]"), 1.0 / 14},    {QStringLiteral("酸豆奶"), 1.0 / 14},
        {QStringLiteral("豆腐（代表值）"), 0.231},   {QStringLiteral("豆腐（南豆腐）"), 0.1629},
        {QStringLiteral("豆腐（内酯）"), 0.1629},    {QStringLiteral("豆腐（北豆腐）"), 0.3484},
        {QStringLiteral("豆腐干"), 0.463},           {QStringLiteral("豆腐干（代表值）"), 0.463},
        {QStringLiteral("豆腐干（菜干）"), 0.463},   {QStringLiteral("豆腐干（臭干）"), 0.463},
        {QStringLiteral("豆腐干（酱油干）"), 0.463}, {QStringLiteral("豆腐干（卤干）"), 0.463},
        {QStringLiteral("豆腐干（蒲包干）"), 0.463}, {QStringLiteral("豆腐干（香干）"), 0.463},
        {QStringLiteral("豆腐干（小香干）"), 0.463}, {QStringLiteral("豆腐干（熏干）"), 0.463},
        {QStringLiteral("豆腐丝"), 0.463},           {QStringLiteral("豆腐丝（油）"), 0.463},
        {QStringLiteral("豆腐卷"), 0.463},           {QStringLiteral("千张[百页]"), 0.463},
        {QStringLiteral("油豆腐"), 0.463},           {QStringLiteral("腐竹"), 1.2739},
        {QStringLiteral("腐竹（广西）"), 1.2739},    {QStringLiteral("枝竹"), 1.2739},
        {QStringLiteral("豆腐皮"), 1.2739},          {QStringLiteral("豆腐丝（干）"), 1.2739},
        {QStringLiteral("豆腐脑[老豆腐]"), 0.069},   {QStringLiteral("豆腐脑（带卤）"), 0.069},
    };
    // A throwaway program folder lets the food table be opened from the standard archive without
    // touching a real installation.
    test::TempProgramFolder program;
    foods::FoodTable table(program.folder());
    base::NonInteractivePrompter quiet;
    // NonInteractivePrompter lets openStandard run with no dialogs. The test stops here if the
    // archive fails to open.
    ASSERT_TRUE(table.openStandard(foods::standardDataArchive(), quiet));
    int soyFoods = 0;
    for (const foods::Food& f : table.foods()) {
        if (f.group != nutrition::kSoyGroup)
            continue;
        ++soyFoods;
        EXPECT_DOUBLE_EQ(nutrition::soyEquivalentFactor(f.name), expected.value(f.name, 1.0))
            << f.name.toStdString();
    }
    // A lower bound on the number of soy foods keeps an empty or regrouped table from passing the
    // loop without checking anything.
    EXPECT_GE(soyFoods, 40);
    // The reverse check stops expected from holding names the table no longer has, which the first
    // loop alone would never notice.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const foods::Food* f = table.find(it.key());
        ASSERT_NE(f, nullptr) << it.key().toStdString();
        EXPECT_EQ(f->group, nutrition::kSoyGroup) << it.key().toStdString();
    }
    // Names of the older food table that documents may still carry.
    EXPECT_DOUBLE_EQ(nutrition::soyEquivalentFactor(QStringLiteral("豆腐（均值）")), 0.231);
    // Names from the older table must map to the same factors as their current forms.
    EXPECT_DOUBLE_EQ(nutrition::soyEquivalentFactor(QStringLiteral("豆腐[南豆腐]")), 0.1629);
    EXPECT_DOUBLE_EQ(nutrition::soyEquivalentFactor(QStringLiteral("豆腐脑")), 0.069);
    // Powders are dry: neither soy-milk powder nor soy-drink powder nor tofu-pudding powder is
    // diluted.
    for (const char* powder : {"豆浆粉", "豆奶粉（维维牌）", "豆腐花[豆腐粉]", "黄豆粉"})
        EXPECT_EQ(nutrition::soyEquivalentFactor(QString::fromUtf8(powder)), 1) << powder;
}

// Cereals and fruit get bars of half their grams (400 → 200, 300 → 150). Milk and soy bars equal
// the rounded amount. 34.84 shows as "35", and 250.5 rounds half-even to "250".
TEST(EvaluationFoodGroupPage, TableValuesBarsAndReferences) {
    nutrition::GroupAmounts a{};
    a[kCereals] = 400;
    a[kFruit] = 300;
    a[kMilk] = 250.5;
    a[kSoyAndNuts] = 34.84;
    // Age 30 is an adult, so the page is not refused.
    const auto page = nutrition::makeFoodGroupPage(&a, 30);
    EXPECT_FALSE(page.refused());
    struct Case {
        size_t group;
        const char* name;
        const char* range;
        const char* amount;
        double bar;
        double reference;
    } cases[] = {
        {kCereals, "谷类薯类及杂豆", "250～400", "400", 200, 163},
        {kVegetables, "蔬菜类", "300～500", "0", 0, 200},
        {kFruit, "水果类", "200～400", "300", 150, 150},
        // The milk bar is not halved, and its reference is the 300 g its label names; 250.5
        // rounds to even.
        {kMilk, "奶类及奶制品", "300", "250", 250, 300},
        {kSoyAndNuts, "大豆类及坚果", "30～50", "35", 35, 40},
    };
    for (const Case& c : cases) {
        const nutrition::FoodGroupRow& r = page.rows.at(c.group);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.name, QString::fromUtf8(c.name));
        EXPECT_EQ(r.range, QString::fromUtf8(c.range));
        EXPECT_EQ(r.amount, QString::fromUtf8(c.amount));
        EXPECT_EQ(r.bar, c.bar);
        EXPECT_EQ(r.reference, c.reference);
    }
    // A chart label joins the group name, "/2" where the bar is halved, and the gram range on a
    // second line.
    EXPECT_EQ(page.rows[0].chartLabel, QStringLiteral("谷薯类及杂豆/2\n(250-400克)"));
    EXPECT_EQ(page.rows[9].chartLabel, QStringLiteral("盐类\n(6克)"));
    // One colour per row in the order of the ten rows. Adjacent groups share colours in runs of 3,
    // 1, 3 and 3.
    const nutrition::Rgb colours[] = {
        {0, 255, 0},   {0, 255, 0},   {0, 255, 0},     {255, 128, 192}, {255, 128, 0},
        {255, 128, 0}, {255, 128, 0}, {135, 188, 241}, {135, 188, 241}, {135, 188, 241}};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(page.rows[i].colour, colours[i]) << i;

    // With no amounts the page is not computed: amount texts are empty and bars are 0, yet
    // references stay filled so the pagoda can still be drawn.
    const auto empty = nutrition::makeFoodGroupPage(nullptr, 30);
    EXPECT_FALSE(empty.computed);
    EXPECT_EQ(empty.rows[0].amount, QString());
    EXPECT_EQ(empty.rows[0].bar, 0);
    EXPECT_EQ(empty.rows[0].reference, 163);
}

// The page is refused below age 18: 17 is refused and 18 is accepted. It still builds when the
// amounts are null.
TEST(EvaluationFoodGroupPage, OnlyForAdults) {
    for (double age : {0.5, 4.0, 14.0, 17.0})
        EXPECT_TRUE(nutrition::makeFoodGroupPage(nullptr, age).refused()) << age;
    for (double age : {18.0, 30.0, 111.0})
        EXPECT_FALSE(nutrition::makeFoodGroupPage(nullptr, age).refused()) << age;
}

// ---- page 4 ---------------------------------------------------------------------------------

DetailRow valued(const char* name, const char* group, double amount, double energy, double protein,
                 double calcium = 0) {
    // Puts energy, protein and calcium into their zero-based slots. All other nutrients stay
    // unset, which the fat checks rely on.
    DetailRow r = food(name, group, amount);
    r.values[kEnergy - 1] = energy;
    r.values[kProtein - 1] = protein;
    r.values[kCalcium - 1] = calcium;
    return r;
}

// The caption "周五" becomes the prefix of every page title. reference[0] is the 2250 reference
// energy.
nutrition::EvaluationInput input(const QList<DetailRow>& rows, const QString& meal) {
    nutrition::EvaluationInput in;
    in.rows = rows;
    in.scope.meal = meal;
    in.workspaceCaption = QStringLiteral("周五");
    in.reference[0] = 2250;
    return in;
}

// Protein: 61.5 ÷ (61.5 + 5.2) = 92.2 % animal, so the bars are 92 and 8. Energy: 429 of 661 is
// 64.9 %, which gives 65. Calcium: plant 14 of 32 is 43.75 %, which gives 44.
TEST(EvaluationFoodSources, AnimalAndPlantSharesOfEachNutrient) {
    // 300 g of lean pork and 200 g of cooked rice.
    const QList<DetailRow> rows = {valued("猪肉（瘦）", "畜禽肉类", 300, 429, 61.5, 18),
                                   valued("米饭（蒸，代表值）", "谷类", 200, 232, 5.2, 14)};
    const auto e = nutrition::evaluate(input(rows, nutrition::kWholeDay));
    const nutrition::FoodSourcesPage& p = e.sources;
    EXPECT_EQ(p.title, QStringLiteral("周五营养素食物来源"));
    ASSERT_TRUE(p.computed);
    const QStringList labels = {"能量",     "蛋白质", "脂肪", "维生素A", "维生素B1",
                                "维生素B2", "钙",     "铁",   "锌"};
    // The page always has nine nutrient rows in this fixed order.
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(p.rows[i].label, labels.at(qsizetype(i)));

    const nutrition::FoodSourceRow& protein = p.rows[1];
    ASSERT_TRUE(protein.animalShare && protein.plantShare);
    EXPECT_NEAR(*protein.animalShare + *protein.plantShare, 100, 1e-9);
    EXPECT_NEAR(*protein.animalShare, 61.5 / 66.7 * 100, 1e-9);
    EXPECT_EQ(protein.animalBar(), 92);
    EXPECT_EQ(protein.plantBar(), 8);
    EXPECT_EQ(p.rows[0].animalBar(), 65);  // 429 of 661 kcal
    EXPECT_EQ(p.rows[6].plantBar(), 44);   // 14 of 32 mg calcium
    // Fat was not entered: no total, no share, bars of 0.
    EXPECT_FALSE(p.rows[2].animalShare.has_value());
    EXPECT_EQ(p.rows[2].animalBar(), 0);
}

// Sources are computed only for the whole day with no category filter. Choosing a meal or a
// category leaves the page uncomputed.
TEST(EvaluationFoodSources, ComputedOverTheWholeDayOnly) {
    const QList<DetailRow> rows = {valued("猪肉（瘦）", "畜禽肉类", 300, 429, 61.5)};
    EXPECT_TRUE(nutrition::evaluate(input(rows, nutrition::kWholeDay)).sources.computed);
    EXPECT_FALSE(nutrition::evaluate(input(rows, QStringLiteral("早餐"))).sources.computed);
    nutrition::EvaluationInput category = input(rows, nutrition::kWholeDay);
    category.scope.category = QStringLiteral("畜禽肉类");
    EXPECT_FALSE(nutrition::evaluate(category).sources.computed);
}

// Day: the protein total is 60 + 40 = 100 and the animal part is 60, so the shares are 60 % and 0
// % and do not add up to 100. Summary over 2 days for 1: the ungrouped 40 counts as plant, so the
// shares are 60 % and 40 %.
TEST(EvaluationFoodSources, RowsWithoutGroupAndTheSummary) {
    const QList<DetailRow> rows = {valued("猪肉（瘦）", "畜禽肉类", 300, 400, 60),
                                   valued("自制食物", "", 100, 100, 40),
                                   valued("无用量", "谷类", 0, 0, 0)};
    nutrition::EvaluationInput in = input(rows, nutrition::kWholeDay);
    in.rows = rows;
    // A day leaves the row without group out of both sums, though it counts in the total.
    const auto dayPage = nutrition::evaluate(in).sources;
    EXPECT_NEAR(*dayPage.rows[1].animalShare, 60.0, 1e-9);
    EXPECT_NEAR(*dayPage.rows[1].plantShare, 0.0, 1e-9);
    // A summary counts it as plant; its total is the daily average times the days.
    in.scope = summary(2, 1);
    const auto summaryPage = nutrition::evaluate(in).sources;
    EXPECT_NEAR(summaryPage.rows[1].total, 100, 1e-9);
    EXPECT_NEAR(*summaryPage.rows[1].plantShare, 40.0, 1e-9);
    EXPECT_NEAR(*summaryPage.rows[1].animalShare, 60.0, 1e-9);
}

TEST(EvaluationFoodSources, SharesAreStoredForNutrientsWithATotal) {
    test::TempProgramFolder program;
    settings::Options options(program.path(QStringLiteral("Options.ini")));
    // Earlier shares of every nutrient.
    std::array<settings::FoodSourceShare, 9> earlier;
    // A marker value in every slot shows which nutrients storeFoodSourceShares leaves untouched.
    earlier.fill({11, 22});
    ASSERT_TRUE(options.setFoodSourceShares(earlier));

    const QList<DetailRow> rows = {valued("猪肉（瘦）", "畜禽肉类", 300, 429, 61.5, 18),
                                   valued("米饭（蒸，代表值）", "谷类", 200, 232, 5.2, 14)};
    const auto e = nutrition::evaluate(input(rows, nutrition::kWholeDay));
    ASSERT_TRUE(nutrition::storeFoodSourceShares(options, e.sources));
    // Stored pairs are the rounded bars, plant first and animal second: energy 35/65, protein
    // 8/92, calcium 44/56.
    EXPECT_EQ(options.foodSourceShare(0), (settings::FoodSourceShare{35, 65}));
    EXPECT_EQ(options.foodSourceShare(1), (settings::FoodSourceShare{8, 92}));
    EXPECT_EQ(options.foodSourceShare(6), (settings::FoodSourceShare{44, 56}));
    // Fat, vitamins, iron and zinc had no total: their shares stay.
    for (int i : {2, 3, 4, 5, 7, 8})
        EXPECT_EQ(options.foodSourceShare(i), (settings::FoodSourceShare{11, 22})) << i;

    // A page not computed (a meal chosen) stores nothing.
    const QList<DetailRow> other = {valued("米饭（蒸，代表值）", "谷类", 200, 232, 5.2, 14)};
    const auto breakfast = nutrition::evaluate(input(other, QStringLiteral("早餐")));
    // Storing an uncomputed page still reports success, but it writes nothing, so energy keeps
    // 35/65.
    ASSERT_TRUE(nutrition::storeFoodSourceShares(options, breakfast.sources));
    EXPECT_EQ(options.foodSourceShare(0), (settings::FoodSourceShare{35, 65}));
}

// 两 is 50 g here, and two diners halve each amount. Cereals 6 × 50 ÷ 2 = 150, vegetables 4 × 50 ÷
// 2 = 100, and milk powder 50 × 3.5714 ÷ 2. Age 14 makes the page refused, but its amounts are
// still computed.
TEST(EvaluationGroupPages, FilledThroughEvaluate) {
    const QList<DetailRow> rows = {food("米饭", "谷类", 6), food("菠菜", "蔬菜类", 4),
                                   food("全脂奶粉（代表值）", "奶类", 1)};
    nutrition::EvaluationInput in = input(rows, QStringLiteral("早餐"));
    in.settings.weightUnit = QStringLiteral("两");
    in.settings.age = 14;
    in.scope.people = 2;
    in.foodSubCategory = subCategories();
    const auto e = nutrition::evaluate(in);
    const nutrition::FoodGroupPage& g = e.groups;
    EXPECT_EQ(g.title, QStringLiteral("周五各类食物摄入量与膳食宝塔的比较"));
    ASSERT_TRUE(g.computed);
    // The meal filter does not narrow the groups: every row counts, per diner.
    EXPECT_EQ(g.rows[kCereals].amount, QStringLiteral("150"));
    EXPECT_EQ(g.rows[kVegetables].amount, QStringLiteral("100"));
    EXPECT_EQ(g.rows[kMilk].amount, base::numberText(base::roundHalfEven(50 * 3.5714 / 2, 0)));
    EXPECT_TRUE(g.refused());
}

}  // namespace
