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

constexpr int kStandardFoods = 2000;
constexpr int kUserFoods = 10000;

void die(const char* what) {
    std::fprintf(stderr, "foods_bench: %s\n", what);
    std::exit(1);
}

// Unique food names of 2 to 8 level-1 characters, some with a note in brackets.
QStringList foodNames(int count, unsigned seed) {
    static const QString kChars = QStringLiteral(
        "米面馒头鱼肉鸡蛋奶豆菜瓜果油盐糖茶酒饼粉条包子饺汤粥羊牛猪鸭鹅虾蟹贝藻菇笋葱蒜姜椒"
        "萝卜白红黄绿黑青紫香甜酸辣咸鲜干炸炒煮蒸烤卤腌熏冻");
    static const QStringList kNotes = {QStringLiteral("（生）"), QStringLiteral("（熟）"),
                                       QStringLiteral("（干）"), QStringLiteral("（代表值）")};
    std::mt19937 random(seed);
    QSet<QString> seen;
    QStringList names;
    while (names.size() < count) {
        QString name;
        const int length = 2 + int(random() % 7);
        for (int i = 0; i < length; ++i) name += kChars.at(int(random() % kChars.size()));
        if (random() % 3 == 0)
            name += kNotes.at(int(random() % kNotes.size()));
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

QList<foods::Food> makeFoods(const QStringList& names, const QString& code) {
    QList<foods::Food> list;
    for (qsizetype i = 0; i < names.size(); ++i) {
        foods::Food f;
        f.code = code.isEmpty() ? QStringLiteral("01-1-%1").arg(i % 1000, 3, 10, QLatin1Char('0'))
                                : code;
        f.name = names.at(i);
        f.edibleShare = QStringLiteral("100");
        for (int k = 0; k < foods::Food::kNutrientCount; ++k)
            f.nutrients[size_t(k)] = (k % 7 == 3) ? 3e-10 : 0.5 * double(i % 97 + k);
        for (int k = 0; k < foods::Food::kExtraCount; ++k) f.extras[size_t(k)] = double(k);
        f.category1 = QStringLiteral("谷类及制品");
        f.category2 = QStringLiteral("小麦");
        f.group = QStringLiteral("谷类");
        f.nature = QStringLiteral("甘，平");
        list << f;
    }
    return list;
}

void writeTable(const QString& path, const store::Layout& layout, const QList<foods::Food>& foods) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    store::Table t;
    if (!t.create(path, layout))
        die("create table");
    const foods::FoodColumns columns(layout);
    store::Transaction tx(t);
    for (const foods::Food& f : foods) {
        if (!t.appendByPosition(columns.values(f)))
            die("append");
    }
    if (!tx.commit())
        die("commit");
}

void pack(const QString& root, const QStringList& members, const QString& target) {
    QList<archive::Source> sources;
    for (const QString& m : members)
        sources.append(
            {root + QLatin1Char('/') + QString(m).replace(QLatin1Char('\\'), QLatin1Char('/')), m});
    base::NonInteractivePrompter prompter;
    if (!archive::pack(sources, target, archive::PackOptions(), prompter))
        die("pack");
}

// The files of one run: the standard archive (bytes), a user food file, and the rows of both
// as the plain insert stores them.
struct Data {
    QTemporaryDir dir;
    QByteArray standard;
    QString userFile;
    QList<foods::Food> all;

    Data() {
        const QStringList names = foodNames(kStandardFoods + kUserFoods, 7);
        const QList<foods::Food> standardFoods = makeFoods(names.mid(0, kStandardFoods), QString());
        const QList<foods::Food> userFoods =
            makeFoods(names.mid(kStandardFoods), foods::Food::kUserCode);
        all = standardFoods + userFoods;

        const QString staging = dir.filePath(QStringLiteral("staging"));
        writeTable(staging + QStringLiteral("/Temp_/SWCF.dat"), store::layouts::foodTable(),
                   standardFoods);
        pack(staging, {QStringLiteral("Temp_\\SWCF.dat")}, dir.filePath(QStringLiteral("std.arc")));
        QFile file(dir.filePath(QStringLiteral("std.arc")));
        if (!file.open(QIODevice::ReadOnly))
            die("read archive");
        standard = file.readAll();

        writeTable(staging + QStringLiteral("/Temp_/TempFoodb.dat"), store::layouts::foodRecord(),
                   userFoods);
        userFile = dir.filePath(QStringLiteral("user.Cfk"));
        pack(staging, {QStringLiteral("Temp_\\TempFoodb.dat")}, userFile);
        QDir().mkpath(dir.filePath(QStringLiteral("program")));
    }
};

Data& data() {
    static Data d;
    return d;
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

// One working table for the searches.
foods::FoodTable& loadedTable() {
    static const base::ProgramFolder program(data().dir.filePath(QStringLiteral("search")));
    static foods::FoodTable table(program);
    if (!table.isOpen()) {
        base::NonInteractivePrompter prompter;
        if (!foods::loadFoodTable(table, data().standard, data().userFile, prompter))
            die("load");
    }
    return table;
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
