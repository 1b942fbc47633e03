#pragma once

// A program folder with a small food table and a dish library on it, for the dish tests. The
// foods are chosen for the computations: 青椒 has vitamin C and niacin and an edible share of
// 82 % (which a dish, in net weight, does not apply), 猪肉（瘦） and 鸡蛋 energy, protein and fat.
// A food and dish names with quotes and % show that names never reach SQL as text.

#include "../foods/FoodFixture.h"
#include "ScriptedPrompter.h"
#include "TestFolders.h"
#include "archive/Archive.h"
#include "dishes/DishLibrary.h"
#include "dishes/LibraryFiles.h"
#include "foods/FoodTable.h"
#include "settings/Options.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace test {

inline QList<foods::Food> dishFoods() {
    const QString veg = QStringLiteral("蔬菜类及其制品");
    // Nutrients: 2 energy (kcal), 3 protein, 4 fat, 14 niacin, 15 vitamin C, per 100 g.
    QList<foods::Food> list = {
        makeFood(QStringLiteral("04-3-101"), QStringLiteral("青椒"), veg, QStringLiteral("茄果类"),
                 QStringLiteral("蔬菜类"), {{2, 22}, {3, 1}, {14, 0.5}, {15, 72}}),
        makeFood(QStringLiteral("08-1-101"), QStringLiteral("猪肉（瘦）"),
                 QStringLiteral("畜肉类及制品"), QStringLiteral("猪"), QStringLiteral("畜禽肉类"),
                 {{2, 143}, {3, 20.3}, {4, 6.2}}),
        makeFood(QStringLiteral("11-1-101"), QStringLiteral("鸡蛋"), QStringLiteral("蛋类及制品"),
                 QStringLiteral("鸡蛋"), QStringLiteral("蛋类"), {{2, 144}, {3, 13.3}, {4, 8.8}}),
        makeFood(QStringLiteral("04-3-201"), QStringLiteral("番茄"), veg, QStringLiteral("茄果类"),
                 QStringLiteral("蔬菜类"), {{2, 15}, {15, 14}}),
        makeFood(QStringLiteral("14-1-001"), QStringLiteral("O'Brien's 50% 汤"),
                 QStringLiteral("小吃、甜饼"), QStringLiteral("小吃"), QStringLiteral("谷类"),
                 {{2, 50}}),
    };
    list[0].edibleShare = QStringLiteral("82");
    return list;
}

// Writes rows into a new table file of `layout` (values by field name).
inline void writeRows(const QString& path, const store::Layout& layout,
                      const QList<store::Values>& rows) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    store::Table table;
    ASSERT_TRUE(table.create(path, layout, store::OpenMode::Scratch).ok());
    store::Transaction tx(table);
    for (const store::Values& row : rows) ASSERT_TRUE(table.append(row).ok());
    ASSERT_TRUE(tx.commit().ok());
}

// A library file made of the given files, packed under their names ("Working\\CYBaseM.dat").
struct Member {
    QString name;
    QString path;
};
inline void packLibrary(const QList<Member>& members, const QString& target,
                        const QString& title = QStringLiteral("Nuvora 菜肴库文件")) {
    QList<archive::Source> sources;
    for (const Member& m : members) sources.append({m.path, m.name});
    archive::PackOptions options;
    options.title = title;
    options.fixedTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 6));
    base::NonInteractivePrompter prompter;
    QDir().mkpath(QFileInfo(target).absolutePath());
    ASSERT_TRUE(archive::pack(sources, target, options, prompter));
}

// A started food table and a dish library on a private program folder.
class DishTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        ScriptedPrompter quiet;
        ASSERT_TRUE(foods.openStandard(standardArchive(dishFoods()), quiet));
        library = std::make_unique<dishes::DishLibrary>(program.folder(), foods, options);
    }

    void open() {
        ScriptedPrompter p;
        ASSERT_TRUE(library->open(p));
    }

    // A dish added without questions; its rowid.
    qint64 addDish(int category, const QString& name) {
        ScriptedPrompter p;
        const dishes::Edit e = library->addDish(category, name, p);
        EXPECT_TRUE(e.ok) << name.toStdString();
        return e.row;
    }

    // An ingredient with an amount (and a unit price); its rowid.
    qint64 addIngredient(qint64 dish, const QString& food, double grams,
                         std::optional<double> price = std::nullopt) {
        ScriptedPrompter p;
        const dishes::Edit added = library->addIngredient(dish, food, p);
        EXPECT_TRUE(added.ok) << food.toStdString();
        EXPECT_TRUE(library->setAmount(added.row, grams, p).ok);
        if (price) {
            EXPECT_TRUE(library->setUnitPrice(added.row, price, p).ok);
        }
        return added.row;
    }

    dishes::Dish dish(qint64 rowid) const {
        const std::optional<dishes::Dish> d = library->dish(rowid);
        EXPECT_TRUE(d.has_value());
        return d.value_or(dishes::Dish());
    }

    // The names of a category's dishes, in order.
    QStringList dishNames(int category = dishes::Categories::kAll) const {
        QStringList names;
        for (const dishes::DishEntry& e : library->dishList(category)) names << e.name;
        return names;
    }

    TempProgramFolder program;
    foods::FoodTable foods{program.folder()};
    settings::Options options{program.folder()};
    std::unique_ptr<dishes::DishLibrary> library;
};

}  // namespace test
