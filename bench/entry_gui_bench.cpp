// What one typed amount costs on screen: store the amount (recomputing its row), evaluate the
// workspace, and fill the result page on screen, on a day of 286 food rows (a week of 2,000 rows
// spread over seven days). The optional paint step grabs the result area as a frame would draw
// it. Goal: well under one frame (16 ms).

#include "base/Prompter.h"
#include "foods/StandardData.h"
#include "nutrition/ui/ResultBook.h"
#include "record/DietRecord.h"
#include "record/Meals.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "store/Transaction.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kDayRows = 286;

void die(const char* what) {
    std::fprintf(stderr, "entry_gui_bench: %s\n", what);
    std::exit(1);
}

// A started session whose workspace 0 holds a computed day of real foods.
struct Day {
    QTemporaryDir dir;
    base::NonInteractivePrompter prompter;
    std::unique_ptr<record::Session> session;
    qint64 row = 0;

    Day() {
        QFile options(dir.filePath(QStringLiteral("Options.ini")));
        if (!options.open(QIODevice::WriteOnly) ||
            options.write("[Option]\r\nWindowsOnOff=0\r\n") < 0)
            die("cannot write Options.ini");
        options.close();
        session = std::make_unique<record::Session>(base::ProgramFolder(dir.path()));
        if (!session->start(foods::standardDataArchive(), prompter))
            die("session did not start");
        record::Workspaces& ws = session->workspaces();
        if (!ws.switchTo(0, prompter).opened)
            die("workspace did not open");
        (void)ws.initialiseSettings();
        const foods::FoodTable& foods = session->foods();
        // The day is written straight into the workspace's files, through handles of its own.
        store::Table master;
        store::Table detail;
        if (!master.open(ws.master().path(), store::OpenMode::Scratch) ||
            !detail.open(ws.detail().path(), store::OpenMode::Scratch)) {
            die("cannot open the workspace tables");
        }
        store::Transaction masterTx(master);
        store::Transaction detailTx(detail);
        for (int i = 0; i < kDayRows; ++i) {
            const QString& meal = record::meals().at(i % 4);
            const QString dish = QStringLiteral("菜肴%1").arg((i / 4) % 6);
            const QString link = record::dishLink(meal, dish);
            if (i < 24 && !master.append({{QStringLiteral("饭菜名称"), dish},
                                          {QStringLiteral("餐别"), meal},
                                          {QStringLiteral("关联"), link}})) {
                die("cannot append a dish");
            }
            const foods::Food& f = foods.at((i * 37) % foods.size());
            auto appended = detail.append({{QStringLiteral("BH"), f.code},
                                           {QStringLiteral("Name"), f.name},
                                           {QStringLiteral("用量"), 50.0 + i % 150},
                                           {QStringLiteral("类别"), f.group},
                                           {QStringLiteral("餐别"), meal},
                                           {QStringLiteral("关联"), link}});
            if (!appended)
                die("cannot append a food row");
            if (i == kDayRows / 2)
                row = *appended;
        }
        if (!masterTx.commit() || !detailTx.commit())
            die("cannot commit");
        (void)session->record().recomputeAll();
        ws.selectMeal(record::kWholeDay);
    }
};

Day& day() {
    static Day d;
    return d;
}

void typedAmount(benchmark::State& state, bool paint) {
    Day& d = day();
    nutrition::ResultBook book(d.prompter);
    book.resize(1150, 290);
    book.show();
    int n = 0;
    for (auto _ : state) {
        const QString amount = QString::number(100 + (n++ % 50));
        const record::AmountResult r = d.session->record().setAmount(d.row, amount, d.prompter);
        if (!r.edit.ok)
            die("amount refused");
        const record::WorkspaceEvaluation e = record::evaluateWorkspace(*d.session);
        book.showEvaluation(e.evaluation, e.kind, e.caption);
        if (paint)
            benchmark::DoNotOptimize(book.grab());
    }
}

void BM_TypedAmount(benchmark::State& state) {
    typedAmount(state, false);
}
void BM_TypedAmountAndPaint(benchmark::State& state) {
    typedAmount(state, true);
}

BENCHMARK(BM_TypedAmount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedAmountAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
