// Saving and opening diet-record documents over the real standard food table.
//
// BM_WeekSaveOpen saves a week of 500 food rows (seven days of dishes in the four meals) as a
// week document through Documents::saveWeek and opens it again through Documents::load, which
// reads every table read-only, converts and checks its rows and writes them back into the
// workspaces. BM_DaySaveOpen does the same with a one-day document of 500 rows (the save writes
// the document tables and reads the day back; the open reads it once more).
//
// Baseline, in the same iteration: the same tables copied twice with plain SQLite (ATTACH and
// INSERT ... SELECT in one transaction per table), the least a save and an open must move.
// Counters: save_ms, open_ms, ours_ms (both), plain_ms, ratio. Figures are medians of the
// repetitions; the goal is that both feel instant (well under 100 ms).

#include "base/FileNames.h"
#include "base/Prompter.h"
#include "foods/StandardData.h"
#include "record/DietRecord.h"
#include "record/Documents.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "record/Workspaces.h"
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

constexpr int kRows = 500;
constexpr int kDishesPerMeal = 5;

void die(const char* what) {
    std::fprintf(stderr, "documents_bench: %s\n", what);
    std::exit(1);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Answers Yes (the overwrite question of a week) and tells nothing it was not asked.
class YesPrompter : public base::Prompter {
  public:
    void tell(Icon, const QString&, const QString& text) override {
        std::fprintf(stderr, "documents_bench: message: %s\n", text.toUtf8().constData());
    }
    Button ask(Icon, const QString&, const QString&, Buttons, Button) override { return Yes; }
    int choose(Icon, const QString&, const QString&, const QStringList&) override { return 0; }
    std::optional<QString> openFileName(const FileRequest&) override { return file; }
    std::optional<QString> saveFileName(const FileRequest&) override { return file; }
    std::optional<QString> folderName(const FileRequest&) override { return std::nullopt; }
    QString file;
};

// A started session whose day workspaces hold `rowsPerDay[n]` computed food rows of real foods.
class Record {
  public:
    Record(const QList<int>& rowsPerDay, bool weekMode) {
        if (!dir_.isValid())
            die("no temporary folder");
        QFile options(dir_.filePath(QStringLiteral("Options.ini")));
        const QByteArray text = QByteArray("[Option]\r\nWindowsOnOff=0\r\nSaveDefault=") +
                                (weekMode ? "1" : "0") + "\r\n";
        if (!options.open(QIODevice::WriteOnly) || options.write(text) < 0)
            die("cannot write Options.ini");
        options.close();
        session_ = std::make_unique<record::Session>(base::ProgramFolder(dir_.path()));
        if (!session_->start(foods::standardDataArchive(), prompter_))
            die("session did not start");
        if (const char* failed =
                bench::fillWorkspaces(*session_, prompter_, rowsPerDay, kDishesPerMeal))
            die(failed);
        documents_ = std::make_unique<record::Documents>(*session_);
    }

    record::Session& session() { return *session_; }
    record::Documents& documents() { return *documents_; }
    YesPrompter& prompter() { return prompter_; }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

  private:
    QTemporaryDir dir_;
    YesPrompter prompter_;
    std::unique_ptr<record::Session> session_;
    std::unique_ptr<record::Documents> documents_;
};

QList<int> weekRows() {
    QList<int> rows;
    for (int day = 0; day < record::Workspaces::kDayCount; ++day)
        rows << kRows / 7 + (day < kRows % 7 ? 1 : 0);
    return rows;
}

// Copies the one table of `source` into a new file `target` with plain SQLite.
void plainCopy(const QString& source, const QString& target) {
    QFile::remove(target);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(target).constData(), &db) != SQLITE_OK)
        die("cannot open the copy");
    const QByteArray attach = "ATTACH '" + QFile::encodeName(source) + "' AS s";
    char* error = nullptr;
    if (sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;", nullptr, nullptr,
                     &error) != SQLITE_OK ||
        sqlite3_exec(db, attach.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        die(error ? error : "attach");
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, sql FROM s.sqlite_master WHERE type = 'table'", -1, &stmt,
                       nullptr);
    QByteArray table;
    QByteArray create;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        table = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        create = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    }
    sqlite3_finalize(stmt);
    const QByteArray copy = "BEGIN; " + create + "; INSERT INTO main.\"" + table +
                            "\" SELECT * FROM s.\"" + table + "\"; COMMIT;";
    if (sqlite3_exec(db, copy.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        die(error ? error : "copy");
    sqlite3_close(db);
}

// The baseline: every table file of the days copied out and back in.
void plainSaveOpen(Record& r, int days) {
    const base::names::Mode mode = r.session().mode();
    for (int n = 0; n < days; ++n) {
        for (const QString& file :
             {base::names::workspaceDetail(mode, n), base::names::workspaceMaster(mode, n)}) {
            const QString out = r.path(QStringLiteral("Temp_/plain-out.dat"));
            const QString back = r.path(QStringLiteral("Temp_/plain-back.dat"));
            plainCopy(r.path(file), out);
            plainCopy(out, back);
        }
    }
}

// One save and one open of `file`, timed apart; `save` writes the document.
template <typename Save>
void saveAndOpen(benchmark::State& state, Record& r, int days, const Save& save) {
    double saving = 0;
    double opening = 0;
    double base = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!save())
            die("not saved");
        const auto t1 = Clock::now();
        if (!r.documents().load(r.prompter().file, record::LoadMode::Open, r.prompter()).done)
            die("not opened");
        const auto t2 = Clock::now();
        plainSaveOpen(r, days);
        const auto t3 = Clock::now();
        saving += seconds(t1 - t0);
        opening += seconds(t2 - t1);
        base += seconds(t3 - t2);
        state.SetIterationTime(seconds(t2 - t0));
    }
    const double n = double(state.iterations());
    state.counters["rows"] = kRows;
    state.counters["save_ms"] = 1000 * saving / n;
    state.counters["open_ms"] = 1000 * opening / n;
    state.counters["ours_ms"] = 1000 * (saving + opening) / n;
    state.counters["plain_ms"] = 1000 * base / n;
    state.counters["ratio"] = (saving + opening) / base;
}

void BM_WeekSaveOpen(benchmark::State& state) {
    static Record r(weekRows(), true);
    r.prompter().file = r.path(QStringLiteral("一周.Uca"));
    saveAndOpen(state, r, record::Workspaces::kDayCount,
                [] { return r.documents().saveWeek(r.prompter()).done; });
}

void BM_DaySaveOpen(benchmark::State& state) {
    static Record r({kRows}, false);
    r.prompter().file = r.path(QStringLiteral("周日.Uca"));
    saveAndOpen(state, r, 1, [] {
        return r.documents()
            .writeDay(r.prompter().file, QStringLiteral("当日"), 0, r.prompter())
            .done;
    });
}

}  // namespace

BENCHMARK(BM_WeekSaveOpen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DaySaveOpen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
