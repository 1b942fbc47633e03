/*
 * Builds one temporary program folder per process with a generated dish library in its CYLib/
 * tables, and holds the constants, failure exit, timer and counter reporting that the dish
 * benchmarks share. library() constructs the single Library on its first call. The Library
 * constructor creates three tables, appends every row under one transaction per table and commits
 * them, then writes the category file. Any failure ends the process through die(). Each dish, its
 * five ingredient rows and its text row carry the same link value, built from the dish's category
 * and name.
 */
#pragma once

// A program folder whose CYLib/ holds a generated dish library of 2,000 dishes (five
// ingredients and a text row each) in nine categories, for the dish benchmarks.

#include "base/ProgramFolder.h"
#include "dishes/Categories.h"
#include "dishes/RichText.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace bench {

constexpr int kDishes = 2000;
constexpr int kIngredientsPerDish = 5;
constexpr int kCategories = 9;
// One frame at 60 Hz, about 16.67 ms; report() divides the per-operation milliseconds by it to
// give the "frame" counter.
constexpr double kFrameMs = 1000.0 / 60;

// Prints the reason and exits with status 1, so a failed setup ends the whole run instead of
// measuring a partial library.
inline void die(const char* what) {
    std::fprintf(stderr, "dish bench: %s\n", what);
    std::exit(1);
}

inline QString dishName(int i) {
    static const QString kChars =
        QStringLiteral("红烧清蒸糖醋鱼香肉丝宫保鸡丁麻婆豆腐青椒土豆番茄炒蛋干锅花菜酸辣汤");
    QString name;
    // Writes i + 1 in base kChars.size(), least significant digit first, one character per digit,
    // then appends the decimal i, which keeps every name distinct; for i = 0, n = 1 gives the
    // character at index 1 followed by "0".
    for (int n = i + 1; n > 0; n /= kChars.size()) name += kChars.at(n % kChars.size());
    return name + QStringLiteral("%1").arg(i);
}

// CYLib/ of a program folder with the dishes, written directly into its tables.
struct Library {
    // Must stay declared before folder, which is built from dir.path(); members are initialized in
    // declaration order.
    QTemporaryDir dir;
    base::ProgramFolder folder{dir.path()};
    // Names in row order: names[i] is dishName(i).
    QStringList names;

    Library() {
        QDir().mkpath(folder.path(QStringLiteral("CYLib")));
        store::Table dishes;
        store::Table ingredients;
        store::Table texts;
        if (!dishes.create(folder.path(QStringLiteral("CYLib/CYBaseM.dat")),
                           store::layouts::dishes()) ||
            !ingredients.create(folder.path(QStringLiteral("CYLib/CYBaseS.dat")),
                                store::layouts::ingredients()) ||
            !texts.create(folder.path(QStringLiteral("CYLib/CYBaseT.dat")),
                          store::layouts::dishTexts()))
            die("create");
        // One transaction per table, committed only after all 2,000 dishes and their rows are
        // appended.
        store::Transaction txDishes(dishes);
        store::Transaction txIngredients(ingredients);
        store::Transaction txTexts(texts);
        // Fixed seed, so the ingredient names drawn below are the same on every run.
        std::mt19937 random(11);
        // Built once and stored in every text row.
        const QString method = dishes::richTextOf(QString(100, QChar(0x7092)));
        for (int i = 0; i < kDishes; ++i) {
            const QString name = dishName(i);
            names << name;
            // Categories cycle through "0" to "8": dish 10 lands in "1". Since 2000 = 9 × 222 + 2,
            // categories "0" and "1" get 223 dishes and the rest 222.
            const QString category = QString::number(i % kCategories);
            const QString link = dishes::dishLink(category, name);
            store::Values dish = {
                {QStringLiteral("Name"), name}, {QStringLiteral("类别"), category},
                {QStringLiteral("关联"), link}, {QStringLiteral("总量"), 350.0},
                {QStringLiteral("毛利率"), 45}, {QStringLiteral("售价"), QStringLiteral("12.5")}};
            // Adds the columns Y01 to Y28, column k holding 1.5 * k; for example, Y03 holds 4.5.
            for (int k = 1; k <= 28; ++k)
                dish.append({QStringLiteral("Y%1").arg(k, 2, 10, QLatin1Char('0')), 1.5 * k});
            if (!dishes.append(dish))
                die("append dish");
            for (int j = 0; j < kIngredientsPerDish; ++j) {
                store::Values row = {
                    {QStringLiteral("BH"), QStringLiteral("01-1-101")},
                    {QStringLiteral("原料名称"), QStringLiteral("食物%1").arg(random() % 2000)},
                    {QStringLiteral("用量"), 70.0},
                    {QStringLiteral("单价"), 12.0},
                    {QStringLiteral("关联"), link},
                    {QStringLiteral("类别3"), QStringLiteral("谷类")},
                    {QStringLiteral("类别"), category}};
                // Ingredient nutrient columns hold 0.3 * k; for example, Y10 holds 3.0.
                for (int k = 1; k <= 28; ++k)
                    row.append({QStringLiteral("Y%1").arg(k, 2, 10, QLatin1Char('0')), 0.3 * k});
                if (!ingredients.append(row))
                    die("append ingredient");
            }
            if (!texts.append({{QStringLiteral("关联"), link},
                               {QStringLiteral("Field_辅料"), QStringLiteral("盐、料酒、葱、姜")},
                               {QStringLiteral("口味"), QStringLiteral("咸鲜")},
                               {QStringLiteral("做法"), method},
                               {QStringLiteral("Field_做法"), QString(100, QChar(0x7092))}}))
                die("append text");
        }
        // The commits run in order and stop at the first failure, which exits through die().
        if (!txDishes.commit() || !txIngredients.commit() || !txTexts.commit())
            die("commit");
        // Written after the tables are committed, into the same CYLib/ folder.
        if (!dishes::Categories::delivered().write(folder.path(QStringLiteral("CYLib/CyLBID.lbs"))))
            die("categories");
    }
};

using Clock = std::chrono::steady_clock;

// Seconds elapsed since start, as a double.
inline double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The counters of the dish benchmarks: milliseconds per operation, ours and the plain baseline's,
// their ratio, and the share of a frame.
inline void report(benchmark::State& state, double ours, double plain, double operations) {
    // ours and plain are total seconds over all operations. For example, ours = 0.5 s over 100
    // operations gives ms = 5 and frame = 5 / 16.67 ≈ 0.3. A ratio above 1 means ours is slower.
    state.counters["ms"] = 1000 * ours / operations;
    state.counters["plain_ms"] = 1000 * plain / operations;
    state.counters["ratio"] = ours / plain;
    state.counters["frame"] = 1000 * ours / operations / kFrameMs;
}

// The one generated library of a benchmark run.
inline Library& library() {
    // Function-local static: built on the first call, shared by every benchmark after that, and
    // destroyed at exit together with its temporary folder.
    static Library l;
    return l;
}

}  // namespace bench
