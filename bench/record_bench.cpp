// Record entry on a week of 2000 food rows over the real standard food table.
//
// BM_RecomputeAll recomputes every row of one workspace (286 rows: one day of the week; 2000
// rows: the whole week in one day) through DietRecord::recomputeAll, and in the same iteration
// writes the values it wrote into a copy of the table with plain SQLite (one transaction, one
// prepared statement), so machine load hits both alike. The copy held the values before, as the
// workspace did. Counters: ours_ms, plain_ms, ratio.
//
// BM_TypedName runs the typed-name search of the food grid (initials, then substring) over the
// whole food table, with the search list written as the program does.
//
// BM_SwitchWorkspace and BM_SelectMeal switch the tab or the meal and read the rows both grids
// show; their baseline reads the same day's tables with plain SQLite (plain_ms, ratio).
//
// Figures are medians of the repetitions; the goal is well under 16 ms each (one frame).

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "foods/FoodSearch.h"
#include "foods/StandardData.h"
#include "record/DietRecord.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "record/Workspaces.h"
#include "settings/WorkspaceSettingsFile.h"
#include "store/Layouts.h"
#include "store/Transaction.h"

#include <QFile>
#include <QTemporaryDir>

#include "RecordRows.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWeekRows = 2000;
constexpr int kDishesPerMeal = 6;

void die(const char* what) {
    std::fprintf(stderr, "record_bench: %s\n", what);
    std::exit(1);
}

void tellToStderr(base::Prompter::Icon, const QString&, const QString& text) {
    std::fprintf(stderr, "record_bench: message: %s\n", text.toUtf8().constData());
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A started session whose workspaces hold `rowsPerDay[n]` food rows of real foods, in dishes of
// the four meals, computed once.
class Record {
  public:
    explicit Record(const QList<int>& rowsPerDay) {
        if (!dir_.isValid())
            die("no temporary folder");
        QFile options(dir_.filePath(QStringLiteral("Options.ini")));
        if (!options.open(QIODevice::WriteOnly) ||
            options.write("[Option]\r\nWindowsOnOff=0\r\n") < 0) {
            die("cannot write Options.ini");
        }
        options.close();
        session_ = std::make_unique<record::Session>(base::ProgramFolder(dir_.path()));
        if (!session_->start(foods::standardDataArchive(), prompter_))
            die("session did not start");
        if (const char* failed =
                bench::fillWorkspaces(*session_, prompter_, rowsPerDay, kDishesPerMeal))
            die(failed);
    }

    record::Session& session() { return *session_; }
    base::Prompter& prompter() { return prompter_; }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

  private:
    QTemporaryDir dir_;
    base::NonInteractivePrompter prompter_{tellToStderr};
    std::unique_ptr<record::Session> session_;
};

QList<int> weekRows() {
    QList<int> rows;
    for (int day = 0; day < record::Workspaces::kDayCount; ++day)
        rows << kWeekRows / 7 + (day < kWeekRows % 7 ? 1 : 0);
    return rows;
}

Record& week() {
    static Record r(weekRows());
    return r;
}

Record& wholeWeekInOneDay() {
    static Record r({kWeekRows});
    return r;
}

// The plain SQLite baseline of recompute-all: the values the program wrote, written again into
// a copy of the table by rowid.
class PlainUpdate {
  public:
    explicit PlainUpdate(const QString& tablePath, const QString& copyPath) {
        QFile::remove(copyPath);
        if (!QFile::copy(tablePath, copyPath))
            die("cannot copy the table");
        if (sqlite3_open(copyPath.toUtf8().constData(), &db_) != SQLITE_OK)
            die("cannot open the copy");
        sqlite3_exec(db_, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;", nullptr, nullptr,
                     nullptr);
        QString sql = QStringLiteral("UPDATE \"%1\" SET ").arg(store::layouts::detail().name());
        for (int k = 1; k <= 28; ++k)
            sql += QStringLiteral("%1\"Y%2\"=?")
                       .arg(k > 1 ? QStringLiteral(",") : QString())
                       .arg(k, 2, 10, QLatin1Char('0'));
        sql += QStringLiteral(" WHERE rowid=?");
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &update_, nullptr) != SQLITE_OK)
            die(sqlite3_errmsg(db_));
    }
    ~PlainUpdate() {
        sqlite3_finalize(update_);
        sqlite3_close(db_);
    }

    void run(const QList<record::DetailRow>& rows) {
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (const record::DetailRow& r : rows) {
            for (int k = 1; k <= 28; ++k) sqlite3_bind_double(update_, k, r.value(k).value_or(0));
            sqlite3_bind_int64(update_, 29, r.rowid);
            if (sqlite3_step(update_) != SQLITE_DONE)
                die("plain update failed");
            sqlite3_reset(update_);
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
};

// Reads every row of a table file with plain SQLite, every column.
int plainRead(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        die("cannot open for reading");
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt,
                       nullptr);
    QByteArray table;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        table = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    const QByteArray sql = "SELECT rowid, * FROM \"" + table + "\" ORDER BY rowid";
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, i));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void BM_RecomputeAll(benchmark::State& state) {
    Record& r = state.range(0) == kWeekRows ? wholeWeekInOneDay() : week();
    record::Workspaces& ws = r.session().workspaces();
    if (!ws.switchTo(0, r.prompter()).opened)
        die("workspace 0 did not open");
    const QList<record::DetailRow> rows = ws.allFoodRows();
    PlainUpdate plain(r.path(base::names::workspaceDetail(ws.mode(), 0)),
                      r.path(QStringLiteral("Temp_/plain.dat")));
    settings::WorkspaceSettingsFile settings = ws.settings();
    // Kept across runs: a repetition's first iteration changes the diners too.
    static int diners = 1;
    double changed = 0;
    double ours = 0;
    double base = 0;
    for (auto _ : state) {
        // Another number of diners each time, so that every row gets new values to write.
        state.PauseTiming();
        diners = diners % 3 + 1;
        if (!settings.setDiners(diners))
            die("cannot change the diners");
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const record::RecomputeAllResult result = r.session().record().recomputeAll();
        const auto t1 = Clock::now();
        // The values just written, written again (untimed to here): the copy held the values
        // before, as the workspace did.
        const QList<record::DetailRow> written = ws.allFoodRows();
        const auto t2 = Clock::now();
        plain.run(written);
        const auto t3 = Clock::now();
        if (result.computed != rows.size())
            die("recompute-all missed rows");
        changed = double(result.change.details.size());
        ours += seconds(t1 - t0);
        base += seconds(t3 - t2);
        state.SetIterationTime(seconds(t1 - t0));
    }
    const double n = double(state.iterations());
    state.counters["rows"] = double(rows.size());
    state.counters["written"] = changed;  // rows whose values changed
    state.counters["ours_ms"] = 1000 * ours / n;
    state.counters["plain_ms"] = 1000 * base / n;
    state.counters["ratio"] = ours / base;
}

