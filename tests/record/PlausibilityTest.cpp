#include "RecordFixture.h"

#include "base/FileNames.h"
#include "record/Plausibility.h"

namespace {

using test::RecordTest;
using test::ScriptedPrompter;

class PlausibilityTest : public RecordTest {};

// An amount is judged per person per day: after the weight unit, the diners and, for gross
// weights, the edible share (胡萝卜 80 %), against the carried table (烹调油 100 g, 奶类 3000 g,
// any one food 2000 g).
TEST_F(PlausibilityTest, AmountsAreJudgedPerPersonPerDayAfterUnitDinersAndEdibleShare) {
    start();
    const struct {
        const char* food;
        const char* amount;
        int weightUnit;  // 0 g, 1 kg
        const char* attribute;
        int diners;
        const char* reason;  // empty: no warning
    } cases[] = {
        {"花生油", "120", 0, "净重", 1, "每人每日 120 克，烹调油通常不超过 100 克"},
        {"花生油", "120", 0, "净重", 2, ""},
        {"花生油", "0.12", 1, "净重", 1, "每人每日 120 克，烹调油通常不超过 100 克"},
        {"胡萝卜", "2600", 0, "毛重", 1, "每人每日 2080 克，单一食物通常不超过 2000 克"},
        {"胡萝卜", "2400", 0, "毛重", 1, ""},
        {"胡萝卜", "2400", 0, "净重", 1, "每人每日 2400 克，单一食物通常不超过 2000 克"},
        {"牛奶", "2500", 0, "净重", 1, ""},
        {"米饭（蒸）", "100", 0, "净重", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.food) + " " + c.amount);
        ScriptedPrompter quiet;
        ASSERT_TRUE(ws().switchTo(0, quiet).opened);
        if (!ws().allFoodRows().isEmpty()) {
            quiet.expectAsk(QStringLiteral("要清除周日工作区全部食物吗？\n"), base::Prompter::Yes);
            ASSERT_TRUE(rec().clearWorkspace(quiet).cleared);
        }
        setSettings(c.weightUnit, 0, QString::fromUtf8(c.attribute), c.diners);
        addDish(record::kLunch, QStringLiteral("午餐"));
        const qint64 row = addFood(QString::fromUtf8(c.food), QString::fromUtf8(c.amount));
        const QList<record::RowWarning> warnings =
            record::plausibilityWarnings(*session, ws().allFoodRows());
        if (*c.reason == 0) {
            EXPECT_TRUE(warnings.isEmpty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings.first().rowid, row);
        EXPECT_EQ(warnings.first().food, QString::fromUtf8(c.food));
        EXPECT_EQ(warnings.first().reason, QString::fromUtf8(c.reason));
    }
}

// A label-mode product is a batch recipe, not what one person eats: 2.6 kg of oil in it is no
// warning.
TEST_F(PlausibilityTest, ALabelModeProductIsNotJudged) {
    start();
    ScriptedPrompter quiet;
    session->setMode(base::names::Mode::Label);
    ASSERT_TRUE(ws().openWorkspace(0, quiet));
    ws().initialiseSettings();
    ASSERT_TRUE(ws().selectMeal(QStringLiteral("全日")));
    ASSERT_TRUE(rec().addDish(QStringLiteral("饼干"), 0, quiet).ok);
    const record::Edit row = rec().fillRow(
        0, record::FoodChoice::of(*session->foods().find(QStringLiteral("花生油"))), quiet);
    ASSERT_TRUE(row.ok);
    ASSERT_TRUE(rec().setAmount(row.row, QStringLiteral("2600"), quiet).edit.ok);
    ASSERT_EQ(ws().allFoodRows().size(), 1);
    EXPECT_TRUE(record::plausibilityWarnings(*session, ws().allFoodRows()).isEmpty());
}

}  // namespace
