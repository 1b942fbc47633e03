// What one typed amount costs on screen, on a week of 2,000 food rows of real foods (286 a day)
// in a copy of the staged program folder (the shipped reference data, Options.ini and profile).
//
// BM_TypedAmount stores the amount of a row of day 0 (recomputing it), evaluates the workspace
// and fills the result page on screen. BM_TypedAmountAndPaint adds painting the whole result
// area (a grab): the most a frame after an amount can have to draw. BM_TypedAmountInWindow does
// what a typist does in the main window: the amount typed into the food grid's editor and
// Enter, then the window's next frame (every region the entry made dirty, painted and flushed).
//
// Goal: well under one frame (16.7 ms at 60 Hz); quote medians of repetitions.

#include "app/MainWindow.h"
#include "base/Prompter.h"
#include "base/ui/ProgramFont.h"
#include "foods/StandardData.h"
#include "nutrition/ui/IntakePageView.h"
#include "nutrition/ui/ResultBook.h"
#include "platform/IniFileRegistry.h"
#include "platform/Screen.h"
#include "record/DietRecord.h"
#include "record/Session.h"
#include "record/WorkspaceEvaluation.h"
#include "record/Workspaces.h"
#include "record/ui/FoodRowsModel.h"
#include "record/ui/RecordEntry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "RecordRows.h"
#include "StagedProgram.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// 2,000 rows over the seven days of the week.
const QList<int> kWeek = {286, 286, 286, 286, 286, 285, 285};
constexpr int kDishesPerMeal = 6;

void die(const char* what) {
    std::fprintf(stderr, "entry_gui_bench: %s\n", what);
    std::exit(1);
}

// Any message box would stop a typist: the benchmark ends instead.
void noMessage(base::Prompter::Icon, const QString&, const QString& text) {
    std::fprintf(stderr, "entry_gui_bench: unexpected message: %s\n", text.toUtf8().constData());
    std::exit(1);
}

// Every day of the week with its settings and its food rows, computed; day 0 is shown.
void fillWeek(record::Session& session, base::Prompter& prompter) {
    record::Workspaces& ws = session.workspaces();
    for (int day = 0; day < kWeek.size(); ++day) {
        if (!ws.switchTo(day, prompter).opened)
            die("workspace did not open");
        (void)ws.initialiseSettings();
    }
    if (const char* failed = bench::fillWorkspaces(session, prompter, kWeek, kDishesPerMeal))
        die(failed);
}

// The food row whose amount is typed: one in the middle of day 0, which the food grid shows
// whole (ingredient-list mode, 全日).
qint64 typedRow(record::Session& session) {
    const QList<record::DetailRow> rows = session.workspaces().foodRows();
    if (rows.size() != kWeek.at(0))
        die("day 0 does not show its rows");
    return rows.at(rows.size() / 2).rowid;
}

// A started session on the week, without a window.
struct Week {
    QTemporaryDir dir;
    base::NonInteractivePrompter prompter{noMessage};
    std::unique_ptr<record::Session> session;
    qint64 row = 0;

    Week() {
        if (!dir.isValid() || !bench::copyStagedProgram(dir.path()))
            die("cannot copy the staged program folder");
        session = std::make_unique<record::Session>(base::ProgramFolder(dir.path()));
        if (!session->start(foods::standardDataArchive(), prompter))
            die("session did not start");
        fillWeek(*session, prompter);
        session->workspaces().setWorkingMode(record::WorkingMode::IngredientList);
        session->workspaces().selectMeal(record::kWholeDay);
        row = typedRow(*session);
    }
};

// Not inlined, so that a profiler can single out the timed steps.
[[gnu::noinline]] void storeEvaluateShow(Week& week, nutrition::ResultBook& book,
                                         const QString& amount) {
    const record::AmountResult r =
        week.session->record().setAmount(week.row, amount, week.prompter);
    if (!r.edit.ok)
        die("amount refused");
    const record::WorkspaceEvaluation e = record::evaluateWorkspace(*week.session);
    book.showEvaluation(e.evaluation, e.kind, e.caption);
}

[[gnu::noinline]] void paintResults(nutrition::ResultBook& book) {
    benchmark::DoNotOptimize(book.grab());
}

void typedAmount(benchmark::State& state, bool paint) {
    Week week;
    nutrition::ResultBook book(week.prompter);
    book.resize(1150, 290);
    book.show();
    int n = 0;
    for (auto _ : state) {
        storeEvaluateShow(week, book, QString::number(100 + (n++ % 50)));
        if (paint)
            paintResults(book);
    }
}

void BM_TypedAmount(benchmark::State& state) {
    typedAmount(state, false);
}
void BM_TypedAmountAndPaint(benchmark::State& state) {
    typedAmount(state, true);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    int painted = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++painted;
        return QObject::eventFilter(watched, event);
    }
};

[[gnu::noinline]] void nextFrame() {
    QApplication::processEvents();
}

// Types `amount` into the cell's editor and presses Enter.
[[gnu::noinline]] void typeAmount(QTableView* grid, const QModelIndex& cell,
                                  const QString& amount) {
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor)
        die("the amount cell has no editor");
    editor->setText(amount);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

void BM_TypedAmountInWindow(benchmark::State& state) {
    QTemporaryDir dir;
    QTemporaryDir user;
    if (!dir.isValid() || !user.isValid() || !bench::copyStagedProgram(dir.path()))
        die("cannot copy the staged program folder");
    base::NonInteractivePrompter prompter{noMessage};
    platform::IniFileRegistry registry(user.filePath(QStringLiteral("registry.ini")));
    platform::FixedScreen screen(QSize(1280, 1024));
    record::Session session{base::ProgramFolder(dir.path())};
    app::MainWindow window(session, {&prompter, &registry, nullptr, nullptr, &screen});
    if (window.start() != app::MainWindow::StartResult::Run)
        die("the window did not start");
    window.show();
    QApplication::processEvents();
    fillWeek(session, prompter);
    window.setWorkingMode(false);
    window.selectMeal(record::kWholeDay);
    window.recordEntry().workspaceShown();
    const qint64 row = typedRow(session);

    QTableView* grid = window.foodGrid();
    const record::FoodRowsModel* model = window.recordEntry().foodModel();
    // The intake page's cells are painted whenever an amount changes the day's totals.
    PaintCounter paints;
    for (QWidget* w : window.results()->intakePage()->findChildren<QWidget*>())
        w->installEventFilter(&paints);
    // Once before timing: the grid scrolls to the row.
    const QModelIndex cell = model->index(model->rowOf(row), record::FoodRowsModel::kAmountColumn);
    typeAmount(grid, cell, QStringLiteral("99"));
    nextFrame();
    int n = 0;
    int framesWithResults = 0;
    for (auto _ : state) {
        typeAmount(grid, cell, QString::number(100 + (n++ % 50)));
        // The next frame: what the entry made dirty is painted and flushed.
        const int before = paints.painted;
        nextFrame();
        if (paints.painted > before)
            ++framesWithResults;
    }
    if (framesWithResults < state.iterations())
        die("the result page was not painted after each amount");
    const std::optional<record::DetailRow> typed = session.workspaces().foodRow(row);
    if (!typed || typed->amount.value_or(0) < 100)
        die("the typed amount was not stored");
}

BENCHMARK(BM_TypedAmount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedAmountAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedAmountInWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The face the program's windows use.
    base::useProgramFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
