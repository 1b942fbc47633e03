#pragma once

// Small food tables and the files they come in: a standard data archive of a dozen foods and
// user food files, built with the real table engine and archive code. Header only, so that the
// nuca-cli tests can use it too.

#include "archive/Archive.h"
#include "base/ProgramFolder.h"
#include "base/Prompter.h"
#include "foods/Food.h"
#include "foods/FoodColumns.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace test {

// A food with the fields the tests look at; nutrient k = 1 ... 28 set from `nutrients`.
inline foods::Food makeFood(const QString& code, const QString& name, const QString& category1,
                            const QString& category2, const QString& group,
                            std::initializer_list<std::pair<int, double>> nutrients = {}) {
    foods::Food f;
    f.code = code;
    f.name = name;
    f.edibleShare = QStringLiteral("100");
    f.category1 = category1;
    f.category2 = category2;
    f.group = group;
    for (const auto& [k, v] : nutrients) f.nutrients[static_cast<size_t>(k - 1)] = v;
    return f;
}

inline foods::Food userFood(const QString& name,
                            std::initializer_list<std::pair<int, double>> nutrients = {}) {
    return makeFood(foods::Food::kUserCode, name, QStringLiteral("饮料类"),
                    QStringLiteral("植物蛋白饮料"), QStringLiteral("(其他)"), nutrients);
}

// Nutrient numbers of the fixture: 2 energy, 13 folate (Y41).
constexpr int kEnergy = 2;
constexpr int kFolate = 13;

// The standard foods of the fixture, in table order. Chosen for the name searches: initials
// M T (馒头, 面条), M F (米饭), X M (小麦, 小麦粉), H L B (胡萝卜, and 炒胡萝卜 that contains it).
inline QList<foods::Food> standardFoods() {
    const QString grain = QStringLiteral("谷类及制品");
    const QString wheat = QStringLiteral("小麦");
    const QString cereals = QStringLiteral("谷类");
    const QString veg = QStringLiteral("蔬菜类及其制品");
    QList<foods::Food> list = {
        makeFood(QStringLiteral("01-1-101"), QStringLiteral("小麦"), grain, wheat, cereals,
                 {{kEnergy, 338}}),
        makeFood(QStringLiteral("01-1-404"), QStringLiteral("馒头"), grain, wheat, cereals,
                 {{kEnergy, 223}}),
        makeFood(QStringLiteral("01-1-501"), QStringLiteral("面条（煮）"), grain, wheat, cereals),
        makeFood(QStringLiteral("01-2-201"), QStringLiteral("米饭（蒸）"), grain,
                 QStringLiteral("稻米"), cereals, {{kEnergy, 116}}),
        makeFood(QStringLiteral("04-1-101"), QStringLiteral("胡萝卜"), veg,
                 QStringLiteral("根菜类"), QStringLiteral("蔬菜类"),
                 {{kEnergy, 32}, {kFolate, 3e-10}, {8, 1e-10}}),
        makeFood(QStringLiteral("12-1-111"), QStringLiteral("草鱼"), QStringLiteral("鱼虾蟹贝类"),
                 QStringLiteral("鱼"), QStringLiteral("鱼虾类")),
        makeFood(QStringLiteral("19-2-021"), QStringLiteral("花生油"), QStringLiteral("油脂类"),
                 QStringLiteral("植物油"), QStringLiteral("油脂类")),
        makeFood(QStringLiteral("14-1-001"), QStringLiteral("O'Brien's 汤"),
                 QStringLiteral("小吃、甜饼"), QStringLiteral("小吃"), cereals),
        makeFood(QStringLiteral("10-1-101"), QStringLiteral("牛奶"), QStringLiteral("乳类及制品"),
                 QStringLiteral("液态乳"), QStringLiteral("奶类")),
        makeFood(QStringLiteral("04-1-102"), QStringLiteral("炒胡萝卜"), veg,
                 QStringLiteral("根菜类"), QStringLiteral("蔬菜类")),
        makeFood(QStringLiteral("01-1-405"), QStringLiteral("烤馒头"), grain, wheat, cereals),
        makeFood(QStringLiteral("01-1-201"), QStringLiteral("小麦粉（标准粉）"), grain, wheat,
                 cereals),
    };
    // One food with every field filled, so that a lost column shows.
    foods::Food& full = list[0];
    for (int i = 0; i < foods::Food::kExtraCount; ++i)
        full.extras[static_cast<size_t>(i)] = 100 + i;
    for (int i = 0; i < foods::Food::kNutrientCount; ++i) {
        if (!full.nutrients[static_cast<size_t>(i)])
            full.nutrients[static_cast<size_t>(i)] = 0.5 + i;
    }
    for (int i = 0; i < foods::Food::kFurtherCount; ++i)
        full.further[static_cast<size_t>(i)] = 0.25 * (i + 1);
    full.nature = QStringLiteral("甘，凉");
    full.meridians = QStringLiteral("心、脾、肾");
    full.benefits = QStringLiteral("养心益肾");
    full.suitable = QStringLiteral("适宜人群");
    full.unsuitable = QStringLiteral("忌食人群");
    full.origin = QStringLiteral("河北");
    full.searchMark = QString(QLatin1String(""));
    return list;
}

