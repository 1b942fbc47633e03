// The dish library with 2,000 dishes (five ingredients and a text row each) in nine categories:
// what the editor and the pickers wait for when they open the library, switch the category and
// look a dish up by name. Each should stay well under one frame (16.7 ms at 60 Hz).
//
// BM_OpenLibrary: the library opened for picking and editing (DishLibrary::open: the tables of
// CYLib/ opened where they are and checked, the category file read; the copies in Working/ are
// made by the first edit); baseline: the three files opened with the plain C API, each schema
// read and its first row stepped to, and the category file read.
// BM_SwitchCategory: the dish list of each category and of all, in turn (DishLibrary::dishList);
// baseline: the same columns selected with the plain C API and a prepared statement.
// BM_FindDish: a dish found by name, with its ingredients and texts as the panel shows them;
// baseline: the same three selects with the plain C API.
// The working library of BM_SwitchCategory and BM_FindDish is not edited, so it is read from
// CYLib/, as the plain statements are.
// Counters: ms (ours per operation), plain_ms, ratio, and frame = ms / 16.7.

#include "GeneratedDishes.h"

#include "base/Prompter.h"
#include "dishes/Categories.h"
#include "dishes/DishLibrary.h"
#include "dishes/RichText.h"
#include "foods/FoodTable.h"
#include "settings/Options.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using bench::die;
using bench::kCategories;
using bench::kDishes;
using bench::kFrameMs;
using bench::library;
using Library = bench::Library;

// The working library of the folder, open.
dishes::DishLibrary& opened() {
    static foods::FoodTable foods(library().folder);
    static settings::Options options(library().folder);
    static dishes::DishLibrary lib(library().folder, foods, options);
    if (!lib.isOpen()) {
        base::NonInteractivePrompter prompter;
        if (!lib.open(prompter))
            die("open");
    }
    return lib;
}

using bench::Clock;
using bench::report;
using bench::seconds;

// The plain engine on a table file.
struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const QString& path) {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK)
            die("sqlite3_open");
    }
    ~Plain() { sqlite3_close(db); }
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            die(sqlite3_errmsg(db));
        return stmt;
    }
};

// Steps through a prepared statement bound to `key` (or none), reading every column.
int stepAll(sqlite3_stmt* stmt, const QByteArray& key) {
    sqlite3_reset(stmt);
    if (!key.isNull())
        sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        ++rows;
    }
    return rows;
}

void BM_OpenLibrary(benchmark::State& state) {
    Library& l = library();
    foods::FoodTable foods(l.folder);
    settings::Options options(l.folder);
    base::NonInteractivePrompter prompter;
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        dishes::DishLibrary lib(l.folder, foods, options);
        auto start = Clock::now();
        if (!lib.open(prompter))
            die("open");
        const double t = seconds(start);
        if (lib.dishCount(0) == 0)
            die("no dishes");
        lib.close();

        start = Clock::now();
        for (const char* file : {"CYBaseM.dat", "CYBaseS.dat", "CYBaseT.dat"}) {
            const Plain table(l.folder.path(QStringLiteral("CYLib/") + QString::fromLatin1(file)));
            sqlite3_stmt* first =
                table.prepare(file[6] == 'M'   ? "SELECT rowid FROM \"CYBaseM\" LIMIT 1"
                              : file[6] == 'S' ? "SELECT rowid FROM \"CYBaseS\" LIMIT 1"
                                               : "SELECT rowid FROM \"CYBaseT\" LIMIT 1");
            stepAll(first, QByteArray());
            sqlite3_finalize(first);
        }
        QFile categories(l.folder.path(QStringLiteral("CYLib/CyLBID.lbs")));
        if (!categories.open(QIODevice::ReadOnly) || categories.readAll().isEmpty())
            die("categories");
        plain += seconds(start);
        ours += t;
        state.SetIterationTime(t);
    }
    report(state, ours, plain, double(state.iterations()));
}

void BM_SwitchCategory(benchmark::State& state) {
    dishes::DishLibrary& lib = opened();
    const Plain plain(library().folder.path(QStringLiteral("CYLib/CYBaseM.dat")));
    sqlite3_stmt* some = plain.prepare(
        "SELECT rowid, \"Name\", \"类别\", \"总量\" FROM \"CYBaseM\" WHERE \"类别\" = ?");
    sqlite3_stmt* all =
        plain.prepare("SELECT rowid, \"Name\", \"类别\", \"总量\" FROM \"CYBaseM\"");
    double ours = 0;
    double base = 0;
    double operations = 0;
    for (auto _ : state) {
        for (int c = 0; c <= kCategories; ++c) {
            const int category = c == kCategories ? dishes::Categories::kAll : c;
            auto start = Clock::now();
            const QList<dishes::DishEntry> list = lib.dishList(category);
            ours += seconds(start);
            start = Clock::now();
            const int rows = category == dishes::Categories::kAll
                                 ? stepAll(all, QByteArray())
                                 : stepAll(some, QByteArray::number(category));
            base += seconds(start);
            if (list.size() != rows)
                die("lists differ");
            ++operations;
        }
    }
    sqlite3_finalize(some);
    sqlite3_finalize(all);
    report(state, ours, base, operations);
}

void BM_FindDish(benchmark::State& state) {
    dishes::DishLibrary& lib = opened();
    const QString at = library().folder.path(QStringLiteral("CYLib")) + QLatin1Char('/');
    const Plain plainDishes(at + QStringLiteral("CYBaseM.dat"));
    const Plain plainIngredients(at + QStringLiteral("CYBaseS.dat"));
    const Plain plainTexts(at + QStringLiteral("CYBaseT.dat"));
    sqlite3_stmt* dish =
        plainDishes.prepare("SELECT * FROM \"CYBaseM\" WHERE \"Name\" = ? LIMIT 1");
    sqlite3_stmt* rows = plainIngredients.prepare("SELECT * FROM \"CYBaseS\" WHERE \"关联\" = ?");
    sqlite3_stmt* text = plainTexts.prepare("SELECT * FROM \"CYBaseT\" WHERE \"关联\" = ? LIMIT 1");
    std::mt19937 random(3);
    double ours = 0;
    double base = 0;
    double operations = 0;
    for (auto _ : state) {
        const QString name = library().names.at(int(random() % kDishes));
        auto start = Clock::now();
        const std::optional<dishes::Dish> found = lib.findDish(name);
        if (!found)
            die("not found");
        const QList<dishes::Ingredient> ingredients = lib.ingredients(*found);
        const dishes::DishText texts = lib.text(*found);
        ours += seconds(start);
        benchmark::DoNotOptimize(texts);

        start = Clock::now();
        stepAll(dish, name.toUtf8());
        const int n = stepAll(rows, found->link.toUtf8());
        stepAll(text, found->link.toUtf8());
        base += seconds(start);
        if (n != ingredients.size())
            die("ingredients differ");
        ++operations;
    }
    sqlite3_finalize(dish);
    sqlite3_finalize(rows);
    sqlite3_finalize(text);
    report(state, ours, base, operations);
}

}  // namespace

BENCHMARK(BM_OpenLibrary)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDish)->Unit(benchmark::kMillisecond);
