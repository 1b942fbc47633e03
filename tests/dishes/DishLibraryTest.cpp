/*
 * Exercises the dish library through the DishTest fixture: each test opens the library on a
 * private program folder, edits it through a scripted prompter that expects exact messages and
 * answers, and reads dishes, ingredients, texts and categories back. A refused edit must tell its
 * expected message and leave the rows as they were. An accepted edit returns an Edit whose change
 * can be inverted and applied again. The tests also fix the roles of the files: the library at
 * rest under CYLib stays untouched by edits, which work on copies under Working.
 */
#include "DishFixture.h"
#include "base/Gbk.h"
#include "dishes/DishValues.h"
#include "dishes/Messages.h"
#include "dishes/RichText.h"
#include "nutrition/Catalogue.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

using dishes::Categories;
using dishes::Confirm;
using dishes::Dish;
using dishes::Edit;
using dishes::Ingredient;
using dishes::TextField;
using test::DishTest;
using test::ScriptedPrompter;
namespace messages = dishes::messages;
namespace columns = nutrition::columns;

// Reduces ingredient rows to their food names in their order, so that lists compare as plain
// strings.
QStringList ingredientFoods(const QList<Ingredient>& rows) {
    QStringList foods;
    for (const Ingredient& i : rows) foods << i.food;
    return foods;
}

TEST_F(DishTest, OpenMakesWhatIsMissing) {
    // With nothing on disk, open creates the working tables, the category file and the files under
    // CYLib and SdbFile.
    open();
    for (const char* file :
         {"Working/CYBaseM.dat", "Working/CYBaseS.dat", "Working/CYBaseT.dat", "Working/CyLBID.lbs",
          "CYLib/CYPrintEdit.dat", "SdbFile/UserCYName.dat"}) {
        EXPECT_TRUE(QFileInfo(program.path(QString::fromUtf8(file))).isFile()) << file;
    }
    // The name table is opened read-only to check its layout and that it starts with no rows.
    store::Table names;
    ASSERT_TRUE(
        names
            .open(program.path(QStringLiteral("SdbFile/UserCYName.dat")), store::OpenMode::ReadOnly)
            .ok());
    EXPECT_EQ(names.layout(), store::layouts::dishNames());
    EXPECT_EQ(names.count().value(), 0);
    // No category file: the delivered list.
    EXPECT_EQ(library->categories(), Categories::delivered());
    // Without a library name in the options, the file name is a default under UserFile; a freshly
    // opened library counts neither as changed nor as new.
    EXPECT_EQ(library->fileName(), program.path(QStringLiteral("UserFile/用户菜肴库.Cys")));
    EXPECT_FALSE(library->isChanged());
    EXPECT_FALSE(library->isNew());

    // A name set in the options is used as it stands on the next open, even a path outside the
    // program folder.
    ASSERT_TRUE(options.setDishLibraryName(QStringLiteral("/somewhere/家常菜.Cys")));
    open();
    EXPECT_EQ(library->fileName(), QStringLiteral("/somewhere/家常菜.Cys"));
}

TEST_F(DishTest, AddingADish) {
    open();
    struct Refused {
        int category;
        QString name;
        QString message;
    } refused[] = {
        {Categories::kAll, QStringLiteral("红烧鱼"), messages::kChooseCategory},
        {1, QString(), messages::kDishNameEmpty},
        {1, QStringLiteral("  "), messages::kDishNameEmpty},
        {1, QStringLiteral("一二三四五六七八九十a"),
         messages::dishNameTooLong(QStringLiteral("一二三四五六七八九十a"), 20)},
        {-1, QStringLiteral("红烧鱼"), messages::noSuchCategory(-1)},
    };
    // Each refusal must tell exactly its message and add nothing; kAll cannot take a new dish, and
    // an unknown number such as -1 is reported by that number.
    for (const Refused& r : refused) {
        ScriptedPrompter p;
        p.expectTell(r.message);
        EXPECT_FALSE(library->addDish(r.category, r.name, p).ok) << r.message.toStdString();
    }
    EXPECT_TRUE(dishNames().isEmpty());
    EXPECT_FALSE(library->isChanged());

    // Twenty bytes are fine.
    const qint64 fish = addDish(1, QStringLiteral("红烧鱼"));
    // Ten CJK characters make 20 GBK bytes, right at the limit, while the name above with an
    // eleventh character made 21 and was refused.
    const qint64 long20 = addDish(2, QStringLiteral("一二三四五六七八九十"));
    const Dish d = dish(fish);
    EXPECT_EQ(d.name, QStringLiteral("红烧鱼"));
    // The category is stored as its number in text, and the link puts that text in front of the
    // name.
    EXPECT_EQ(d.category, QStringLiteral("1"));
    EXPECT_EQ(d.link, QStringLiteral("1红烧鱼"));
    EXPECT_EQ(d.margin, 45);
    EXPECT_EQ(library->text(d).link, QStringLiteral("1红烧鱼"));
    // Each dish gets its own text row, found through the same link.
    EXPECT_NE(library->text(d).rowid, 0);  // a text row of its own
    EXPECT_EQ(dish(long20).link, QStringLiteral("2一二三四五六七八九十"));
    EXPECT_EQ(dishNames(1), QStringList{QStringLiteral("红烧鱼")});
    // kAll counts the dishes of every category, here one in 1 and one in 2.
    EXPECT_EQ(library->dishCount(Categories::kAll), 2);
    EXPECT_TRUE(library->isChanged());
}