// Writes foods into a new table file of the given layout.
inline void writeTable(const QString& path, const store::Layout& layout,
                       const QList<foods::Food>& foods) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    store::Table table;
    ASSERT_TRUE(table.create(path, layout).ok());
    const foods::FoodColumns columns(layout);
    store::Transaction tx(table);
    for (const foods::Food& f : foods) {
        const store::Result<qint64> r = table.appendByPosition(columns.values(f));
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
    }
    ASSERT_TRUE(tx.commit().ok());
}

// Packs files of a staging folder into an archive; `members` are names relative to it.
inline void packStaged(const QString& staging, const QStringList& members, const QString& target) {
    QList<archive::Source> sources;
    for (const QString& m : members) {
        QString path = m;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        sources.append({staging + QLatin1Char('/') + path, m});
    }
    archive::PackOptions options;
    options.fixedTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 6));
    base::NonInteractivePrompter prompter;
    ASSERT_TRUE(archive::pack(sources, target, options, prompter));
}

// The standard data archive: the foods as Temp_\SWCF.dat and an empty reference intake table.
inline QByteArray standardArchive(const QList<foods::Food>& foods = standardFoods()) {
    QTemporaryDir staging;
    writeTable(staging.path() + QStringLiteral("/Temp_/SWCF.dat"), store::layouts::foodTable(),
               foods);
    writeTable(staging.path() + QStringLiteral("/Temp_/_eskjis003_.dat"),
               store::layouts::referenceIntakes(), {});
    const QString target = staging.path() + QStringLiteral("/standard.arc");
    packStaged(staging.path(),
               {QStringLiteral("Temp_\\SWCF.dat"), QStringLiteral("Temp_\\_eskjis003_.dat")},
               target);
    QFile file(target);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A user food file (.Cfk) as the program writes it: Temp_\TempFoodb.dat in the food record
// layout. Another layout or member name makes the bad files.
inline void writeUserFile(const QString& target, const QList<foods::Food>& foods,
                          const store::Layout& layout = store::layouts::foodRecord(),
                          const QString& member = QStringLiteral("Temp_\\TempFoodb.dat")) {
    QTemporaryDir staging;
    QString path = member;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    writeTable(staging.path() + QLatin1Char('/') + path, layout, foods);
    QDir().mkpath(QFileInfo(target).absolutePath());
    packStaged(staging.path(), {member}, target);
}

// A user food file whose table member is the given bytes (a file of another engine).
inline void writeUserFileWithBytes(const QString& target, const QByteArray& table) {
    QTemporaryDir staging;
    QDir().mkpath(staging.path() + QStringLiteral("/Temp_"));
    QFile file(staging.path() + QStringLiteral("/Temp_/TempFoodb.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(table);
    file.close();
    QDir().mkpath(QFileInfo(target).absolutePath());
    packStaged(staging.path(), {QStringLiteral("Temp_\\TempFoodb.dat")}, target);
}

// The foods of a table file, read on a connection of its own (not through the cache).
inline QList<foods::Food> readTable(const QString& path) {
    store::Table table;
    const store::Status s = table.open(path, store::OpenMode::ReadOnly);
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    QList<foods::Food> list;
    if (!s)
        return list;
    const foods::FoodColumns columns(table.layout());
    const store::Result<QList<store::Row>> rows = table.rows();
    EXPECT_TRUE(rows.ok());
    if (rows) {
        for (const store::Row& row : *rows) list.append(columns.read(row));
    }
    return list;
}

inline QStringList namesOf(const QList<foods::Food>& foods) {
    QStringList names;
    for (const foods::Food& f : foods) names << f.name;
    return names;
}

}  // namespace test
