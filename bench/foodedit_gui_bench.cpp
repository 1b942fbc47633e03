// The food database editor on the shipped standard foods plus a user food file of 10,000 foods:
// what the user waits for when the editor opens.
//
// BM_OpenEditor: the editor built, started (the working table rebuilt from the standard data
// and the user food file, the first main category listed, the columns set from Options.ini)
// and shown. Baseline: the working table rebuilt the same way (foods::loadFoodTable) without
// any window - the part of the opening that is data work.
// BM_ShowAllUserFoods: a category holding all 10,000 user foods listed in the grid (a click on
// its tree node). Baseline: their names copied into a plain one-column QTableWidget.
// Counters: ms (ours per operation), plain_ms, ratio, frame = ms / 16.7.
//
// Goal: BM_OpenEditor under 200 ms; quote medians of repetitions.

#include "GeneratedDishes.h"
#include "base/ui/ProgramFont.h"

#include "base/Prompter.h"
#include "foods/FoodFiles.h"
#include "foods/FoodTable.h"
#include "foods/StandardData.h"
#include "foods/ui/FoodDatabaseEditor.h"
#include "settings/Options.h"

#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

constexpr int kUserFoods = 10000;
// The main category the user foods are filed under; the tree's first is 谷类及制品, so the
// opening lists a category of ordinary size and BM_ShowAllUserFoods the big one.
const QString kCategory = QStringLiteral("药食两用食物及其它");

void noMessage(base::Prompter::Icon, const QString&, const QString& text) {
    std::fprintf(stderr, "foodedit_gui_bench: unexpected message: %s\n", text.toUtf8().constData());
    std::exit(1);
}

// A program folder whose Options.ini names a user food file of 10,000 foods.
struct Program {
    Program() {
        QDir().mkpath(folder.path(base::names::kTemp));
        QDir().mkpath(folder.path(base::names::kUserFile));
        QDir().mkpath(folder.path(base::names::kSdbFile));
        foods::FoodTable table(folder);
        if (!table.openStandard(standard, prompter))
            std::exit(1);
        QList<foods::Food> made;
        for (int i = 0; i < kUserFoods; ++i) {
            foods::Food f;
            f.code = foods::Food::kUserCode;
            f.name = QStringLiteral("自制食物%1").arg(i);
            f.edibleShare = QStringLiteral("100");
            for (int k = 0; k < foods::Food::kNutrientCount; ++k)
                f.nutrients[static_cast<size_t>(k)] = (i % 97) + k * 0.5;
            f.category1 = kCategory;
            f.category2 = QStringLiteral("其他");
            f.group = QStringLiteral("(其他)");
            made.append(f);
        }
        if (table.appendAll(made).count != kUserFoods)
            std::exit(1);
        if (!foods::saveUserFoodFile(table, folder.path(base::names::kUserFoodFile), prompter))
            std::exit(1);
        table.close();
    }

    QTemporaryDir dir;
    base::ProgramFolder folder{dir.path()};
    QByteArray standard = foods::standardDataArchive();
    base::NonInteractivePrompter prompter{noMessage};
    foods::FoodTable table{folder};
};

Program& program() {
    static Program p;
    return p;
}

void BM_OpenEditor(benchmark::State& state) {
    Program& p = program();
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            foods::FoodDatabaseEditor editor(p.table, p.standard, p.prompter);
            if (!editor.start())
                std::exit(1);
            editor.show();
            QApplication::processEvents();
            const double t = seconds(start);
            ours += t;
            state.SetIterationTime(t);
            if (p.table.size() < kUserFoods || editor.currentPosition() < 0)
                std::exit(1);
            editor.hide();
        }
        start = Clock::now();
        const QString file = settings::Options(p.folder).userFoodFile();
        if (!foods::loadFoodTable(p.table, p.standard, file, p.prompter))
            std::exit(1);
        plain += seconds(start);
    }
    report(state, ours, plain, double(state.iterations()));
}

void BM_ShowAllUserFoods(benchmark::State& state) {
    Program& p = program();
    foods::FoodDatabaseEditor editor(p.table, p.standard, p.prompter);
    if (!editor.start())
        std::exit(1);
    editor.show();
    QApplication::processEvents();
    auto* tree = editor.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QTreeWidgetItem* big = tree->findItems(kCategory, Qt::MatchExactly).value(0);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    if (!big || !first)
        std::exit(1);
    QTableWidget grid(0, 1);
    grid.show();
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        editor.showNode(first);
        QApplication::processEvents();
        auto start = Clock::now();
        editor.showNode(big);
        QApplication::processEvents();
        const double t = seconds(start);
        ours += t;
        state.SetIterationTime(t);
        start = Clock::now();
        const QList<int> rows = p.table.ofMainCategory(kCategory);
        grid.setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            grid.setItem(r, 0, new QTableWidgetItem(p.table.at(rows.at(r)).name));
        grid.setCurrentCell(0, 0);
        QApplication::processEvents();
        plain += seconds(start);
    }
    if (editor.findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount() < kUserFoods)
        std::exit(1);
    report(state, ours, plain, double(state.iterations()));
}

BENCHMARK(BM_OpenEditor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowAllUserFoods)->UseManualTime()->Unit(benchmark::kMillisecond);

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