TEST_F(DishTest, NamesWithQuotesAndPercentAreJustNames) {
    open();
    const QString name = QStringLiteral("O'Brien's 50%鱼");
    // Category 0 is a valid category to add into.
    const qint64 d = addDish(0, name);
    addIngredient(d, QStringLiteral("O'Brien's 50% 汤"), 100);
    ASSERT_TRUE(library->findDish(name).has_value());
    // Lookup matches whole names only: a prefix or a lone % finds nothing, so neither acts as a
    // pattern.
    EXPECT_EQ(library->findDish(name)->rowid, d);
    EXPECT_EQ(library->findDish(QStringLiteral("O'Brien's 5")), std::nullopt);
    EXPECT_EQ(library->findDish(QStringLiteral("%")), std::nullopt);
    EXPECT_EQ(ingredientFoods(library->ingredients(dish(d))),
              QStringList{QStringLiteral("O'Brien's 50% 汤")});
    // 100 g of a food with 50 kcal per 100 g gives the dish 50 kcal.
    EXPECT_EQ(dish(d).value(columns::kEnergy), 50);
}

TEST_F(DishTest, TheNameRule) {
    open();
    const qint64 first = addDish(1, QStringLiteral("红烧鱼"));
    {
        // In the dish's own category: refused.
        ScriptedPrompter p;
        // A second dish of the same name in the same category would share its link, so it is
        // refused without a question.
        p.expectTell(messages::kNameInOwnCategory);
        EXPECT_FALSE(library->addDish(1, QStringLiteral("红烧鱼"), p).ok);
    }
    {
        // In another: asked, with that category's name; No adds nothing.
        ScriptedPrompter p;
        // The question names the category that already has the name; the answer No gives an Edit
        // that is not ok and is marked cancelled.
        p.expectAsk(messages::nameInOtherCategory(QStringLiteral("荤菜类")), base::Prompter::No);
        const Edit e = library->addDish(3, QStringLiteral("红烧鱼"), p);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.cancelled);
    }
    EXPECT_EQ(dishNames(), QStringList{QStringLiteral("红烧鱼")});
    qint64 second = 0;
    {
        ScriptedPrompter p;
        // Yes adds a second dish of the same name; the two links differ only in their category
        // number, 1红烧鱼 and 3红烧鱼.
        p.expectAsk(messages::nameInOtherCategory(QStringLiteral("荤菜类")), base::Prompter::Yes);
        const Edit e = library->addDish(3, QStringLiteral("红烧鱼"), p);
        ASSERT_TRUE(e.ok);
        second = e.row;
    }
    EXPECT_EQ(dish(second).link, QStringLiteral("3红烧鱼"));
    EXPECT_EQ(dishNames(), (QStringList{QStringLiteral("红烧鱼"), QStringLiteral("红烧鱼")}));

    // Renaming follows the same rule; a dish keeps its own name without a question.
    const qint64 other = addDish(1, QStringLiteral("清蒸鱼"));
    {
        ScriptedPrompter p;
        p.expectTell(messages::kNameInOwnCategory);
        // Taking another dish's name in its own category is refused, and the dish keeps its old
        // name.
        EXPECT_FALSE(library->renameDish(other, QStringLiteral("红烧鱼"), p).ok);
        EXPECT_EQ(dish(other).name, QStringLiteral("清蒸鱼"));
    }
    {
        ScriptedPrompter p;
        // Renaming a dish to the name it already has asks nothing and yields an empty change, so
        // there is nothing to undo.
        const Edit same = library->renameDish(first, QStringLiteral("红烧鱼"), p);
        EXPECT_TRUE(same.ok);
        EXPECT_TRUE(same.change.isEmpty());
    }
    {
        // The first dish of the name in table order names the category asked about.
        const qint64 third = addDish(5, QStringLiteral("鱼汤"));
        ScriptedPrompter p;
        // Dishes of this name exist in categories 1 and 3; the question names category 1, which
        // holds the first of them in table order.
        p.expectAsk(messages::nameInOtherCategory(QStringLiteral("荤菜类")), base::Prompter::Yes);
        EXPECT_TRUE(library->renameDish(third, QStringLiteral("红烧鱼"), p).ok);
        EXPECT_EQ(dish(third).link, QStringLiteral("5红烧鱼"));
    }
}

