// Dishes between the dish library and the diet record: the units of each side are converted, the
// rows computed again with the settings of the side they go to, and foods the food table lacks
// keep their values.

#include "../record/RecordFixture.h"
#include "base/Numbers.h"
#include "dishes/DishLibrary.h"
#include "dishes/LibraryTables.h"
#include "dishes/Messages.h"
#include "dishes/RecordTransfer.h"
#include "store/Folders.h"

#include <memory>

namespace test {
namespace {

using dishes::TotalMode;

class RecordTransferTest : public RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        start();
        library =
            std::make_unique<dishes::DishLibrary>(program.folder(), session->foods(), options());
        ScriptedPrompter p;
        ASSERT_TRUE(library->open(p));
    }

    // 肉丝胡萝卜 in category 1: 200 g 猪肉（瘦） (286 kcal, protein 40.6 g) and 100 g 胡萝卜
    // (edible share 80 %; the library counts net weight: 40 kcal).
    void addLibraryDish(const QString& name = QStringLiteral("肉丝胡萝卜")) {
        ScriptedPrompter p;
        const dishes::Edit dish = library->addDish(1, name, p);
        ASSERT_TRUE(dish.ok);
        for (const auto& [food, grams] : {std::pair{QStringLiteral("猪肉（瘦）"), 200.0},
                                          std::pair{QStringLiteral("胡萝卜"), 100.0}}) {
            const dishes::Edit added = library->addIngredient(dish.row, food, p);
            ASSERT_TRUE(added.ok);
            ASSERT_TRUE(library->setAmount(added.row, grams, p).ok);
        }
    }

    // A dish whose second food the food table does not have: 100 g 龙虾 stored with 90 kcal and
    // 18.5 g protein.
    void addDishWithLostFood() {
        dishes::LibraryRows rows;
        dishes::Dish d;
        d.name = QStringLiteral("龙虾馒头");
        d.category = QStringLiteral("6");
        d.link = dishes::dishLink(6, d.name);
        d.total = 200;
        rows.dishes << d;
        dishes::Ingredient bun;
        bun.food = QStringLiteral("馒头");
        bun.amount = 100;
        bun.values[1] = 223;
        bun.link = d.link;
        bun.category = d.category;
        dishes::Ingredient lobster = bun;
        lobster.food = QStringLiteral("龙虾");
        lobster.values[1] = 90;
        lobster.values[2] = 18.5;
        rows.ingredients << bun << lobster;
        ScriptedPrompter p;
        ASSERT_TRUE(library->appendRows(rows, p).ok);
    }

    dishes::CopyResult copy(const QString& dish, TotalMode mode = TotalMode::Actual,
                            double setTotal = 100, qint64 replace = 0) {
        ScriptedPrompter p;
        dishes::CopyRequest request;
        request.dish = dish;
        request.mode = mode;
        request.setTotal = setTotal;
        request.replace = replace;
        return dishes::copyIntoRecord(*library, rec(), request, p);
    }

    // "name amount energy" of the record's food rows.
    QStringList rowsText() const {
        QStringList out;
        for (const record::DetailRow& r : session->workspaces().allFoodRows()) {
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.name, base::numberText(r.amount.value_or(-1)),
                            base::numberText(r.value(2).value_or(-1)));
        }
        return out;
    }

    std::unique_ptr<dishes::DishLibrary> library;
};

