// The working food table: start-up load and the name searches.
//
// BM_StartUpLoad builds the working table from a standard data archive of 2000 foods and a user
// food file of 10000 foods (restore, untrusted import, merge, cache), and in the same iteration
// inserts the same 12000 rows into a fresh SQLite file with the plain C API (one transaction,
// one prepared statement), so machine load hits both alike. Counters: load_ms, plain_ms and
// ratio = load time / plain insert time.
//
// BM_FindByFragment, BM_FindByTypedName and BM_SearchTypedNameIntoList time one search over
// the 12000 foods (the last one also writes the search list).

#include "GeneratedFoods.h"

#include "archive/Archive.h"
#include "base/Prompter.h"
#include "foods/Food.h"
#include "foods/FoodColumns.h"
#include "foods/FoodFiles.h"
#include "foods/FoodSearch.h"
#include "foods/FoodTable.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using bench::Data;
using bench::data;
using bench::kStandardFoods;
using bench::kUserFoods;
using bench::loadedTable;

void die(const char* what) {
    std::fprintf(stderr, "foods_bench: %s\n", what);
    std::exit(1);
}

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        die(error);
}

// The baseline: the same rows into a fresh file, the plainest way the engine allows.
void plainInsert(const QString& path, const QList<foods::Food>& foods) {
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        die("sqlite3_open");
    exec(db, "PRAGMA journal_mode=MEMORY");
    exec(db, "PRAGMA synchronous=OFF");
    const QStringList& names = foods::Food::recordFieldNames();
    QByteArray create = "CREATE TABLE t (";
    QByteArray insert = "INSERT INTO t VALUES (";
    for (int i = 0; i < foods::Food::kFieldCount; ++i) {
        create += (i ? ", \"" : "\"") + names.at(i).toUtf8() + "\"" +
                  (foods::Food::isNumberField(i) ? " DOUBLE" : " VARCHAR(100)");
        insert += i ? ",?" : "?";
    }
    exec(db, create + ")");
    exec(db, "BEGIN");
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, (insert + ")").constData(), -1, &stmt, nullptr) != SQLITE_OK)
        die("prepare");
    for (const foods::Food& f : foods) {
        for (int i = 0; i < foods::Food::kFieldCount; ++i) {
            const QVariant v = f.value(i);
            if (!v.isValid()) {
                sqlite3_bind_null(stmt, i + 1);
            } else if (foods::Food::isNumberField(i)) {
                sqlite3_bind_double(stmt, i + 1, v.toDouble());
            } else {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE)
            die("step");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_StartUpLoad(benchmark::State& state) {
    Data& d = data();
    const base::ProgramFolder program(d.dir.filePath(QStringLiteral("program")));
    base::NonInteractivePrompter prompter;
    double load = 0;
    double plain = 0;
    for (auto _ : state) {
        foods::FoodTable table(program);
        auto start = Clock::now();
        if (!foods::loadFoodTable(table, d.standard, d.userFile, prompter))
            die("load");
        const double ours = seconds(start);
        if (table.size() != kStandardFoods + kUserFoods)
            die("wrong number of foods");
        table.close();

        start = Clock::now();
        plainInsert(d.dir.filePath(QStringLiteral("plain.dat")), d.all);
        plain += seconds(start);
        load += ours;
        state.SetIterationTime(ours);
    }
    if (!prompter.shown().isEmpty())
        die("the load showed a message");
    const double n = double(state.iterations());
    state.counters["load_ms"] = 1000 * load / n;
    state.counters["plain_ms"] = 1000 * plain / n;
    state.counters["ratio"] = load / plain;
}

void BM_FindByFragment(benchmark::State& state) {
    const foods::FoodTable& table = loadedTable();
    const QString fragment = QStringLiteral("馒头");
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<int> list = foods::findByFragment(table, fragment);
        found = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["found"] = double(found);
}

void BM_FindByTypedName(benchmark::State& state, const char* typed) {
    const foods::FoodTable& table = loadedTable();
    const QString text = QString::fromUtf8(typed);
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<int> list = foods::findByTypedName(table, text);
        found = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["found"] = double(found);
}

void BM_SearchTypedNameIntoList(benchmark::State& state) {
    const foods::FoodTable& table = loadedTable();
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<int> list = foods::searchByTypedName(table, QStringLiteral("MT"));
        found = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["found"] = double(found);
}

}  // namespace

BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_FindByFragment)->Unit(benchmark::kMicrosecond);
// "MT": a few names; "M?": every name whose first character has initial M.
BENCHMARK_CAPTURE(BM_FindByTypedName, MT, "MT")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindByTypedName, M_any, "M?")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindByTypedName, none_then_fragment, "馒头")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchTypedNameIntoList)->Unit(benchmark::kMicrosecond);