TEST_F(DishTest, RenamingCarriesIngredientsAndTexts) {
    open();
    const qint64 d = addDish(1, QStringLiteral("青椒肉丝"));
    addIngredient(d, QStringLiteral("猪肉（瘦）"), 150, 20);
    addIngredient(d, QStringLiteral("青椒"), 100, 10);
    ScriptedPrompter p;
    ASSERT_TRUE(library->setText(d, TextField::Taste, QStringLiteral("咸鲜"), p).ok);
    // The margin is set to 50 so the rename can be seen to keep it.
    ASSERT_TRUE(library->setMargin(d, 50, p).ok);
    // Renaming rewrites the link on the dish, on both ingredient rows and on the text row, so the
    // ingredients and the text are still found under the new link.
    const Edit renamed = library->renameDish(d, QStringLiteral("青椒炒肉"), p);
    ASSERT_TRUE(renamed.ok);
    const Dish after = dish(d);
    EXPECT_EQ(after.link, QStringLiteral("1青椒炒肉"));
    EXPECT_EQ(after.margin, 50);  // the margin stays
    // The price comes from amounts and unit prices the rename leaves alone; CostAndSellingPrice
    // traces how 8 arises.
    EXPECT_EQ(after.price, QStringLiteral("8"));
    const QList<Ingredient> rows = library->ingredients(after);
    EXPECT_EQ(ingredientFoods(rows),
              (QStringList{QStringLiteral("猪肉（瘦）"), QStringLiteral("青椒")}));
    for (const Ingredient& i : rows) {
        EXPECT_EQ(i.link, QStringLiteral("1青椒炒肉"));
        EXPECT_EQ(i.category, QStringLiteral("1"));
    }
    EXPECT_EQ(library->text(after).taste, QStringLiteral("咸鲜"));
    // The old name finds nothing after the rename.
    EXPECT_EQ(library->findDish(QStringLiteral("青椒肉丝")), std::nullopt);
    // Dish, two ingredients and the text row.
    EXPECT_EQ(renamed.change.dishes.size(), 1);
    EXPECT_EQ(renamed.change.ingredients.size(), 2);
    EXPECT_EQ(renamed.change.texts.size(), 1);
}

TEST_F(DishTest, DeletingADish) {
    open();
    const qint64 d = addDish(1, QStringLiteral("青椒肉丝"));
    addIngredient(d, QStringLiteral("猪肉（瘦）"), 150);
    const qint64 kept = addDish(2, QStringLiteral("番茄炒蛋"));
    addIngredient(kept, QStringLiteral("番茄"), 200);
    {
        ScriptedPrompter p;
        // The question names the dish; No cancels the delete and both dishes stay.
        p.expectAsk(QStringLiteral("将要删除“青椒肉丝”及其全部配料，\n确定删除吗？\n"),
                    base::Prompter::No);
        EXPECT_TRUE(library->deleteDish(d, Confirm::Ask, p).cancelled);
        EXPECT_EQ(dishNames().size(), 2);
    }
    {
        ScriptedPrompter p;
        p.expectAsk(messages::deleteDishQuestion(QStringLiteral("青椒肉丝")), base::Prompter::Yes);
        // Yes removes the dish, its ingredient and its own text row, and all three are recorded in
        // the change.
        const Edit e = library->deleteDish(d, Confirm::Ask, p);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(e.change.dishes.size(), 1);
        EXPECT_EQ(e.change.ingredients.size(), 1);
        EXPECT_EQ(e.change.texts.size(), 1);
    }
    // What remains is the other dish, its tomato row and its text row, so the delete reached
    // nothing under another link.
    const std::optional<dishes::LibraryRows> rows = library->rows();
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->dishes.size(), 1);
    EXPECT_EQ(ingredientFoods(rows->ingredients), QStringList{QStringLiteral("番茄")});
    EXPECT_EQ(rows->texts.size(), 1);
    ScriptedPrompter p;
    // DoNotAsk deletes without a question, so the prompter needs no script.
    EXPECT_TRUE(library->deleteDish(kept, Confirm::DoNotAsk, p).ok);
    EXPECT_TRUE(dishNames().isEmpty());
}

