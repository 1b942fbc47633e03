// The exchange with other programs: days into the meal-planning database and the dish library
// into a spreadsheet, as a canteen runs them once a month.
//
// BM_MealPlanExport: 30 saved one-day documents (40 food rows each in dishes of the four meals,
// each day a little different) exported into an empty meal-planning database through
// MealPlanExport::exportDocument, as "批量导入" does on its private session: every document read
// as a day, its totals evaluated, its dishes, ingredients and day record written. Baseline in the
// same iteration: the same 30 documents only opened (Documents::load), the least an export must
// do. Counters: ms (per document), plain_ms (open only), ratio.
// BM_PrivateSession: the private copy of the program folder the window starts for each run
// (copy, start with the standard food table); baseline: a session started on the folder itself.
// BM_DishSheetExport: the whole generated library of 2,000 dishes laid out as a sheet
// (exchange::dishSheet) and written as an .xlsx (exchange::writeXlsx); baseline: the same
// cells written with libxlsxwriter directly, without looks or merges. Counters: ms, plain_ms,
// ratio.

#include "GeneratedDishes.h"
#include "RecordRows.h"

#include "base/Prompter.h"
#include "dishes/Categories.h"
#include "dishes/DishLibrary.h"
#include "exchange/DishSheet.h"
#include "exchange/MealPlanExport.h"
#include "exchange/MealPlanTables.h"
#include "exchange/XlsxWriter.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "record/Documents.h"
#include "record/PrivateSession.h"
#include "record/Session.h"
#include "settings/Options.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using bench::Clock;
using bench::die;
using bench::seconds;

constexpr int kDocuments = 30;
constexpr int kRowsPerDay = 40;

// A program folder whose session has written the documents into Docs/.
class Documents {
  public:
    Documents() {
        if (!dir_.isValid())
            die("no temporary folder");
        QFile options(dir_.filePath(QStringLiteral("Options.ini")));
        if (!options.open(QIODevice::WriteOnly) ||
            options.write("[Option]\r\nWindowsOnOff=0\r\nSaveDefault=0\r\n") < 0)
            die("cannot write Options.ini");
        options.close();
        session_ = std::make_unique<record::Session>(folder());
        if (!session_->start(foods::standardDataArchive(), quiet_))
            die("session did not start");
        if (const char* failed = bench::fillWorkspaces(*session_, quiet_, {kRowsPerDay}, 3))
            die(failed);
        QDir().mkpath(source());
        record::Documents documents(*session_);
        const QList<record::DetailRow> rows = session_->workspaces().allFoodRows();
        if (rows.isEmpty())
            die("no rows");
        for (int i = 0; i < kDocuments; ++i) {
            // Each day a different amount of its first food, so no day repeats another's totals.
            if (!session_->record()
                     .setAmount(rows.first().rowid, QString::number(60 + 7 * i), quiet_)
                     .edit.ok)
                die("amount");
            const QString path = QDir(source()).filePath(QStringLiteral("第%1天.Uca").arg(i + 1));
            if (!documents.writeDay(path, QStringLiteral("当日"), 0, quiet_).done)
                die("document not written");
            paths_ << path;
        }
    }

    base::ProgramFolder folder() const { return base::ProgramFolder(dir_.path()); }
    QString source() const { return dir_.filePath(QStringLiteral("Docs")); }
    QString target() const { return dir_.filePath(QStringLiteral("Plan")); }
    const QStringList& paths() const { return paths_; }
    record::Session& session() { return *session_; }
    base::Prompter& quiet() { return quiet_; }

  private:
    QTemporaryDir dir_;
    base::NonInteractivePrompter quiet_;
    std::unique_ptr<record::Session> session_;
    QStringList paths_;
};

Documents& documents() {
    static Documents d;
    return d;
}

