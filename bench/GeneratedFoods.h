/*
 * Generates, once per process, the food rows, the standard data archive and the user food file
 * that the food benchmarks load. data() builds Data on its first call. Data draws all 12,000
 * distinct names in one pass and turns them into Food values with makeFoods. It writes the
 * standard foods and the user foods each into a staging table with writeTable, and packs each
 * table into an archive with pack. loadedTable() then loads one FoodTable from those archive bytes
 * and that file, and reuses it while it stays open. Every failure exits through foodsFailed.
 */
#pragma once

// A working food table of 2000 standard and 10000 user foods for the benchmarks: generated
// names, every nutrient filled (every seventh a value flag), all of one main category; the
// standard data archive and the user food file they are loaded from.

#include "archive/Archive.h"
#include "base/Prompter.h"
#include "foods/Food.h"
#include "foods/FoodColumns.h"
#include "foods/FoodFiles.h"
#include "foods/FoodTable.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace bench {

inline constexpr int kStandardFoods = 2000;
inline constexpr int kUserFoods = 10000;

// Marked noreturn because it always exits with status 1 after printing the reason.
[[noreturn]] inline void foodsFailed(const char* what) {
    std::fprintf(stderr, "generated foods: %s\n", what);
    std::exit(1);
}

// Unique food names of 2 to 8 level-1 characters, some with a note in brackets.
inline QStringList foodNames(int count, unsigned seed) {
    static const QString kChars = QStringLiteral(
        "米面馒头鱼肉鸡蛋奶豆菜瓜果油盐糖茶酒饼粉条包子饺汤粥羊牛猪鸭鹅虾蟹贝藻菇笋葱蒜姜椒"
        "萝卜白红黄绿黑青紫香甜酸辣咸鲜干炸炒煮蒸烤卤腌熏冻");
    static const QStringList kNotes = {QStringLiteral("（生）"), QStringLiteral("（熟）"),
                                       QStringLiteral("（干）"), QStringLiteral("（代表值）")};
    // Seeded, so the same seed yields the same name list on every run.
    std::mt19937 random(seed);
    QSet<QString> seen;
    QStringList names;
    while (names.size() < count) {
        QString name;
        // A length from 2 to 8 characters.
        const int length = 2 + int(random() % 7);
        for (int i = 0; i < length; ++i) name += kChars.at(int(random() % kChars.size()));
        // About one name in three gets one of the bracketed notes appended.
        if (random() % 3 == 0)
            name += kNotes.at(int(random() % kNotes.size()));
        // A repeated name is dropped and drawing goes on, so the loop returns only after count
        // distinct names.
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

inline QList<foods::Food> makeFoods(const QStringList& names, const QString& code) {
    QList<foods::Food> list;
    for (qsizetype i = 0; i < names.size(); ++i) {
        foods::Food f;
        // An empty code generates one from the index, padded to three digits: i = 1234 gives
        // "01-1-234", so codes repeat every 1,000 foods. A non-empty code is given to every food.
        f.code = code.isEmpty() ? QStringLiteral("01-1-%1").arg(i % 1000, 3, 10, QLatin1Char('0'))
                                : code;
        f.name = names.at(i);
        f.edibleShare = QStringLiteral("100");
        for (int k = 0; k < foods::Food::kNutrientCount; ++k)
            f.nutrients[size_t(k)] = (k % 7 == 3) ? 3e-10 : 0.5 * double(i % 97 + k);
        // Each extra value equals its index.
        for (int k = 0; k < foods::Food::kExtraCount; ++k) f.extras[size_t(k)] = double(k);
        f.category1 = QStringLiteral("谷类及制品");
        f.category2 = QStringLiteral("小麦");
        f.group = QStringLiteral("谷类");
        f.nature = QStringLiteral("甘，平");
        list << f;
    }
    return list;
}

inline void writeTable(const QString& path, const store::Layout& layout,
                       const QList<foods::Food>& foods) {
    // Creates the parent folder of the table file first, since create() is given the full path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    store::Table t;
    if (!t.create(path, layout))
        foodsFailed("create table");
    // Maps each Food to values in the column order of the given layout, so the same Food list fits
    // either layout.
    const foods::FoodColumns columns(layout);
    store::Transaction tx(t);
    for (const foods::Food& f : foods) {
        // Appended by position, in the order that columns.values() produces.
        if (!t.appendByPosition(columns.values(f)))
            foodsFailed("append");
    }
    // All rows are written under the one transaction, which is committed after the last append.
    if (!tx.commit())
        foodsFailed("commit");
}

inline void pack(const QString& root, const QStringList& members, const QString& target) {
    QList<archive::Source> sources;
    // Each member name uses backslashes and is mapped to a file under root with slashes. With root
    // "/t/staging", the member "Temp_\SWCF.dat" reads "/t/staging/Temp_/SWCF.dat". The copy
    // QString(m) is needed because replace() changes its string in place.
    for (const QString& m : members)
        sources.append(
            {root + QLatin1Char('/') + QString(m).replace(QLatin1Char('\\'), QLatin1Char('/')), m});
    // A prompter that asks the user nothing, so packing never waits for input.
    base::NonInteractivePrompter prompter;
    if (!archive::pack(sources, target, archive::PackOptions(), prompter))
        foodsFailed("pack");
}

// The files of one run: the standard archive (bytes), a user food file, and the rows of both
// as the plain insert stores them.
struct Data {
    // Declared first, so the temporary folder exists for the lifetime of the other members and of
    // everything written into it.
    QTemporaryDir dir;
    QByteArray standard;
    QString userFile;
    QList<foods::Food> all;

    Data() {
        // One draw for both sets, so no name appears among both the standard and the user foods.
        const QStringList names = foodNames(kStandardFoods + kUserFoods, 7);
        // The first 2,000 names, with codes generated from their index.
        const QList<foods::Food> standardFoods = makeFoods(names.mid(0, kStandardFoods), QString());
        // The remaining 10,000 names, all with the user food code.
        const QList<foods::Food> userFoods =
            makeFoods(names.mid(kStandardFoods), foods::Food::kUserCode);
        // Standard foods first, then user foods.
        all = standardFoods + userFoods;

        const QString staging = dir.filePath(QStringLiteral("staging"));
        // The standard foods go into a table with the food table layout, packed as the single
        // member Temp_\SWCF.dat.
        writeTable(staging + QStringLiteral("/Temp_/SWCF.dat"), store::layouts::foodTable(),
                   standardFoods);
        pack(staging, {QStringLiteral("Temp_\\SWCF.dat")}, dir.filePath(QStringLiteral("std.arc")));
        // The archive is kept in memory as bytes; the user archive below is kept only as a path.
        QFile file(dir.filePath(QStringLiteral("std.arc")));
        if (!file.open(QIODevice::ReadOnly))
            foodsFailed("read archive");
        standard = file.readAll();

        // The user foods use the food record layout and their own table file in the same staging
        // folder.
        writeTable(staging + QStringLiteral("/Temp_/TempFoodb.dat"), store::layouts::foodRecord(),
                   userFoods);
        userFile = dir.filePath(QStringLiteral("user.Cfk"));
        pack(staging, {QStringLiteral("Temp_\\TempFoodb.dat")}, userFile);
        QDir().mkpath(dir.filePath(QStringLiteral("program")));
    }
};

inline Data& data() {
    // Built on the first call and shared by every later caller.
    static Data d;
    return d;
}

// One working table for the searches.
inline foods::FoodTable& loadedTable() {
    static const base::ProgramFolder program(data().dir.filePath(QStringLiteral("search")));
    static foods::FoodTable table(program);
    // Loads only while the table is closed, so repeated calls reuse the loaded table, and a closed
    // table is reloaded on the next call.
    if (!table.isOpen()) {
        base::NonInteractivePrompter prompter;
        if (!foods::loadFoodTable(table, data().standard, data().userFile, prompter))
            foodsFailed("load");
    }
    return table;
}

}  // namespace bench