TEST_F(DishTest, MovingADish) {
    open();
    const qint64 d = addDish(1, QStringLiteral("红烧鱼"));
    addIngredient(d, QStringLiteral("猪肉（瘦）"), 100);
    ScriptedPrompter p;
    ASSERT_TRUE(library->setText(d, TextField::Nature, QStringLiteral("甘，平"), p).ok);
    {
        ScriptedPrompter same;
        // Moving a dish into the category it is already in is refused with a message.
        same.expectTell(messages::kMoveToSameCategory);
        EXPECT_FALSE(library->moveDish(d, 1, same).ok);
    }
    // A move rewrites the category and link on the dish and its ingredients, and the text follows
    // under the new link.
    ASSERT_TRUE(library->moveDish(d, 3, p).ok);
    const Dish moved = dish(d);
    EXPECT_EQ(moved.category, QStringLiteral("3"));
    EXPECT_EQ(moved.link, QStringLiteral("3红烧鱼"));
    const QList<Ingredient> rows = library->ingredients(moved);
    ASSERT_EQ(rows.size(), 1);
    // Ingredient rows carry the category too, and the move rewrites it.
    EXPECT_EQ(rows.at(0).category, QStringLiteral("3"));
    EXPECT_EQ(library->text(moved).nature, QStringLiteral("甘，平"));
    EXPECT_EQ(dishNames(1), QStringList());
    EXPECT_EQ(dishNames(3), QStringList{QStringLiteral("红烧鱼")});

    // Into a category with a dish of the same name it would share its link: refused.
    ScriptedPrompter yes;
    yes.expectAsk(messages::nameInOtherCategory(QStringLiteral("荤素菜类")), base::Prompter::Yes);
    const Edit twin = library->addDish(4, QStringLiteral("红烧鱼"), yes);
    ASSERT_TRUE(twin.ok);
    ScriptedPrompter refused;
    refused.expectTell(messages::kNameInOwnCategory);
    // The twin in category 4 would become 3红烧鱼, the link the moved dish already has, so the move
    // is refused and the twin stays in 4.
    EXPECT_FALSE(library->moveDish(twin.row, 3, refused).ok);
    EXPECT_EQ(dish(twin.row).category, QStringLiteral("4"));
}

TEST_F(DishTest, IngredientsMakeTheTotals) {
    open();
    const qint64 d = addDish(2, QStringLiteral("青椒炒蛋"));
    // 100 g of 青椒 gives its per-100 g values unchanged, 22 kcal, because the 82 % edible share is
    // not applied to net weight.
    const qint64 pepper = addIngredient(d, QStringLiteral("青椒"), 100);
    Dish one = dish(d);
    EXPECT_EQ(one.total, 100);
    EXPECT_EQ(one.value(columns::kEnergy), 22);
    // 60 g of egg adds 144 × 0.6 = 86.4 kcal and 13.3 × 0.6 = 7.98 protein; the expected totals
    // round to 108 and 9.
    addIngredient(d, QStringLiteral("鸡蛋"), 60);
    const Dish both = dish(d);
    EXPECT_EQ(both.total, 160);
    EXPECT_EQ(both.value(columns::kEnergy), 108);   // 22 + 86
    EXPECT_EQ(both.value(columns::kProtein), 9);    // 1.0 + 8.0
    EXPECT_EQ(both.value(columns::kFat), 5.3);      // 5.28 per row
    EXPECT_EQ(both.value(columns::kVitaminC), 72);  //
    EXPECT_EQ(both.value(columns::kNiacin), 0.5);
    EXPECT_EQ(both.price, QString());  // no unit prices

    // Another food for a row: its values follow its amount.
    ScriptedPrompter p;
    // A new food replaces the row's code, group and nutrient values with the new food's, scaled by
    // the amount, which stays at 100 g.
    ASSERT_TRUE(library->setIngredientFood(pepper, QStringLiteral("番茄"), p).ok);
    const Ingredient tomato = library->ingredient(pepper).value();
    EXPECT_EQ(tomato.code, QStringLiteral("04-3-201"));
    EXPECT_EQ(tomato.group, QStringLiteral("蔬菜类"));
    // 100 g of tomato at 14 per 100 g.
    EXPECT_EQ(tomato.value(columns::kVitaminC), 14);
    EXPECT_EQ(dish(d).value(columns::kEnergy), 101);  // 15 + 86

    // Deleting a row takes it out of the totals.
    ScriptedPrompter ask;
    // The question names the row's current food, 番茄, not the food the row was added with.
    ask.expectAsk(QStringLiteral("将要删除“番茄”\n\n继续吗？\n"), base::Prompter::Yes);
    ASSERT_TRUE(library->deleteIngredient(pepper, Confirm::Ask, ask).ok);
    // Only the 60 g of egg remain, and vitamin C, which came only from the removed row, drops to
    // 0.
    EXPECT_EQ(dish(d).total, 60);
    EXPECT_EQ(dish(d).value(columns::kVitaminC), 0);
}