TEST_F(RecordTransferTest, CopiedDishTakesTheUnitsOfTheWorkspace) {
    struct Case {
        const char* what;
        int weightUnit;  // 0 g, 1 kg, 2 两, 3 斤
        int energyUnit;  // 0 kcal, 1 kJ
        const char* attribute;
        int diners;
        TotalMode mode;
        double setTotal;
        QStringList rows;
    };
    const QString meat = QStringLiteral("猪肉（瘦）");
    const QString carrot = QStringLiteral("胡萝卜");
    const QList<Case> cases = {
        {"grams", 0, 0, "净重", 1, TotalMode::Actual, 0, {meat + " 200 286", carrot + " 100 40"}},
        // 300 g is 6 两: the grams are converted, not taken as 两.
        {"liang", 2, 0, "净重", 1, TotalMode::Actual, 0, {meat + " 4 286", carrot + " 2 40"}},
        // Per diner and in kJ: 286 kcal / 2 = 143 kcal = 598 kJ.
        {"kg, kJ, two diners",
         1,
         1,
         "净重",
         2,
         TotalMode::Actual,
         0,
         {meat + " 0.2 598", carrot + " 0.1 84"}},
        // Set total 150 g of a 300 g dish: half of every amount.
        {"jin, set total",
         3,
         0,
         "净重",
         1,
         TotalMode::SetTotal,
         150,
         {meat + " 0.2 143", carrot + " 0.1 20"}},
        // As bought: 100 g of carrot eaten are 125 g bought (edible share 80 %).
        {"gross weight",
         0,
         0,
         "毛重",
         1,
         TotalMode::Actual,
         0,
         {meat + " 200 286", carrot + " 125 40"}},
    };
    addLibraryDish();
    for (int n = 0; n < cases.size(); ++n) {
        const Case& c = cases.at(n);
        SCOPED_TRACE(c.what);
        ScriptedPrompter quiet;
        ASSERT_TRUE(ws().openWorkspace(n + 1, quiet));
        setSettings(c.weightUnit, c.energyUnit, QString::fromUtf8(c.attribute), c.diners);
        ASSERT_TRUE(ws().selectMeal(record::kLunch));
        const dishes::CopyResult r = copy(QStringLiteral("肉丝胡萝卜"), c.mode, c.setTotal);
        ASSERT_TRUE(r.entry.edit.ok);
        EXPECT_EQ(rowsText(), c.rows);
        const QList<record::MasterRow> dishes = ws().allDishRows();
        ASSERT_EQ(dishes.size(), 1);
        EXPECT_EQ(dishes.first().dishName, QStringLiteral("肉丝胡萝卜"));
        EXPECT_EQ(dishes.first().link, QStringLiteral("午餐肉丝胡萝卜"));
        for (const record::DetailRow& row : ws().allFoodRows()) {
            EXPECT_EQ(row.link, QStringLiteral("午餐肉丝胡萝卜"));
            EXPECT_EQ(row.code, QStringLiteral("*"));
        }
    }
}

TEST_F(RecordTransferTest, FoodMissingFromTheFoodTableKeepsTheLibraryValues) {
    addDishWithLostFood();
    setSettings(0, 1, QStringLiteral("净重"), 2);
    ASSERT_TRUE(ws().selectMeal(record::kBreakfast));
    ScriptedPrompter p;
    p.expectTell(dishes::messages::foodsNotComputed({QStringLiteral("龙虾")}));
    dishes::CopyRequest request;
    request.dish = QStringLiteral("龙虾馒头");
    const dishes::CopyResult r = dishes::copyIntoRecord(*library, rec(), request, p);
    ASSERT_TRUE(r.entry.edit.ok);
    EXPECT_EQ(r.entry.missingFoods, QStringList{QStringLiteral("龙虾")});
    // 90 kcal for two diners in kJ: 188; protein 18.5 / 2 = 9.25 to one decimal, half to even.
    const QStringList expected = {QStringLiteral("馒头 100 467"), QStringLiteral("龙虾 100 188")};
    EXPECT_EQ(rowsText(), expected);
    EXPECT_EQ(ws().allFoodRows().last().value(3), 9.2);

    // Computing every row again leaves the lost food's values and names it once.
    const record::RecomputeAllResult all = rec().recomputeAll();
    EXPECT_EQ(all.missingNames, QStringList{QStringLiteral("龙虾")});
    EXPECT_EQ(rowsText(), expected);
}

