#include "nutrition/Plausibility.h"

#include <gtest/gtest.h>

namespace {

using nutrition::FoodKind;
using nutrition::PlausibilityRule;

const QByteArray kTable =
    "# comment\n"
    "食物名称\t精盐\t15\t精盐\n"
    "类别3\t盐类\t20\t食盐\n"
    "类别2\t植物油\t100\t烹调油\n"
    "类别3\t油脂类\t80\t油脂\n"
    "类别1\t饮料类\t3000\t饮料\n"
    "*\t*\t2000\t单一食物\n"
    "类别1\t饮料类\tmany\t不是数\n"  // no number: left out
    "类别1\t饮料类\t-1\t负数\n"      // not positive: left out
    "only\tthree\tcells\n";

// The rule of a food: its name first where a line names it, then the first line naming one of
// its categories, in table order; the general line for every other food.
TEST(Plausibility, EachFoodFallsUnderTheFirstRuleNamingItOrTheGeneralOne) {
    const QList<PlausibilityRule> rules = nutrition::parsePlausibilityRules(kTable);
    ASSERT_EQ(rules.size(), 6);
    const struct {
        FoodKind food;
        const char* what;
    } cases[] = {
        {{QStringLiteral("精盐"), QStringLiteral("调味品类"), QStringLiteral("盐"),
          QStringLiteral("盐类")},
         "精盐"},
        {{QStringLiteral("低钠盐"), QStringLiteral("调味品类"), QStringLiteral("盐"),
          QStringLiteral("盐类")},
         "食盐"},
        // Vegetable oil by its sub-category, before the oils' group line.
        {{QStringLiteral("花生油"), QStringLiteral("油脂类"), QStringLiteral("植物油"),
          QStringLiteral("油脂类")},
         "烹调油"},
        {{QStringLiteral("猪油"), QStringLiteral("油脂类"), QStringLiteral("动物油脂"),
          QStringLiteral("油脂类")},
         "油脂"},
        {{QStringLiteral("可乐"), QStringLiteral("饮料类"), QStringLiteral("碳酸饮料"),
          QStringLiteral("(其他)")},
         "饮料"},
        {{QStringLiteral("米饭"), QStringLiteral("谷类及制品"), QStringLiteral("稻米"),
          QStringLiteral("谷类")},
         "单一食物"},
        // An empty category names nothing, not an empty rule value.
        {{QStringLiteral("自制"), QString(), QString(), QString()}, "单一食物"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.food.name.toStdString());
        const PlausibilityRule* rule = nutrition::ruleFor(rules, c.food);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->what, QString::fromUtf8(c.what));
    }
    EXPECT_EQ(nutrition::ruleFor(rules.mid(0, 5), cases[5].food), nullptr) << "no general line";
    EXPECT_EQ(nutrition::plausibilityReason(rules.at(1), 25.4),
              QStringLiteral("每人每日 25 克，食盐通常不超过 20 克"));
}

// The table the program carries reads whole and ends with the line for every other food.
TEST(Plausibility, TheCarriedTableHasAGeneralLine) {
    const QList<PlausibilityRule>& rules = nutrition::plausibilityRules();
    ASSERT_GE(rules.size(), 3);
    EXPECT_EQ(rules.last().field, QStringLiteral("*"));
    EXPECT_EQ(rules.last().grams, 2000);
    const PlausibilityRule* salt =
        nutrition::ruleFor(rules, {QStringLiteral("精盐"), QStringLiteral("调味品类"),
                                   QStringLiteral("盐"), QStringLiteral("盐类")});
    ASSERT_NE(salt, nullptr);
    EXPECT_EQ(salt->grams, 20);
}

}  // namespace