TEST_F(DishTest, RefusedIngredientInput) {
    open();
    const qint64 d = addDish(2, QStringLiteral("青椒炒蛋"));
    const qint64 pepper = addIngredient(d, QStringLiteral("青椒"), 100);
    struct Case {
        std::function<Edit(base::Prompter&)> edit;
        QString message;
    } cases[] = {
        {[&](base::Prompter& p) { return library->addIngredient(d, QStringLiteral("青"), p); },
         messages::kNoSuchFood},
        {[&](base::Prompter& p) { return library->setAmount(pepper, -1, p); },
         messages::badAmount(QStringLiteral("-1"))},
        {[&](base::Prompter& p) { return library->setAmount(pepper, qInf(), p); },
         messages::badAmount(QStringLiteral("INF"))},
        {[&](base::Prompter& p) { return library->setUnitPrice(pepper, -2.5, p); },
         messages::badUnitPrice(QStringLiteral("-2.5"))},
        {[&](base::Prompter& p) { return library->setMargin(d, 100, p); }, messages::kBadMargin},
        {[&](base::Prompter& p) { return library->setMargin(d, -1, p); }, messages::kBadMargin},
        {[&](base::Prompter& p) {
             return library->setIngredientFood(pepper, QStringLiteral("牛肉"), p);
         },
         messages::kNoSuchFood},
    };
    const Dish before = dish(d);
    for (const Case& c : cases) {
        ScriptedPrompter p;
        p.expectTell(c.message);
        // Each case must tell exactly its message and report not ok; "青" is only a prefix of a
        // food name and is not taken as that food.
        EXPECT_FALSE(c.edit(p).ok) << c.message.toStdString();
    }
    // After all the refusals the dish compares equal to its earlier state and still has its one
    // ingredient.
    EXPECT_EQ(dish(d), before);
    EXPECT_EQ(library->ingredients(before).size(), 1);

    // Ingredients need a dish with a name.
    ScriptedPrompter p;
    p.expectTell(messages::kIngredientsNeedDish);
    // 4711 is used as a rowid that none of the added dishes has, so the ingredient has no dish to
    // belong to.
    EXPECT_FALSE(library->addIngredient(4711, QStringLiteral("青椒"), p).ok);
}

TEST_F(DishTest, CostAndSellingPrice) {
    open();
    const qint64 d = addDish(1, QStringLiteral("青椒肉丝"));
    const qint64 pork = addIngredient(d, QStringLiteral("猪肉（瘦）"), 150, 20);
    addIngredient(d, QStringLiteral("青椒"), 100, 10);
    EXPECT_EQ(dish(d).margin, 45);
    // The expected prices fit cost ÷ (1 − margin/100) with unit prices per 1000 g: 150 g at 20 and
    // 100 g at 10 cost 3 + 1 = 4, and 4 ÷ 0.55 = 7.27.
    EXPECT_EQ(dish(d).price, QStringLiteral("7.27"));
    ScriptedPrompter p;
    ASSERT_TRUE(library->setMargin(d, 50, p).ok);
    // At a margin of 50 the same cost of 4 gives 4 ÷ 0.5 = 8.
    EXPECT_EQ(dish(d).price, QStringLiteral("8"));
    // A changed amount or price changes the price at once.
    ASSERT_TRUE(library->setAmount(pork, 300, p).ok);
    // 300 g of pork now costs 6, so (6 + 1) ÷ 0.5 = 14.
    EXPECT_EQ(dish(d).price, QStringLiteral("14"));
    ASSERT_TRUE(library->setUnitPrice(pork, std::nullopt, p).ok);
    // With no pork price only the pepper's cost of 1 is left, and 1 ÷ 0.5 = 2.
    EXPECT_EQ(dish(d).price, QStringLiteral("2"));
    // A price beyond the 8 characters of its field is refused, and nothing changes.
    ASSERT_TRUE(library->setUnitPrice(pork, 20, p).ok);
    const Dish before = dish(d);
    ScriptedPrompter tooDear;
    tooDear.expectTell(messages::priceTooLong(QStringLiteral("120000002")));
    // 300 g at 200000000 costs 60000000; with the pepper's 1 that is 60000001, and ÷ 0.5 gives
    // 120000002, nine characters.
    EXPECT_FALSE(library->setUnitPrice(pork, 200000000, tooDear).ok);
    EXPECT_EQ(dish(d), before);
    // The refused unit price is not kept on the ingredient either.
    EXPECT_EQ(library->ingredient(pork)->unitPrice, 20);
}