void BM_MealPlanExport(benchmark::State& state) {
    Documents& d = documents();
    if (!exchange::MealPlanTables::holdsDatabase(d.target()) &&
        !exchange::MealPlanTables::create(d.target(), d.session().foods()))
        die("database not created");
    exchange::MealPlanTables tables;
    if (!tables.open(d.target()))
        die("database not opened");
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        if (!tables.clear() || !tables.clearMarks())
            die("not cleared");
        exchange::MealPlanExport run(d.session(), tables);
        auto start = Clock::now();
        int written = 0;
        for (const QString& path : d.paths()) written += run.exportDocument(path) ? 1 : 0;
        const double exported = seconds(start);
        if (written != kDocuments)
            die(run.errorList().join(QLatin1Char('\n')).toUtf8().constData());
        record::Documents opener(d.session());
        start = Clock::now();
        for (const QString& path : d.paths()) {
            if (!opener.load(path, record::LoadMode::CommandLine, d.quiet(), 0).done)
                die("not opened");
        }
        const double opened = seconds(start);
        ours += exported;
        plain += opened;
        state.SetIterationTime(exported);
    }
    tables.close();
    const double n = double(state.iterations()) * kDocuments;
    state.counters["ms"] = 1000 * ours / n;
    state.counters["plain_ms"] = 1000 * plain / n;
    state.counters["ratio"] = ours / plain;
}

void BM_PrivateSession(benchmark::State& state) {
    Documents& d = documents();
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            record::PrivateSession work(d.folder(), QStringLiteral("nuca-bench"));
            if (!work.prepare() || !work.start(foods::standardDataArchive(), d.quiet()))
                die("private session did not start");
        }
        const double copied = seconds(start);
        // The baseline: a second session on a folder of its own, without copying.
        QTemporaryDir other;
        QFile::copy(d.folder().path(QStringLiteral("Options.ini")),
                    other.filePath(QStringLiteral("Options.ini")));
        start = Clock::now();
        {
            record::Session s{base::ProgramFolder(other.path())};
            if (!s.start(foods::standardDataArchive(), d.quiet()))
                die("session did not start");
            s.shutDown();
        }
        const double direct = seconds(start);
        ours += copied;
        plain += direct;
        state.SetIterationTime(copied);
    }
    const double n = double(state.iterations());
    state.counters["ms"] = 1000 * ours / n;
    state.counters["plain_ms"] = 1000 * plain / n;
    state.counters["ratio"] = ours / plain;
}

// Every cell of the sheet written with libxlsxwriter as it comes: the least an .xlsx of the
// same content costs.
void plainWorkbook(const exchange::Sheet& sheet, const QString& path) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        die("plain workbook");
    lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
        const auto [row, column] = it.key();
        if (it->isNumber())
            worksheet_write_number(ws, row, static_cast<lxw_col_t>(column), *it->number, nullptr);
        else
            worksheet_write_string(ws, row, static_cast<lxw_col_t>(column),
                                   it->text.toUtf8().constData(), nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        die("plain workbook not written");
}

void BM_DishSheetExport(benchmark::State& state) {
    static foods::FoodTable foods(bench::library().folder);
    static settings::Options options(bench::library().folder);
    static dishes::DishLibrary lib(bench::library().folder, foods, options);
    base::NonInteractivePrompter quiet;
    if (!lib.isOpen() && !lib.open(quiet))
        die("library not opened");
    const std::optional<dishes::LibraryRows> rows = lib.rows();
    if (!rows)
        die("library not read");
    QTemporaryDir out;
    const QString ours = out.filePath(QStringLiteral("菜肴.xlsx"));
    const QString plain = out.filePath(QStringLiteral("plain.xlsx"));
    double oursTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const exchange::Sheet sheet = exchange::dishSheet(*rows, dishes::Categories::kAll, false);
        if (!exchange::writeXlsx({sheet}, ours))
            die("workbook not written");
        const double written = seconds(start);
        start = Clock::now();
        plainWorkbook(sheet, plain);
        const double direct = seconds(start);
        oursTime += written;
        plainTime += direct;
        state.SetIterationTime(written);
        state.counters["cells"] = double(sheet.cells.size());
    }
    const double n = double(state.iterations());
    state.counters["ms"] = 1000 * oursTime / n;
    state.counters["plain_ms"] = 1000 * plainTime / n;
    state.counters["ratio"] = oursTime / plainTime;
}

}  // namespace

BENCHMARK(BM_MealPlanExport)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PrivateSession)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DishSheetExport)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