TEST_F(RecordTransferTest, CopyIsRefusedWithItsMessage) {
    addLibraryDish();
    ScriptedPrompter p;
    dishes::Dish zero;
    zero.name = QStringLiteral("空菜");
    zero.category = QStringLiteral("2");
    zero.link = dishes::dishLink(2, zero.name);
    zero.total = 0;
    ASSERT_TRUE(library->appendRows({{zero}, {}, {}, {}}, p).ok);
    setSettings();
    ASSERT_TRUE(ws().selectMeal(record::kBreakfast));
    ASSERT_TRUE(copy(QStringLiteral("肉丝胡萝卜")).entry.edit.ok);

    struct Case {
        const char* what;
        QString meal;
        QString dish;
        QString message;  // empty: the copy is made
    };
    const QList<Case> cases = {
        {"the same dish twice in a meal", record::kBreakfast, QStringLiteral("肉丝胡萝卜"),
         dishes::messages::dishInMeal(record::kBreakfast)},
        {"in another meal", record::kLunch, QStringLiteral("肉丝胡萝卜"), QString()},
        {"a total of 0", record::kDinner, QStringLiteral("空菜"), dishes::messages::kZeroTotal},
        {"no such dish", record::kDinner, QStringLiteral("佛跳墙"),
         dishes::messages::noSuchDish(QStringLiteral("佛跳墙"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ws().selectMeal(c.meal));
        const int rowsBefore = static_cast<int>(ws().allFoodRows().size());
        ScriptedPrompter told;
        if (!c.message.isEmpty())
            told.expectTell(c.message);
        dishes::CopyRequest request;
        request.dish = c.dish;
        const dishes::CopyResult r = dishes::copyIntoRecord(*library, rec(), request, told);
        EXPECT_EQ(r.entry.edit.ok, c.message.isEmpty());
        EXPECT_EQ(ws().allFoodRows().size(), rowsBefore + (c.message.isEmpty() ? 2 : 0));
    }
}

TEST_F(RecordTransferTest, CopyReplacingADishKeepsItsRowAndIsOneUndoableEdit) {
    addLibraryDish();
    setSettings();
    const qint64 typed = addDish(record::kDinner, QStringLiteral("hsy"));
    // The empty last row of a picker is the first one the dish fills.
    const dishes::CopyResult r = copy(QStringLiteral("肉丝胡萝卜"), TotalMode::Actual, 100, typed);
    ASSERT_TRUE(r.entry.edit.ok);
    EXPECT_EQ(r.entry.edit.row, typed);
    ASSERT_EQ(ws().allDishRows().size(), 1);
    EXPECT_EQ(ws().dishRow(typed)->link, QStringLiteral("晚餐肉丝胡萝卜"));
    EXPECT_EQ(ws().allFoodRows().size(), 2);

    ScriptedPrompter p;
    ASSERT_TRUE(rec().undo(r.entry.edit.change, p).ok);
    EXPECT_EQ(dishNames(ws().allDishRows()), QStringList{QStringLiteral("hsy")});
    EXPECT_TRUE(ws().allFoodRows().isEmpty());
}

TEST_F(RecordTransferTest, StoredDishIsInGramsKcalNetWeightForOneDiner) {
    // 4 两 of meat and 2.5 两 of carrot as bought, in kJ for two diners.
    setSettings(2, 1, QStringLiteral("毛重"), 2);
    const qint64 dish = addDish(record::kLunch, QStringLiteral("家常肉丝"));
    addFood(QStringLiteral("猪肉（瘦）"), QStringLiteral("4"));
    addFood(QStringLiteral("胡萝卜"), QStringLiteral("2.5"));

    ScriptedPrompter p;
    p.expectTell(dishes::messages::kStored);
    const dishes::Edit stored = dishes::storeIntoLibrary(*library, rec(), dish, 3, p);
    ASSERT_TRUE(stored.ok);

    const std::optional<dishes::Dish> d = library->findDish(QStringLiteral("家常肉丝"));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->category, QStringLiteral("3"));
    EXPECT_EQ(d->link, QStringLiteral("3家常肉丝"));
    EXPECT_EQ(d->total, 300.0);  // 200 g + 125 g bought x 80 % edible
    EXPECT_EQ(d->value(2), 326.0);
    QStringList ingredients;
    for (const dishes::Ingredient& i : library->ingredients(*d)) {
        ingredients << QStringLiteral("%1 %2 %3")
                           .arg(i.food, base::numberText(*i.amount),
                                base::numberText(i.value(2).value_or(-1)));
    }
    EXPECT_EQ(ingredients,
              (QStringList{QStringLiteral("猪肉（瘦） 200 286"), QStringLiteral("胡萝卜 100 40")}));

    // The library at rest has it too, and the name list of the pickers.
    dishes::LibraryTables rest;
    const store::Folders folders(program.folder());
    using T = store::Folders::DishTable;
    const auto at = [&](T t) { return folders.dishTable(t, store::Folders::DishPlace::Library); };
    ASSERT_TRUE(
        rest.open({at(T::Dishes), at(T::Ingredients), at(T::Texts)}, store::OpenMode::ReadOnly));
    EXPECT_EQ(rest.dishList(3).size(), 1);
    EXPECT_EQ(rest.ingredientsOf(QStringLiteral("3家常肉丝")).size(), 2);
    store::Table names;
    ASSERT_TRUE(names.open(folders.dishNames(), store::OpenMode::ReadOnly));
    const store::Result<QList<store::Row>> listed =
        names.rows(store::Filter{{QStringLiteral("Name"), QStringLiteral("家常肉丝")}});
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(listed->size(), 1);

    // Back into a workspace of grams and kcal: the amounts of the recipe.
    ScriptedPrompter quiet;
    ASSERT_TRUE(ws().openWorkspace(2, quiet));
    setSettings();
    ASSERT_TRUE(ws().selectMeal(record::kDinner));
    ASSERT_TRUE(copy(QStringLiteral("家常肉丝")).entry.edit.ok);
    EXPECT_EQ(rowsText(),
              (QStringList{QStringLiteral("猪肉（瘦） 200 286"), QStringLiteral("胡萝卜 100 40")}));
}

TEST_F(RecordTransferTest, StoringANameTheLibraryHasIsRefused) {
    addLibraryDish(QStringLiteral("家常肉丝"));
    setSettings();
    const qint64 dish = addDish(record::kLunch, QStringLiteral("家常肉丝"));
    addFood(QStringLiteral("鸡蛋"), QStringLiteral("50"));
    ScriptedPrompter p;
    p.expectTell(dishes::messages::storedNameExists(QStringLiteral("荤菜类")));
    EXPECT_FALSE(dishes::storeIntoLibrary(*library, rec(), dish, 4, p).ok);
    EXPECT_EQ(library->dishCount(dishes::Categories::kAll), 1);
}

// The record's dish-name lookup: pinyin initials ("?" for any character), else a substring.
TEST_F(RecordTransferTest, TypedDishNamesFindLibraryDishes) {
    for (const char* name : {"红烧鱼", "红烧肉", "薛记豆腐", "学生套餐"}) {
        ScriptedPrompter p;
        ASSERT_TRUE(library->addDish(2, QString::fromUtf8(name), p).ok);
    }
    struct Case {
        const char* typed;
        QStringList found;
    };
    const QList<Case> cases = {
        {"hsy", {"红烧鱼"}},
        {"h?y", {"红烧鱼"}},
        {"HS", {"红烧鱼", "红烧肉"}},
        // 薛 and 学 (0xD1A6, 0xD1A7) are the last characters of X.
        {"x", {"薛记豆腐", "学生套餐"}},
        {"烧鱼", {"红烧鱼"}},
        {"zz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(dishes::findDishNames(*library, QString::fromUtf8(c.typed)), c.found);
    }
}

}  // namespace
}  // namespace test