TEST_F(DishTest, TextsAndPicture) {
    open();
    const qint64 d = addDish(1, QStringLiteral("青椒肉丝"));
    ScriptedPrompter p;
    ASSERT_TRUE(library->setText(d, TextField::Seasonings, QStringLiteral("盐、料酒"), p).ok);
    ASSERT_TRUE(library->setText(d, TextField::Features, QStringLiteral("家常"), p).ok);
    ASSERT_TRUE(library->setText(d, TextField::Effects, QStringLiteral("开胃"), p).ok);
    ASSERT_TRUE(library->setText(d, TextField::Suitable, QStringLiteral("一般人群"), p).ok);
    ASSERT_TRUE(library->setText(d, TextField::Unsuitable, QStringLiteral("无"), p).ok);
    // richTextOf turns plain lines into the stored rich form; text() gives back both that form and
    // its plain text.
    const QString method = dishes::richTextOf(QStringLiteral("切丝\n快炒"));
    ASSERT_TRUE(library->setMethod(d, method, p).ok);
    // The eight PNG signature bytes followed by filler: the filler is not a real image, yet the
    // picture is accepted.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(20, 'x');
    ASSERT_TRUE(library->setPicture(d, png, p).ok);

    const dishes::DishText t = library->text(dish(d));
    EXPECT_EQ(t.seasonings, QStringLiteral("盐、料酒"));
    EXPECT_EQ(t.features, QStringLiteral("家常"));
    EXPECT_EQ(t.effects, QStringLiteral("开胃"));
    EXPECT_EQ(t.suitable, QStringLiteral("一般人群"));
    EXPECT_EQ(t.unsuitable, QStringLiteral("无"));
    EXPECT_EQ(t.method, method);
    EXPECT_EQ(t.methodText, QStringLiteral("切丝\n快炒"));
    EXPECT_EQ(t.picture, png);
    EXPECT_TRUE(t.seasoningsMemo.isNull());  // the memo forms are not the program's

    struct Case {
        std::function<Edit(base::Prompter&)> edit;
        QString message;
    } cases[] = {
        {[&](base::Prompter& q) {
             // Sixteen characters are more than the 30 allowed for the taste field.
             return library->setText(d, TextField::Taste, QString(16, QChar(0x54B8)), q);
         },
         messages::textTooLong(QStringLiteral("口味"), 30)},
        {[&](base::Prompter& q) {
             // A character with no GBK form is refused on its own, whatever the length.
             return library->setText(d, TextField::Nature, QStringLiteral("\U0001F336"), q);
         },
         messages::textNotGbk(QStringLiteral("性味"))},
        {[&](base::Prompter& q) {
             // 126 characters in the method go past its limit of 250.
             return library->setMethod(d, dishes::richTextOf(QString(126, QChar(0x7092))), q);
         },
         messages::textTooLong(QStringLiteral("做法"), 250)},
        {[&](base::Prompter& q) { return library->setPicture(d, QByteArray("GIF89a...."), q); },
         messages::kPictureFormat},
    };
    for (const Case& c : cases) {
        ScriptedPrompter q;
        q.expectTell(c.message);
        EXPECT_FALSE(c.edit(q).ok) << c.message.toStdString();
    }
    // None of the four refusals changed the text row.
    EXPECT_EQ(library->text(dish(d)), t);

    // JPEG too; empty bytes remove the picture.
    ASSERT_TRUE(library->setPicture(d, QByteArray("\xFF\xD8\xFF\xE0rest", 8), p).ok);
    // Empty bytes clear the picture, which then reads back as a null array.
    ASSERT_TRUE(library->setPicture(d, QByteArray(), p).ok);
    EXPECT_TRUE(library->text(dish(d)).picture.isNull());
}

TEST_F(DishTest, CategoryList) {
    // A category file of 20 lines: 16 are offered, and no more than 16 are taken.
    QByteArray lines;
    // A 20-line category file, written as GBK with CR LF under CYLib, where open reads it.
    for (int i = 1; i <= 20; ++i) lines += base::toGbkLossy(QStringLiteral("类别%1\r\n").arg(i));
    program.writeFile(QStringLiteral("CYLib/CyLBID.lbs"), lines);
    open();
    EXPECT_EQ(library->categories().count(), 16);
    EXPECT_EQ(library->categoryName(15), QStringLiteral("类别16"));
    EXPECT_EQ(library->categoryName(16), QString());
    QStringList seventeen;
    for (int i = 0; i < 17; ++i) seventeen << QString::number(i);
    ScriptedPrompter p;
    p.expectTell(messages::kTooManyCategories);
    // Seventeen names are one more than the 16 allowed, so the list is refused with a message.
    EXPECT_FALSE(library->setCategories(seventeen, p).ok);

    const QStringList three = {QStringLiteral("主食"), QStringLiteral("热菜"),
                               QStringLiteral("汤")};
    ScriptedPrompter q;
    const Edit e = library->setCategories(three, q);
    ASSERT_TRUE(e.ok);
    // The change keeps the list from before, which counted 16 of its 20 lines, so an undo can put
    // it back.
    EXPECT_EQ(e.change.categoriesBefore->count(), 16);
    EXPECT_EQ(library->categories().lines(), three);
    // The new list goes to the working copy under Working.
    EXPECT_EQ(Categories::read(program.path(QStringLiteral("Working/CyLBID.lbs")))->lines(), three);
    // The library at rest has not changed.
    EXPECT_EQ(Categories::read(program.path(QStringLiteral("CYLib/CyLBID.lbs")))->lines().size(),
              20);
}

