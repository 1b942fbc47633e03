// The evaluation of a week: 2000 detail rows of a summary of 7 days.
//
// BM_EvaluateWeek times evaluate() on rows already in memory (totals, the intake and share pages
// and the food check against a name set), and in the same iteration the plainest possible sum of
// the same 2000 x 28 values, so machine load hits both alike. Counters: eval_us, plain_us and
// ratio = evaluation / plain sum.
//
// BM_ReadAndEvaluateWeek adds what the program does before: reading the rows from a real detail
// table file and turning them into evaluation rows. Its baseline is reading the table alone.
// Counters: total_us, read_us and ratio.
//
// Run with --benchmark_repetitions=N to get the median of N runs.

#include "nutrition/DetailRow.h"
#include "nutrition/Evaluation.h"
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int kRows = 2000;
constexpr int kDays = 7;
constexpr int kFoods = 400;

void die(const char* what) {
    std::fprintf(stderr, "evaluation_bench: %s\n", what);
    std::exit(1);
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QString foodName(int i) {
    return QStringLiteral("食物%1").arg(i);
}

// A week of rows: foods from a pool, spread over the four meals and a few pagoda groups, with
// nutrient values of a plausible size.
QList<nutrition::DetailRow> weekRows() {
    static const QStringList kGroups = {QStringLiteral("谷类"), QStringLiteral("蔬菜类"),
                                        QStringLiteral("畜禽肉类"), QStringLiteral("奶类")};
    std::mt19937 random(11);
    QList<nutrition::DetailRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        nutrition::DetailRow r;
        r.name = foodName(int(random() % kFoods));
        r.amount = 10 + double(random() % 300);
        for (double& v : r.values) v = double(random() % 5000) / 10;
        r.group = kGroups.at(qsizetype(random() % kGroups.size()));
        r.meal = nutrition::mealNames().at(size_t(i % nutrition::kMeals));
        r.link = r.meal + QStringLiteral("菜肴%1").arg(i % 50);
        rows << r;
    }
    return rows;
}

nutrition::ReferenceValues reference() {
    return {2140, 80.3, 59.5, 326.2, 25, 0,   800, 10,   14,   80,  1.4,  1.4, 1.4,
            2.4,  100,  5,    400,   15, 800, 720, 2000, 1500, 330, 2300, 12,  120,
            12.5, 60,   0.8,  1.5,   30, 4.5, 100, 310,  0.8,  500, 55};
}

nutrition::ReferenceRecord upperLevels() {
    nutrition::ReferenceRecord r;
    for (const char* field : {"维生素A(UL)", "维生素D(UL)", "维生素E(UL)", "钙(UL)", "铁(UL)"})
        r.set(QString::fromUtf8(field), 100.0);
    return r;
}

// Every food but a few is still in the food table.
const QSet<QString>& foodTable() {
    static const QSet<QString> kFoodsKnown = [] {
        QSet<QString> s;
        for (int i = 0; i < kFoods; i += (i % 97 == 0 ? 2 : 1)) s.insert(foodName(i));
        return s;
    }();
    return kFoodsKnown;
}

nutrition::EvaluationInput weekInput(const QList<nutrition::DetailRow>& rows,
                                     const nutrition::ReferenceRecord& upper) {
    nutrition::EvaluationInput in;
    in.rows = rows;
    in.scope.kind = store::WorkspaceKind::Summary;
    in.scope.dayCount = kDays;
    in.workspaceCaption = QStringLiteral("汇总");
    in.reference = reference();
    in.upperLevels = &upper;
    in.foodExists = [](const QString& name) { return foodTable().contains(name); };
    return in;
}

// The baseline: the same values summed with nothing around them.
double plainSum(const QList<nutrition::DetailRow>& rows) {
    nutrition::RowValues sums{};
    for (const nutrition::DetailRow& r : rows) {
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += r.values[i] / kDays;
    }
    double all = 0;
    for (double s : sums) all += s;
    return all;
}

void BM_EvaluateWeek(benchmark::State& state) {
    const QList<nutrition::DetailRow> rows = weekRows();
    const nutrition::ReferenceRecord upper = upperLevels();
    const nutrition::EvaluationInput in = weekInput(rows, upper);
    double evaluation = 0;
    double plain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const nutrition::Evaluation e = nutrition::evaluate(in);
        const double ours = seconds(start);
        benchmark::DoNotOptimize(e);
        if (e.totals.summedRows != kRows || e.messages.isEmpty())
            die("the evaluation did not see the week");

        start = Clock::now();
        double sum = plainSum(rows);
        benchmark::DoNotOptimize(sum);
        plain += seconds(start);
        evaluation += ours;
        state.SetIterationTime(ours);
    }
    const double n = double(state.iterations());
    state.counters["eval_us"] = 1e6 * evaluation / n;
    state.counters["plain_us"] = 1e6 * plain / n;
    state.counters["ratio"] = evaluation / plain;
}

// The week as a detail table file.
struct WeekTable {
    QTemporaryDir dir;
    QString path;

    WeekTable() {
        path = dir.filePath(QStringLiteral("Nuca7_s.dat"));
        store::Table t;
        if (!t.create(path, store::layouts::detail()))
            die("create table");
        store::Transaction tx(t);
        for (const nutrition::DetailRow& r : weekRows()) {
            store::Values values = {{QStringLiteral("Name"), r.name},
                                    {QStringLiteral("用量"), *r.amount},
                                    {QStringLiteral("类别"), r.group},
                                    {QStringLiteral("餐别"), r.meal},
                                    {QStringLiteral("关联"), r.link}};
            for (const nutrition::RecordColumn& c : nutrition::recordColumns())
                values.append({QString::fromLatin1(c.field), r.value(c.k)});
            if (!t.append(values))
                die("append");
        }
        if (!tx.commit())
            die("commit");
    }
};

void BM_ReadAndEvaluateWeek(benchmark::State& state) {
    static WeekTable week;
    store::Table table;
    if (!table.open(week.path, store::OpenMode::ReadOnly))
        die("open table");
    const nutrition::ReferenceRecord upper = upperLevels();
    double total = 0;
    double read = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const auto stored = table.rows();
        if (!stored)
            die("read rows");
        const QList<nutrition::DetailRow> rows = nutrition::detailRowsFromStore(*stored);
        const nutrition::Evaluation e = nutrition::evaluate(weekInput(rows, upper));
        const double ours = seconds(start);
        benchmark::DoNotOptimize(e);
        if (e.totals.summedRows != kRows)
            die("the evaluation did not see the week");

        start = Clock::now();
        const auto again = table.rows();
        benchmark::DoNotOptimize(again);
        read += seconds(start);
        total += ours;
        state.SetIterationTime(ours);
    }
    const double n = double(state.iterations());
    state.counters["total_us"] = 1e6 * total / n;
    state.counters["read_us"] = 1e6 * read / n;
    state.counters["ratio"] = total / read;
}

}  // namespace

BENCHMARK(BM_EvaluateWeek)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_ReadAndEvaluateWeek)->Unit(benchmark::kMillisecond)->UseManualTime();
