// The dish library the build stages: CYLib/ and SdbFile/UserCYName.dat of the program folder and
// the sample file UserFile/用户菜肴库范例.Cys, all made from data/samples/dishes/.

#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "base/Numbers.h"
#include "base/ProgramFolder.h"
#include "dishes/Categories.h"
#include "dishes/DishRows.h"
#include "dishes/LibraryReader.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "store/Folders.h"
#include "store/Layouts.h"
#include "store/Table.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kProgram = QStringLiteral(NUCA_PROGRAM_DIR);
const QString kRecipes = QStringLiteral(NUCA_SOURCE_DIR "/data/samples/dishes/recipes.tsv");

QList<store::Row> tableRows(const QString& relative) {
    store::Table table;
    const store::Status s =
        table.open(base::ProgramFolder(kProgram).path(relative), store::OpenMode::ReadOnly);
    EXPECT_TRUE(s.ok()) << relative.toStdString() << ": " << s.message().toStdString();
    return s ? table.rows().value() : QList<store::Row>();
}

// The lines of recipes.tsv after the header, split into cells.
QList<QStringList> recipeLines() {
    QFile file(kRecipes);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QStringList> lines;
    const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QString line = all.at(i).trimmed();
        if (!line.isEmpty())
            lines << all.at(i).split(QLatin1Char('\t'));
    }
    return lines;
}

TEST(ShippedDishLibrary, SeventyTwoDishesInNineCategories) {
    const QList<store::Row> dishes = tableRows(QStringLiteral("CYLib/CYBaseM.dat"));
    ASSERT_EQ(dishes.size(), 72);
    QSet<QString> recipeDishes;
    for (const QStringList& cells : recipeLines()) recipeDishes.insert(cells.at(1));
    EXPECT_EQ(recipeDishes.size(), 72);
    QStringList names;
    for (const store::Row& d : dishes) {
        names << d.text(QStringLiteral("Name"));
        EXPECT_TRUE(recipeDishes.contains(names.last())) << names.last().toStdString();
        EXPECT_EQ(d.text(QStringLiteral("关联")),
                  d.text(QStringLiteral("类别")) + d.text(QStringLiteral("Name")));
    }
    EXPECT_EQ(dishes::Categories::read(kProgram + QStringLiteral("/CYLib/CyLBID.lbs")),
              dishes::Categories::delivered());
    EXPECT_EQ(tableRows(QStringLiteral("CYLib/CYBaseT.dat")).size(), 72);
    EXPECT_TRUE(tableRows(QStringLiteral("CYLib/CYPrintEdit.dat")).isEmpty());

    // The dish name list mirrors the dishes.
    const QList<store::Row> list = tableRows(QStringLiteral("SdbFile/UserCYName.dat"));
    ASSERT_EQ(list.size(), 72);
    for (qsizetype i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list.at(i).text(QStringLiteral("Name")), names.at(i));
        EXPECT_EQ(list.at(i).text(QStringLiteral("类别")),
                  dishes.at(i).text(QStringLiteral("类别")));
        EXPECT_EQ(list.at(i).number(QStringLiteral("总量")),
                  dishes.at(i).number(QStringLiteral("总量")));
    }

    // The sample file holds the same dishes.
    test::TempProgramFolder work;
    test::ScriptedPrompter quiet;
    const std::optional<dishes::LibraryRows> file =
        dishes::readLibraryFile(kProgram + QStringLiteral("/UserFile/用户菜肴库范例.Cys"),
                                store::Folders(work.folder()), quiet);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->dishes.size(), 72);
    for (qsizetype i = 0; i < file->dishes.size(); ++i)
        EXPECT_EQ(file->dishes.at(i), dishes::Dish::fromRow(dishes.at(i)));
    EXPECT_EQ(file->categories, dishes::Categories::delivered());
}

// One dish worked out from recipes.tsv and the food values alone: each ingredient's energy
// rounded to a whole kcal and its protein and fat to 0.1 g as a row of the record keeps them,
// summed and rounded as a dish total; the price from the unit prices at a margin of 45 %.
TEST(ShippedDishLibrary, ADishAsWorkedOutByHand) {
    const QString dishName = QStringLiteral("猪肉白菜水饺");
    test::TempProgramFolder work;
    foods::FoodTable foods(work.folder());
    test::ScriptedPrompter quiet;
    ASSERT_TRUE(foods.openStandard(foods::standardDataArchive(), quiet));

    // Food columns Y30 energy, Y31 protein, Y32 fat per 100 g; value flags count 0.
    const auto per100g = [&](const QString& food, int k) {
        const foods::Food* f = foods.find(food);
        EXPECT_NE(f, nullptr) << food.toStdString();
        const double v = f ? f->nutrients.at(size_t(k - 1)).value_or(0) : 0;
        return v < 1e-9 ? 0.0 : v;
    };
    double energy = 0;
    double protein = 0;
    double fat = 0;
    double grams = 0;
    double cost = 0;
    int ingredients = 0;
    for (const QStringList& cells : recipeLines()) {
        if (cells.at(1) != dishName)
            continue;
        const double amount = cells.at(3).toDouble();
        energy += base::roundHalfEven(amount * per100g(cells.at(2), 2) / 100, 0);
        protein += base::roundHalfEven(amount * per100g(cells.at(2), 3) / 100, 1);
        fat += base::roundHalfEven(amount * per100g(cells.at(2), 4) / 100, 1);
        grams += amount;
        cost += cells.at(4).toDouble() * amount / 1000;
        ++ingredients;
    }
    ASSERT_GE(ingredients, 3);

    const QList<store::Row> dishes = tableRows(QStringLiteral("CYLib/CYBaseM.dat"));
    const auto found = std::find_if(dishes.begin(), dishes.end(), [&](const store::Row& r) {
        return r.text(QStringLiteral("Name")) == dishName;
    });
    ASSERT_NE(found, dishes.end());
    EXPECT_EQ(found->number(QStringLiteral("总量")), grams);
    EXPECT_EQ(found->number(QStringLiteral("Y02")), base::roundHalfEven(energy, 0));
    EXPECT_EQ(found->number(QStringLiteral("Y03")), base::roundHalfEven(protein, 1));
    EXPECT_EQ(found->number(QStringLiteral("Y04")), base::roundHalfEven(fat, 1));
    EXPECT_EQ(found->number(QStringLiteral("毛利率")), 45);
    EXPECT_EQ(found->text(QStringLiteral("售价")),
              base::numberText(base::roundHalfEven(cost / 0.55, 2)));
    EXPECT_GT(cost, 0);
}

}  // namespace