TEST_F(DishTest, AFoodNoLongerInTheTableKeepsItsValues) {
    // A library at rest whose dish has an ingredient the food table no longer has.
    const QString link = QStringLiteral("1腊肉炒笋");
    QList<store::Values> dishRow = {{{QStringLiteral("Name"), QStringLiteral("腊肉炒笋")},
                                     {QStringLiteral("类别"), QStringLiteral("1")},
                                     {QStringLiteral("关联"), link},
                                     {QStringLiteral("毛利率"), 45}}};
    // The library at rest is written straight into the table files, not through the library, so
    // its rows can hold values the library would not compute.
    test::writeRows(program.path(QStringLiteral("CYLib/CYBaseM.dat")), store::layouts::dishes(),
                    dishRow);
    // The first ingredient names a food missing from the table and carries its own energy, 498 for
    // 100 g; the second row has only a food name and the link.
    test::writeRows(
        program.path(QStringLiteral("CYLib/CYBaseS.dat")), store::layouts::ingredients(),
        {{{QStringLiteral("原料名称"), QStringLiteral("腊肉（已删除）")},
          {QStringLiteral("用量"), 100.0},
          {QStringLiteral("Y02"), 498.0},
          {QStringLiteral("关联"), link}},
         {{QStringLiteral("原料名称"), QStringLiteral("青椒")}, {QStringLiteral("关联"), link}}});
    test::writeRows(program.path(QStringLiteral("CYLib/CYBaseT.dat")), store::layouts::dishTexts(),
                    {});
    open();
    const std::optional<Dish> d = library->findDish(QStringLiteral("腊肉炒笋"));
    ASSERT_TRUE(d.has_value());
    const QList<Ingredient> rows = library->ingredients(*d);
    ASSERT_EQ(rows.size(), 2);
    ScriptedPrompter p;
    p.expectTell(messages::kFoodNotInTable);
    // Editing a row whose food is not in the table tells kFoodNotInTable but still succeeds, and
    // the row keeps its stored values.
    ASSERT_TRUE(library->setAmount(rows.at(0).rowid, 50, p).ok);
    const Ingredient kept = library->ingredient(rows.at(0).rowid).value();
    EXPECT_EQ(kept.amount, 50);
    EXPECT_EQ(kept.value(columns::kEnergy), 498);  // as stored
    ScriptedPrompter q;
    ASSERT_TRUE(library->setAmount(rows.at(1).rowid, 100, q).ok);
    // The dish sums 498 from the kept row and 22 from 100 g of 青椒, which is 520, over 50 + 100 =
    // 150 g.
    EXPECT_EQ(dish(d->rowid).value(columns::kEnergy), 520);
    EXPECT_EQ(dish(d->rowid).total, 150);
}

TEST_F(DishTest, TheLibraryAtRestChangesOnlyOnSave) {
    // A library at rest with one dish and empty ingredient and text tables.
    test::writeRows(program.path(QStringLiteral("CYLib/CYBaseM.dat")), store::layouts::dishes(),
                    {{{QStringLiteral("Name"), QStringLiteral("红烧鱼")},
                      {QStringLiteral("类别"), QStringLiteral("1")},
                      {QStringLiteral("关联"), QStringLiteral("1红烧鱼")}}});
    test::writeRows(program.path(QStringLiteral("CYLib/CYBaseS.dat")),
                    store::layouts::ingredients(), {});
    test::writeRows(program.path(QStringLiteral("CYLib/CYBaseT.dat")), store::layouts::dishTexts(),
                    {});
    const QByteArray atRest = program.readFile(QStringLiteral("CYLib/CYBaseM.dat"));
    open();
    // Picking from the library needs no copies.
    EXPECT_EQ(dishNames(1), QStringList{QStringLiteral("红烧鱼")});
    // No working copy exists after open, unlike OpenMakesWhatIsMissing, where nothing was at rest.
    EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("Working/CYBaseM.dat"))));
    // The first edit makes them, and works on them.
    ScriptedPrompter p;
    ASSERT_TRUE(library
                    ->renameDish(library->findDish(QStringLiteral("红烧鱼"))->rowid,
                                 QStringLiteral("糖醋鱼"), p)
                    .ok);
    EXPECT_TRUE(QFileInfo(program.path(QStringLiteral("Working/CYBaseM.dat"))).isFile());
    EXPECT_TRUE(QFileInfo(program.path(QStringLiteral("Working/CyLBID.lbs"))).isFile());
    EXPECT_EQ(dishNames(), QStringList{QStringLiteral("糖醋鱼")});
    // The renamed dish exists only in the working copy; the file at rest is byte for byte as it
    // was.
    EXPECT_EQ(program.readFile(QStringLiteral("CYLib/CYBaseM.dat")), atRest);
    // Opened again, the library is the one at rest.
    open();
    EXPECT_EQ(dishNames(), QStringList{QStringLiteral("红烧鱼")});
}

