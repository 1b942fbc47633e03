/*
 * Tests the meal-energy page, which shows each of breakfast, lunch, dinner and snacks with its
 * energy and share, and the energy-sources page, which shows the energy shares of protein, fat and
 * carbohydrate. Both are first built directly from hand-made inputs, then through evaluate from
 * detail rows. The cases cover shares of the day against shares of the reference energy, summary
 * averages, the kcal, kJ and MJ units, the carbohydrate recommendation by age, the carbohydrate
 * share capped by the remainder, and inputs that leave a page empty or set its message flags.
 */
#include "nutrition/EnergySourcesPage.h"
#include "nutrition/Evaluation.h"
#include "nutrition/MealEnergyPage.h"
#include "nutrition/Messages.h"

#include <gtest/gtest.h>

#include <optional>

// Pages 2 and 3: the meal energy distribution and the energy sources.
namespace {

using nutrition::DetailRow;
using nutrition::MealEnergyInput;
using store::WorkspaceKind;

// Nutrient column numbers counted from 1; row() stores each one at index minus one.
constexpr int kEnergy = 2;
constexpr int kProtein = 3;
constexpr int kFat = 4;
constexpr int kCarbohydrate = 5;

// Energies are given in the order breakfast, lunch, dinner, snack. When threeMeals is false,
// shares are taken of the reference instead of the day. The recommended texts cover only the three
// main meals.
MealEnergyInput meals(double b, double l, double d, double s, bool threeMeals,
                      double reference = 2250) {
    MealEnergyInput in;
    in.energies = {b, l, d, s};
    in.threeMealDishes = threeMeals;
    in.energyUnit = QStringLiteral("Kcal");
    in.referenceEnergy = reference;
    in.recommended = {QStringLiteral("25～30"), QStringLiteral("40"), QStringLiteral("30～35 ")};
    return in;
}

// Collects each meal's energy text in page order, so a whole page can be compared as one list.
QStringList energyTexts(const nutrition::MealEnergyPage& page) {
    QStringList texts;
    for (const auto& m : page.meals) texts << m.energyText;
    return texts;
}

QStringList shareTexts(const nutrition::MealEnergyPage& page) {
    QStringList texts;
    for (const auto& m : page.meals) texts << m.shareText;
    return texts;
}

// Day 2130: 800/2130 = 37.6 → 38, 700/2130 = 32.9 → 33, 130/2130 = 6.1 → 6. Over the 2250
// reference: 800/2250 = 35.6 → 36, 700/2250 = 31.1 → 31. The snack share uses "%" where the meals
// use "％".
TEST(EvaluationMealEnergy, SharesOfTheDayOrOfTheReference) {
    struct Case {
        const char* what;
        MealEnergyInput input;
        const char* header;
        QStringList shares;
    } cases[] = {
        // 500 ÷ 2130 = 23.47 %.
        {"three meals as dishes",
         meals(500, 800, 700, 130, true),
         "2130(Kcal)",
         {"23 ％", "38 ％", "33 ％", "6 %"}},
        // No dinner dish: the shares are of the reference, and the header shows it.
        {"no dinner dish",
         meals(500, 800, 700, 130, false),
         "2250(Kcal)",
         {"22 ％", "36 ％", "31 ％", "6 %"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto page = nutrition::makeMealEnergyPage(c.input);
        EXPECT_TRUE(page.computed);
        EXPECT_FALSE(page.mealsMissing);
        // dayEnergy stays the sum of the four meals even when the shares and the header use the
        // reference.
        EXPECT_EQ(page.dayEnergy, 2130);
        EXPECT_EQ(page.headerCaption, QStringLiteral("全日总能量："));
        EXPECT_EQ(page.header, QString::fromUtf8(c.header));
        EXPECT_EQ(shareTexts(page), c.shares);
        EXPECT_EQ(energyTexts(page),
                  (QStringList{"500 (Kcal)", "800 (Kcal)", "700 (Kcal)", "130 (Kcal)"}));
    }
}

// Day 1200: 500/1200 = 41.7 → 42 and 700/1200 = 58.3 → 58. Recommendations get " ％" appended to
// the stored text.
TEST(EvaluationMealEnergy, CaptionsAndRecommendationsKeepTheirTexts) {
    const auto page = nutrition::makeMealEnergyPage(meals(500, 0, 700, 0, true));
    const QStringList captions = {"早餐能量比", "午餐能量比", "晚餐能量比", "加餐能量比"};
    const QStringList energyCaptions = {"早餐能量(千卡)", "午餐能量(千卡)", "晚餐能量(千卡)",
                                        "加餐能量(千卡)"};
    // The stored dinner text keeps its trailing blank; snacks have no recommendation.
    const QStringList recommended = {"25～30 ％", "40 ％", "30～35  ％", ""};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(page.meals[i].caption, captions.at(qsizetype(i)));
        EXPECT_EQ(page.meals[i].energyCaption, energyCaptions.at(qsizetype(i)));
        EXPECT_EQ(page.meals[i].recommended, recommended.at(qsizetype(i)));
    }
    // Meals without energy leave their cells empty.
    EXPECT_EQ(energyTexts(page), (QStringList{"500 (Kcal)", "", "700 (Kcal)", ""}));
    EXPECT_EQ(shareTexts(page), (QStringList{"42 ％", "", "58 ％", ""}));
    // A meal energy of 0 becomes an empty optional, and that empties its text cells.
    EXPECT_FALSE(page.meals[1].energy.has_value());
}

// mealsMissing is set when breakfast, lunch and dinner are all 0. A day total of −100 + 50 = −50
// is not computed but is not flagged as missing.
TEST(EvaluationMealEnergy, NothingWithoutTheThreeMealsOrWithoutEnergy) {
    struct Case {
        const char* what;
        MealEnergyInput input;
        bool missing;
    } cases[] = {
        {"only snacks", meals(0, 0, 0, 400, true), true},
        {"nothing at all", meals(0, 0, 0, 0, true), true},
        {"negative day", meals(-100, 0, 0, 50, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto page = nutrition::makeMealEnergyPage(c.input);
        EXPECT_FALSE(page.computed);
        EXPECT_EQ(page.mealsMissing, c.missing);
        EXPECT_EQ(energyTexts(page), (QStringList{"", "", "", ""}));
        EXPECT_EQ(shareTexts(page), (QStringList{"", "", "", ""}));
    }
    EXPECT_EQ(nutrition::messages::kNoThreeMeals,
              QStringLiteral("食物数据没有分早、午、晚三餐录入，不能显示三餐能量比。"));
}

// A summary divides by dayCount: 4000 ÷ 2 = 2000 per day, breakfast 1000 ÷ 2 = 500, which is 25 %
// of the day.
TEST(EvaluationMealEnergy, SummaryShowsTheDailyAverage) {
    MealEnergyInput in = meals(1000, 1600, 1400, 0, true);
    in.kind = WorkspaceKind::Summary;
    in.dayCount = 2;
    const auto page = nutrition::makeMealEnergyPage(in);
    EXPECT_EQ(page.headerCaption, QStringLiteral("平均每日能量："));
    EXPECT_EQ(page.header, QStringLiteral("2000(Kcal)"));
    EXPECT_EQ(page.meals[0].energyText, QStringLiteral("500 (Kcal)"));
    EXPECT_EQ(page.meals[0].shareText, QStringLiteral("25 ％"));
}

// In kJ with no dinner dish the shares use the 9414 reference: lunch 3347/9414 = 35.6 → 36.
TEST(EvaluationMealEnergy, UnitsAndAMissingReference) {
    MealEnergyInput kj = meals(2092, 3347, 2929, 0, false, 9414);
    kj.energyUnit = QStringLiteral("kJ");
    const auto page = nutrition::makeMealEnergyPage(kj);
    EXPECT_EQ(page.header, QStringLiteral("9414(kJ)"));
    EXPECT_EQ(page.meals[1].energyText, QStringLiteral("3347 (kJ)"));
    EXPECT_EQ(page.meals[1].shareText, QStringLiteral("36 ％"));
    // The captions name the unit of the values.
    EXPECT_EQ(page.meals[1].energyCaption, QStringLiteral("午餐能量(千焦)"));

    // Megajoules keep two decimals: 2.09 + 3.35 + 2.93 = 8.37 MJ, not 2 + 3 + 3.
    MealEnergyInput mj = meals(2.09, 3.35, 2.93, 0, true, 7.53);
    mj.energyUnit = QStringLiteral("Mj");
    const auto mjPage = nutrition::makeMealEnergyPage(mj);
    // MJ values are rounded to two decimals, so the exact comparison with 8.37 holds. Breakfast
    // 2.09/8.37 = 25.0 %.
    EXPECT_EQ(mjPage.dayEnergy, 8.37);
    EXPECT_EQ(mjPage.header, QStringLiteral("8.37(Mj)"));
    EXPECT_EQ(mjPage.meals[0].energyText, QStringLiteral("2.09 (Mj)"));
    EXPECT_EQ(mjPage.meals[0].shareText, QStringLiteral("25 ％"));
    EXPECT_EQ(mjPage.meals[0].energyCaption, QStringLiteral("早餐能量(兆焦)"));

    // Shares of a reference of 0 cannot be taken: the energies still show.
    const auto noReference = nutrition::makeMealEnergyPage(meals(500, 800, 700, 0, false, 0));
    EXPECT_TRUE(noReference.computed);
    EXPECT_EQ(noReference.header, QStringLiteral("0(Kcal)"));
    EXPECT_EQ(noReference.meals[0].energyText, QStringLiteral("500 (Kcal)"));
    EXPECT_EQ(noReference.meals[0].shareText, QString());
}

// ---- page 3 ---------------------------------------------------------------------------------

nutrition::EnergySourcesInput sources(double protein, double fat, double carbohydrate,
                                      double energy, const char* unit = "Kcal", double age = 30) {
    // Builds the input with only the three macronutrient totals, energy, unit and age; age
    // defaults to an adult 30.
    nutrition::EnergySourcesInput in;
    in.protein = protein;
    in.fat = fat;
    in.carbohydrate = carbohydrate;
    in.energy = energy;
    in.energyUnit = QString::fromUtf8(unit);
    in.age = age;
    return in;
}

TEST(EvaluationEnergySources, SharesAndTheCarbohydrateRest) {
    // Protein 70 × 4 = 280 of 2100 is 13 %, fat 80 × 9 = 720 is 34 %, carbohydrate 260 × 4 = 1040
    // is 50 %, which does not exceed 100 − 13 − 34 = 53. At 300 g it is 57 %, so it is capped at
    // 53 and flagged. 9 MJ gives 33 % fat and 48 % carbohydrate.
    struct Case {
        const char* what;
        nutrition::EnergySourcesInput input;
        double protein;
        double fat;
        double carbohydrate;
        bool adjusted;
    } cases[] = {
        // 100 − 13 − 34 = 53 ≥ 50: the computed share stands.
        {"computed", sources(70, 80, 260, 2100), 13, 34, 50, false},
        // 57 > 53: carbohydrate gets the rest and the "*".
        {"rest", sources(70, 80, 300, 2100), 13, 34, 53, true},
        // 8786 kJ are 2099.9 kcal.
        {"kJ", sources(70, 80, 260, 8786, "kJ"), 13, 34, 50, false},
        {"kj", sources(70, 80, 260, 8786, "kj"), 13, 34, 50, false},
        // 9 MJ are 2151.0 kcal.
        {"Mj", sources(70, 80, 260, 9, "Mj"), 13, 33, 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto page = nutrition::makeEnergySourcesPage(c.input);
        ASSERT_TRUE(page.computed);
        EXPECT_EQ(page.protein().percent, c.protein);
        EXPECT_EQ(page.fat().percent, c.fat);
        EXPECT_EQ(page.carbohydrate().percent, c.carbohydrate);
        EXPECT_EQ(page.carbohydrateAdjusted, c.adjusted);
    }
    const auto kj = nutrition::makeEnergySourcesPage(sources(70, 80, 260, 8786, "kJ"));
    // The kJ energy is converted to kcal before the shares are taken.
    EXPECT_NEAR(kj.kcal, 2099.9, 0.05);

    // 72.5 × 4 = 290 of 2100 is 13.8 → 14 %. Carbohydrate at 57 % exceeds 100 − 14 − 34 = 52, so
    // it shows 52 %. Gram totals keep their decimals ("72.5 g").
    const auto page = nutrition::makeEnergySourcesPage(sources(72.5, 80, 300, 2100));
    EXPECT_EQ(page.protein().total, QStringLiteral("72.5 g"));
    EXPECT_EQ(page.fat().total, QStringLiteral("80 g"));
    EXPECT_EQ(page.protein().share, QStringLiteral("14 %"));
    EXPECT_EQ(page.carbohydrate().share, QStringLiteral("52 %"));
    EXPECT_TRUE(page.carbohydrateAdjusted);
}

TEST(EvaluationEnergySources, CaptionsAndRecommendationsByAge) {
    const auto page = nutrition::makeEnergySourcesPage(sources(70, 80, 260, 2100));
    EXPECT_EQ(page.protein().caption, QStringLiteral("蛋白质供能百分比"));
    EXPECT_EQ(page.fat().totalCaption, QStringLiteral("脂肪总量(g)"));
    EXPECT_EQ(page.carbohydrate().shareCaption, QStringLiteral("碳水化合物供能占总能量百分比"));
    // Protein and fat recommendations do not depend on age. Only the carbohydrate one varies with
    // age, per the table below.
    EXPECT_EQ(page.protein().recommended, QStringLiteral("10～15 %"));
    EXPECT_EQ(page.fat().recommended, QStringLiteral("20～30 %"));

    struct Case {
        double age;
        const char* recommended;
    } cases[] = {{0.5, "50～60％"}, {5, "50～60％"},  {7, "55～65％"},  {12, "55～65％"},
                 {17, "55～65％"},  {18, "55～70％"}, {30, "55～70％"}, {111, "55～70％"}};
    for (const Case& c : cases) {
        const auto p = nutrition::makeEnergySourcesPage(sources(70, 80, 260, 2100, "Kcal", c.age));
        EXPECT_EQ(p.carbohydrate().recommended, QString::fromUtf8(c.recommended)) << c.age;
    }
}

// An empty unit, lowercase "kcal" or an unknown text sets unitMissing and fills no values. "Kcal",
// "kJ", "kj" and "Mj" are read.
TEST(EvaluationEnergySources, AnUnreadableUnitOrNoEnergyFillsNothing) {
    for (const char* unit : {"", "kcal", "卡"}) {
        const auto page = nutrition::makeEnergySourcesPage(sources(70, 80, 260, 2100, unit));
        EXPECT_TRUE(page.unitMissing) << unit;
        EXPECT_FALSE(page.computed) << unit;
        EXPECT_EQ(page.protein().share, QString()) << unit;
    }
    // Zero energy computes nothing but is not a unit problem. The recommendation texts are still
    // filled.
    const auto empty = nutrition::makeEnergySourcesPage(sources(70, 80, 260, 0));
    EXPECT_FALSE(empty.unitMissing);
    EXPECT_FALSE(empty.computed);
    EXPECT_EQ(empty.protein().total, QString());
    EXPECT_EQ(empty.carbohydrate().recommended, QStringLiteral("55～70％"));
    EXPECT_EQ(nutrition::messages::kEnergyUnitUnread,
              QStringLiteral("“能量单位”没能正确读出！\n\n 请重新进行计算设置再试一次。"));
}

// ---- through evaluate() -----------------------------------------------------------------------

DetailRow row(const char* meal, double energy, double protein = 0, double fat = 0,
              double carbohydrate = 0) {
    // Every row gets the same name and 100 g. Only the meal and the four energy-related values
    // differ.
    DetailRow r;
    r.name = QStringLiteral("食物");
    r.meal = QString::fromUtf8(meal);
    r.amount = 100;
    r.values[kEnergy - 1] = energy;
    r.values[kProtein - 1] = protein;
    r.values[kFat - 1] = fat;
    r.values[kCarbohydrate - 1] = carbohydrate;
    return r;
}

// threeMeals fills threeMealDishes. Age 30 fixes the adult carbohydrate recommendation.
nutrition::EvaluationInput input(const QList<DetailRow>& rows, bool threeMeals = true) {
    nutrition::EvaluationInput in;
    in.rows = rows;
    in.threeMealDishes = threeMeals;
    in.workspaceCaption = QStringLiteral("周三");
    in.reference[0] = 2250;
    in.settings.age = 30;
    return in;
}

TEST(EvaluationMealPages, FilledFromTheRowsWithTheirTitles) {
    // A row with the meal "全日" and one of "早加餐" belong to no meal: they count on page 0 but
    // not in the day's energy of the meal pages.
    const QList<DetailRow> rows = {row("早餐", 500, 20, 15, 70),  row("午餐", 800, 30, 35, 90),
                                   row("晚餐", 700, 20, 30, 100), row("加餐", 100, 0, 0, 25),
                                   row("全日", 200, 5, 5, 30),    row("早加餐", 60, 1, 1, 12)};
    // Meal day 500 + 800 + 700 + 100 = 2100. The protein, fat and carbohydrate sums include all
    // six rows, yet the share denominator is that 2100.
    const auto e = nutrition::evaluate(input(rows));
    EXPECT_EQ(e.mealEnergy.title, QStringLiteral("周三三餐能量占全日能量百分比"));
    EXPECT_EQ(e.energySources.title, QStringLiteral("周三三大营养素供能百分比"));
    EXPECT_EQ(e.mealEnergy.dayEnergy, 2100);
    EXPECT_EQ(e.mealEnergy.header, QStringLiteral("2100(Kcal)"));
    // Both pages show the same day-energy header.
    EXPECT_EQ(e.energySources.header, e.mealEnergy.header);
    EXPECT_EQ(e.energySources.headerCaption, QStringLiteral("全日总能量："));
    // Protein 76 g × 4 ÷ 2100 kcal = 14.5 %, fat 86 g × 9 ÷ 2100 = 36.9 %, carbohydrate 327 g
    // × 4 ÷ 2100 = 62.3 % > 100 − 14 − 37 = 49.
    EXPECT_EQ(e.energySources.protein().total, QStringLiteral("76 g"));
    EXPECT_EQ(e.energySources.protein().percent, 14);
    EXPECT_EQ(e.energySources.fat().percent, 37);
    EXPECT_EQ(e.energySources.carbohydrate().percent, 49);
    EXPECT_TRUE(e.energySources.carbohydrateAdjusted);
}

TEST(EvaluationMealPages, AMealFilterTakesTheSharesOfThatMeal) {
    // Breakfast alone: 20 g protein of 500 kcal is 16 %, not 4 % of the day.
    const QList<DetailRow> rows = {row("早餐", 500, 20, 15, 70), row("午餐", 800, 30, 35, 90),
                                   row("晚餐", 700, 20, 30, 100)};
    // The energy-sources page takes the breakfast row alone: protein 20 × 4 ÷ 500 = 16 % and fat
    // 15 × 9 ÷ 500 = 27 %. The meal page stays on the whole day: 700 ÷ 2000 = 35 %.
    nutrition::EvaluationInput in = input(rows);
    in.scope.meal = QStringLiteral("早餐");
    const auto e = nutrition::evaluate(in);
    EXPECT_EQ(e.energySources.protein().percent, 16);
    EXPECT_EQ(e.energySources.fat().percent, 27);
    // The meal page ignores the filter.
    EXPECT_EQ(e.mealEnergy.dayEnergy, 2000);
    EXPECT_EQ(e.mealEnergy.meals[2].shareText, QStringLiteral("35 ％"));
}

TEST(EvaluationMealPages, SnacksAloneTellTheMessageButStillGiveTheEnergySources) {
    // Protein 10 × 4 ÷ 400 = 10 %. Without three meals the header shows the 2250 reference, while
    // the meal page reports missing meals.
    const QList<DetailRow> rows = {row("加餐", 400, 10, 10, 60)};
    const auto e = nutrition::evaluate(input(rows, false));
    EXPECT_TRUE(e.mealEnergy.mealsMissing);
    EXPECT_FALSE(e.mealEnergy.computed);
    ASSERT_TRUE(e.energySources.computed);
    EXPECT_EQ(e.energySources.protein().percent, 10);
    EXPECT_EQ(e.energySources.header, QStringLiteral("2250(Kcal)"));
}

// Settings that give the energy unit only by its index: the other pages take the unit of the
// index, the energy sources page says it could not read the unit.
TEST(EvaluationMealPages, AnUnnamedEnergyUnitStopsOnlyTheEnergySources) {
    const QList<DetailRow> rows = {row("早餐", 500, 20, 15, 70), row("午餐", 800, 30, 35, 90),
                                   row("晚餐", 700, 20, 30, 100)};
    nutrition::EvaluationInput in = input(rows);
    in.settings.energyUnitNamed = false;
    const auto e = nutrition::evaluate(in);
    EXPECT_TRUE(e.energySources.unitMissing);
    EXPECT_FALSE(e.energySources.computed);
    EXPECT_TRUE(e.mealEnergy.computed);
    // Intake column 2 is energy, so its total of 2000 is still reported even though the unit is
    // not named.
    EXPECT_EQ(e.intake.ofColumn(2).intake, QStringLiteral("2000"));
}

// An empty workspace computes neither page and raises neither message, but the recommendation
// texts are still filled.
TEST(EvaluationMealPages, AnEmptyWorkspaceTellsNothing) {
    nutrition::EvaluationInput in = input({});
    in.hasDishes = false;
    const auto e = nutrition::evaluate(in);
    EXPECT_FALSE(e.mealEnergy.computed);
    EXPECT_FALSE(e.mealEnergy.mealsMissing);
    EXPECT_FALSE(e.energySources.computed);
    EXPECT_FALSE(e.energySources.unitMissing);
    EXPECT_EQ(e.mealEnergy.meals[0].recommended, QStringLiteral("25～30 ％"));
}

}  // namespace
