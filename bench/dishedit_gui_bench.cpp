// The dish library editor on a library of 2,000 dishes in nine categories
// (bench/GeneratedDishes.h): what the user waits for when the editor opens and when a category
// button is pressed.
//
// BM_OpenEditor: the editor built and opened on the library (its tables opened, the category
// buttons captioned, the first category's list, the current dish with its ingredients, texts and
// nutrient panel filled) and shown. Baseline: the first category's dish list read
// (DishLibrary::dishList) into a plain one-column QTableWidget that is shown.
// BM_SwitchCategory: a click on each category button and on "全部菜肴" in turn, the dish list and
// the first dish shown. Baseline: the same lists read into the plain QTableWidget.
// Counters: ms (ours per operation), plain_ms, ratio, and frame = ms / 16.7.
//
// Goal: each well under one frame (16.7 ms at 60 Hz); quote medians of repetitions.

#include "base/Prompter.h"
#include "base/ui/ProgramFont.h"
#include "dishes/DishLibrary.h"
#include "dishes/ui/DishLibraryEditor.h"
#include "dishes/ui/DishListView.h"
#include "foods/FoodTable.h"
#include "record/ui/DialogRunner.h"
#include "settings/Options.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>

#include "GeneratedDishes.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using bench::kFrameMs;

using bench::Clock;
using bench::report;
using bench::seconds;

// Any message would stop the user: the benchmark ends instead.
void noMessage(base::Prompter::Icon, const QString&, const QString& text) {
    std::fprintf(stderr, "dishedit_gui_bench: unexpected message: %s\n", text.toUtf8().constData());
    std::exit(1);
}

struct Program {
    foods::FoodTable foods{bench::library().folder};
    settings::Options options{bench::library().folder};
    dishes::DishLibrary library{bench::library().folder, foods, options};
    base::NonInteractivePrompter prompter{noMessage};
    record::ModalDialogRunner dialogs;
};

Program& program() {
    static Program p;
    return p;
}

// The list a window needs at the least: the names of a category in a plain grid.
void fillPlain(QTableWidget& grid, const QList<dishes::DishEntry>& list) {
    grid.setRowCount(static_cast<int>(list.size()));
    for (int r = 0; r < list.size(); ++r) grid.setItem(r, 0, new QTableWidgetItem(list.at(r).name));
    grid.setCurrentCell(0, 0);
}

void BM_OpenEditor(benchmark::State& state) {
    Program& p = program();
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            dishes::DishLibraryEditor editor(p.library, p.prompter, p.dialogs);
            if (!editor.start())
                std::exit(1);
            editor.show();
            QApplication::processEvents();
            const double t = seconds(start);
            ours += t;
            state.SetIterationTime(t);
            if (editor.dishGrid()->rowCount() == 0)
                std::exit(1);
            editor.hide();
            p.library.close();
        }
        start = Clock::now();
        if (!p.library.open(p.prompter))
            std::exit(1);
        QTableWidget grid(0, 1);
        fillPlain(grid, p.library.dishList(0));
        grid.show();
        QApplication::processEvents();
        plain += seconds(start);
        p.library.close();
    }
    report(state, ours, plain, double(state.iterations()));
}

void BM_SwitchCategory(benchmark::State& state) {
    Program& p = program();
    dishes::DishLibraryEditor editor(p.library, p.prompter, p.dialogs);
    if (!editor.start())
        std::exit(1);
    editor.show();
    QApplication::processEvents();
    QTableWidget grid(0, 1);
    grid.show();
    const QList<QAbstractButton*> buttons = editor.categoryButtons();
    double ours = 0;
    double plain = 0;
    double switches = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (QAbstractButton* b : buttons) {
            auto start = Clock::now();
            b->click();
            QApplication::processEvents();
            const double t = seconds(start);
            ours += t;
            iteration += t;
            start = Clock::now();
            fillPlain(grid, p.library.dishList(editor.category()));
            QApplication::processEvents();
            plain += seconds(start);
            ++switches;
        }
        state.SetIterationTime(iteration);
    }
    if (editor.dishGrid()->rowCount() != bench::kDishes)
        std::exit(1);  // the last button is 全部菜肴
    p.library.setChanged(false);
    p.library.close();
    report(state, ours, plain, switches);
}

BENCHMARK(BM_OpenEditor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchCategory)->UseManualTime()->Unit(benchmark::kMillisecond);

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