// Every edit, undone and done again from its change alone.
TEST_F(DishTest, EveryEditCanBeUndoneAndRedone) {
    open();
    const qint64 d = addDish(1, QStringLiteral("青椒肉丝"));
    const qint64 pork = addIngredient(d, QStringLiteral("猪肉（瘦）"), 150, 20);
    const qint64 pepper = addIngredient(d, QStringLiteral("青椒"), 100, 10);
    const qint64 other = addDish(2, QStringLiteral("番茄炒蛋"));
    addIngredient(other, QStringLiteral("番茄"), 200);
    addIngredient(other, QStringLiteral("鸡蛋"), 100);
    ScriptedPrompter p;
    ASSERT_TRUE(library->setText(d, TextField::Taste, QStringLiteral("咸鲜"), p).ok);

    struct Case {
        const char* what;
        std::function<Edit()> edit;
    } cases[] = {
        {"add dish", [&] { return library->addDish(3, QStringLiteral("清炒青椒"), p); }},
        {"rename", [&] { return library->renameDish(d, QStringLiteral("青椒炒肉"), p); }},
        {"delete dish", [&] { return library->deleteDish(d, Confirm::DoNotAsk, p); }},
        {"move", [&] { return library->moveDish(other, 5, p); }},
        {"margin", [&] { return library->setMargin(d, 60, p); }},
        {"text", [&] { return library->setText(d, TextField::Taste, QStringLiteral("酸辣"), p); }},
        {"another text",
         [&] { return library->setText(other, TextField::Nature, QStringLiteral("甘"), p); }},
        {"method",
         [&] { return library->setMethod(d, dishes::richTextOf(QStringLiteral("快炒")), p); }},
        {"picture", [&] { return library->setPicture(d, QByteArray("\xFF\xD8\xFF\xE0", 4), p); }},
        {"add ingredient", [&] { return library->addIngredient(d, QStringLiteral("鸡蛋"), p); }},
        {"amount", [&] { return library->setAmount(pork, 200, p); }},
        {"unit price", [&] { return library->setUnitPrice(pepper, 12, p); }},
        {"food", [&] { return library->setIngredientFood(pepper, QStringLiteral("番茄"), p); }},
        {"delete ingredient",
         [&] { return library->deleteIngredient(pork, Confirm::DoNotAsk, p); }},
        {"categories", [&] { return library->setCategories({QStringLiteral("一")}, p); }},
        {"replace all", [&] { return library->replaceAll(dishes::LibraryRows(), p); }},
    };
    // Each case ends by undoing its edit, so each starts from the same rows; later cases still use
    // d, pork and pepper by rowid after the delete cases were undone.
    for (const Case& c : cases) {
        const dishes::LibraryRows before = library->rows().value();
        const Edit e = c.edit();
        ASSERT_TRUE(e.ok) << c.what;
        ASSERT_FALSE(e.change.isEmpty()) << c.what;
        const dishes::LibraryRows after = library->rows().value();
        // An edit that changed no row would make the undo check pass trivially, so each edit must
        // change something.
        ASSERT_NE(after, before) << c.what;
        // inverse() undoes and the change itself redoes, and the rows must match the snapshots
        // exactly in both directions.
        ASSERT_TRUE(library->apply(e.change.inverse()).ok()) << c.what;
        EXPECT_EQ(library->rows().value(), before) << c.what;
        ASSERT_TRUE(library->apply(e.change).ok()) << c.what;
        EXPECT_EQ(library->rows().value(), after) << c.what;
        ASSERT_TRUE(library->apply(e.change.inverse()).ok()) << c.what;
    }
}

// The steps of one operation merged into one change undo it as a whole.
TEST_F(DishTest, MergedChangesUndoTogether) {
    open();
    const dishes::LibraryRows start = library->rows().value();
    ScriptedPrompter p;
    dishes::Change all;
    const Edit added = library->addDish(1, QStringLiteral("青椒肉丝"), p);
    // Each step's change is merged into one, in the order the steps ran.
    all.merge(added.change);
    const Edit ingredient = library->addIngredient(added.row, QStringLiteral("青椒"), p);
    all.merge(ingredient.change);
    all.merge(library->setAmount(ingredient.row, 100, p).change);
    all.merge(library->deleteIngredient(ingredient.row, Confirm::DoNotAsk, p).change);
    // The ingredient was added and removed again: it is not part of the change.
    EXPECT_TRUE(all.ingredients.isEmpty());
    // replaceAll empties the library, and the merged change then carries a rewrite.
    all.merge(library->replaceAll(dishes::LibraryRows(), p).change);
    all.merge(library->addDish(2, QStringLiteral("番茄炒蛋"), p).change);
    ASSERT_TRUE(all.rewrite.has_value());
    const dishes::LibraryRows end = library->rows().value();
    // Undoing the merged change gives back the starting rows, and applying it again gives the
    // final library with only the second dish.
    ASSERT_TRUE(library->apply(all.inverse()).ok());
    EXPECT_EQ(library->rows().value(), start);
    ASSERT_TRUE(library->apply(all).ok());
    EXPECT_EQ(library->rows().value(), end);
}

}  // namespace
