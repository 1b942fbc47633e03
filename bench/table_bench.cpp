// Bulk writes and reads of a detail table: ~2000 rows, as recompute-all, load and save do.
// Compare the append figures: one transaction against one commit per row.
#include "store/Layouts.h"
#include "store/Table.h"
#include "store/Transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Row count of the read and filter benchmarks and of the two 2000-row append cases; the autocommit
// case passes 200 instead.
constexpr int kRows = 2000;

// Builds 34 name/value pairs: BH, Name and 用量, then Y01 to Y28, then 类别, 餐别 and 关联. BH repeats
// every 1000 rows because of i % 1000 padded to three digits, e.g. i = 1007 gives "01-1-007", the
// same as i = 7.
store::Values detailRow(int i) {
    store::Values v = {
        {QStringLiteral("BH"), QStringLiteral("01-1-%1").arg(i % 1000, 3, 10, QLatin1Char('0'))},
        {QStringLiteral("Name"), QStringLiteral("粳米饭%1").arg(i)},
        {QStringLiteral("用量"), 100.0 + i}};
    // The field number is padded to two digits and the value is k * 1.5, so k = 3 gives ("Y03",
    // 4.5).
    for (int k = 1; k <= 28; ++k)
        v << qMakePair(QStringLiteral("Y%1").arg(k, 2, 10, QLatin1Char('0')), k * 1.5);
    v << qMakePair(QStringLiteral("类别"), QVariant(QStringLiteral("谷类")))
      << qMakePair(QStringLiteral("餐别"), QVariant(QStringLiteral("早餐")))
      << qMakePair(QStringLiteral("关联"), QVariant(QStringLiteral("早餐米饭")));
    return v;
}

// All rows are built before the timed loop, so only create, append and commit are measured. One
// QTemporaryDir serves every iteration, and each iteration creates t.dat at the same path.
void appendRows(benchmark::State& state, store::OpenMode mode, bool oneTransaction) {
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    QList<store::Values> values;
    for (int i = 0; i < rows; ++i) values << detailRow(i);
    for (auto _ : state) {
        store::Table t;
        if (!t.create(dir.filePath(QStringLiteral("t.dat")), store::layouts::detail(), mode)) {
            state.SkipWithError("create failed");
            return;
        }
        // With oneTransaction the transaction is open before the first append and committed after
        // the last. Otherwise no transaction is opened here, and each append stands alone.
        std::optional<store::Transaction> tx;
        if (oneTransaction)
            tx.emplace(t);
        for (int i = 0; i < rows; ++i) {
            if (!t.append(values.at(i))) {
                state.SkipWithError("append failed");
                return;
            }
        }
        // A failed commit marks the run as skipped but does not leave the loop.
        if (tx && !tx->commit())
            state.SkipWithError("commit failed");
    }
    // Items are iterations times rows, so items per second can be compared between the 200-row and
    // the 2000-row runs.
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_AppendOneTransaction(benchmark::State& state) {
    appendRows(state, store::OpenMode::Normal, true);
}
void BM_AppendAutocommit(benchmark::State& state) {
    appendRows(state, store::OpenMode::Normal, false);
}
void BM_AppendScratchOneTransaction(benchmark::State& state) {
    appendRows(state, store::OpenMode::Scratch, true);
}
void BM_AppendScratchAutocommit(benchmark::State& state) {
    appendRows(state, store::OpenMode::Scratch, false);
}

// The table is filled once, before timing, in a single transaction, and the append results are
// ignored. Each iteration reads every row, and DoNotOptimize keeps the result from being
// discarded.
void BM_ReadAll(benchmark::State& state) {
    QTemporaryDir dir;
    store::Table t;
    if (!t.create(dir.filePath(QStringLiteral("t.dat")), store::layouts::detail())) {
        state.SkipWithError("create failed");
        return;
    }
    {
        // The braces end the transaction before the timed loop starts.
        store::Transaction tx(t);
        for (int i = 0; i < kRows; ++i) (void)t.append(detailRow(i));
        (void)tx.commit();
    }
    for (auto _ : state) {
        auto rows = t.rows();
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Each row gets a second 关联 pair holding one of 50 values, chosen by i % 50; i = 57, for example,
// gives 早餐菜7.
void BM_FilterOneDish(benchmark::State& state) {
    QTemporaryDir dir;
    store::Table t;
    if (!t.create(dir.filePath(QStringLiteral("t.dat")), store::layouts::detail())) {
        state.SkipWithError("create failed");
        return;
    }
    {
        store::Transaction tx(t);
        for (int i = 0; i < kRows; ++i) {
            store::Values v = detailRow(i);
            v << qMakePair(QStringLiteral("关联"),
                           QVariant(QStringLiteral("早餐菜%1").arg(i % 50)));
            (void)t.append(v);
        }
        (void)tx.commit();
    }
    const store::Filter dish = {{QStringLiteral("关联"), QStringLiteral("早餐菜7")}};
    for (auto _ : state) {
        auto rows = t.rows(dish);
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

// Real time: autocommit waits for the disk, not for the processor.
BENCHMARK(BM_AppendOneTransaction)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();
// Autocommit syncs every row; fewer rows keep the run short, items/s compare the two.
BENCHMARK(BM_AppendAutocommit)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
// Scratch mode uses the same 2000 rows, so the four append figures compare both open modes with
// and without a transaction.
BENCHMARK(BM_AppendScratchOneTransaction)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AppendScratchAutocommit)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();
// No UseRealTime here, so reads are timed on processor time.
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterOneDish)->Unit(benchmark::kMicrosecond);
