// The dish search's marks, and a food chosen from the search result list for a dish ingredient.

#include "DishFixture.h"
#include "dishes/SearchChoice.h"

namespace {

using test::DishTest;
using test::ScriptedPrompter;

QStringList names(const QList<dishes::DishEntry>& entries) {
    QStringList out;
    for (const dishes::DishEntry& e : entries) out << e.name;
    return out;
}

// A text in the names of three dishes of different categories finds exactly these, in table
// order, whatever was found before; the marks of the others are cleared, a search without a
// match clears them all. The marks do not make the library changed.
TEST_F(DishTest, SearchMarksTheDishesWhoseNamesHoldTheText) {
    open();
    addDish(0, QStringLiteral("青椒肉丝"));
    addDish(3, QStringLiteral("番茄炒蛋"));
    addDish(5, QStringLiteral("肉丝面"));
    addDish(3, QStringLiteral("红烧肉丝"));
    addDish(1, QStringLiteral("O'Brien's 50% 汤"));
    library->setChanged(false);

    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"肉丝", {"青椒肉丝", "肉丝面", "红烧肉丝"}},
        {"蛋", {"番茄炒蛋"}},
        {"50%", {"O'Brien's 50% 汤"}},
        {"鱼", {}},
        {"丝面", {"肉丝面"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedPrompter p;
        QList<int> progress;
        const auto found =
            library->markSearch(QString::fromUtf8(c.text), p, [&](int done, int total) {
                progress << done;
                EXPECT_EQ(total, 5);
            });
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(names(*found), c.found);
        EXPECT_EQ(names(library->searchMatches()), c.found);
        EXPECT_EQ(progress, QList<int>({1, 2, 3, 4, 5}));
        int marked = 0;
        for (const dishes::DishEntry& e : library->dishList(dishes::Categories::kAll))
            marked += dish(e.rowid).searchMark == QStringLiteral("*") ? 1 : 0;
        EXPECT_EQ(marked, c.found.size());
    }
    EXPECT_FALSE(library->isChanged());
}

// Choice kind 1: a dish without ingredients gets its first row; otherwise the current row takes
// the food (its amount stays, its values and the dish totals follow); without a current row a
// row is appended.
TEST_F(DishTest, IngredientChoiceFillsTheFirstOrTheCurrentRow) {
    open();
    const qint64 d = addDish(2, QStringLiteral("炒蛋"));
    ScriptedPrompter p;
    const dishes::Edit first =
        dishes::takeIngredientChoice(*library, d, 0, QStringLiteral("鸡蛋"), p);
    ASSERT_TRUE(first.ok);
    const qint64 row = addIngredient(d, QStringLiteral("青椒"), 100);

    const dishes::Edit replaced =
        dishes::takeIngredientChoice(*library, d, row, QStringLiteral("番茄"), p);
    ASSERT_TRUE(replaced.ok);
    EXPECT_EQ(replaced.row, row);
    const std::optional<dishes::Ingredient> tomato = library->ingredient(row);
    ASSERT_TRUE(tomato.has_value());
    EXPECT_EQ(tomato->food, QStringLiteral("番茄"));
    EXPECT_EQ(tomato->code, QStringLiteral("04-3-201"));
    EXPECT_EQ(tomato->amount, 100.0);
    EXPECT_EQ(tomato->category, QStringLiteral("2"));
    // 100 g of 番茄: 15 kcal; the dish holds nothing else with an amount.
    EXPECT_EQ(dish(d).value(2), 15.0);

    const dishes::Edit appended =
        dishes::takeIngredientChoice(*library, d, 0, QStringLiteral("猪肉（瘦）"), p);
    ASSERT_TRUE(appended.ok);
    EXPECT_NE(appended.row, row);
    EXPECT_EQ(library->ingredients(dish(d)).size(), 3);
}

}  // namespace