void BM_TypedName(benchmark::State& state) {
    static const char* const kTyped[] = {"JD", "NR", "Z?", "牛奶", "馒头"};
    Record& r = week();
    const QString typed = QString::fromUtf8(kTyped[state.range(0)]);
    state.SetLabel(kTyped[state.range(0)]);
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<int> hits = foods::searchByTypedName(r.session().foods(), typed);
        found = hits.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
    state.counters["foods"] = double(r.session().foods().size());
}

// The grids' reading of the current workspace, as the window redraws after a switch.
qsizetype readGrids(const record::Workspaces& ws) {
    return ws.dishRows().size() + ws.foodRows().size() + ws.categoryGroups().size();
}

void BM_SwitchWorkspace(benchmark::State& state) {
    Record& r = week();
    record::Workspaces& ws = r.session().workspaces();
    int day = 0;
    double ours = 0;
    double base = 0;
    for (auto _ : state) {
        day = day % 6 + 1;
        const auto t0 = Clock::now();
        if (!ws.switchTo(day, r.prompter()).opened)
            die("switch failed");
        benchmark::DoNotOptimize(readGrids(ws));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(plainRead(r.path(base::names::workspaceDetail(ws.mode(), day))) +
                                 plainRead(r.path(base::names::workspaceMaster(ws.mode(), day))));
        const auto t2 = Clock::now();
        ours += seconds(t1 - t0);
        base += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = 1000 * ours / n;
    state.counters["plain_ms"] = 1000 * base / n;
    state.counters["ratio"] = ours / base;
}

void BM_SelectMeal(benchmark::State& state) {
    Record& r = week();
    record::Workspaces& ws = r.session().workspaces();
    if (!ws.switchTo(0, r.prompter()).opened)
        die("workspace 0 did not open");
    ws.setWorkingMode(state.range(0) == 0 ? record::WorkingMode::Dish
                                          : record::WorkingMode::IngredientList);
    state.SetLabel(state.range(0) == 0 ? "dish mode" : "ingredient list");
    int meal = 0;
    for (auto _ : state) {
        if (!ws.selectMeal(record::mealSelections().at(meal++ % 5)))
            die("meal not selected");
        benchmark::DoNotOptimize(ws.dishRows().size() + ws.foodRows().size());
    }
    ws.setWorkingMode(record::WorkingMode::Dish);
}

}  // namespace

BENCHMARK(BM_RecomputeAll)
    ->Arg(kWeekRows / 7 + 1)  // day 0 of the week
    ->Arg(kWeekRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TypedName)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SwitchWorkspace)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectMeal)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
