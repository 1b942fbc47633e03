// The dish pickers on a library of 2,000 dishes in nine categories: what the user waits for
// when a picker opens, when a category button is pressed, and when a dish name typed in the
// record is looked up. Each should stay under one frame (16.7 ms at 60 Hz).
//
// BM_OpenPicker: a picker made and started on a library not yet open (DishLibrary::open, the
// category buttons, the list of the category shown, the first dish's panel); baseline: a
// QListWidget filled with the same names.
// BM_SwitchCategory: each category button and "全部" in turn (DishPicker::showCategory);
// baseline: a QListWidget filled with the names of each category.
// BM_LookUpDishName: dishes::findDishNames for typed initials that match some dishes ("HS") and
// for the tail of a dish name, which only the substring search finds; baseline: the names compared
// with QString::contains. Counters: ms (ours per operation), plain_ms, ratio, and frame = ms
// / 16.7.

#include "GeneratedDishes.h"
#include "base/ui/ProgramFont.h"

#include "base/Prompter.h"
#include "dishes/DishLibrary.h"
#include "dishes/RecordTransfer.h"
#include "dishes/ui/DishPicker.h"
#include "foods/FoodTable.h"
#include "record/DietRecord.h"
#include "record/Workspaces.h"
#include "settings/Options.h"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using bench::Clock;
using bench::report;
using bench::seconds;

// The library's program folder with what a picker works with: the food table, the options, a
// record and the library itself.
struct Setting {
    bench::Library& data;
    foods::FoodTable foods{data.folder};
    settings::Options options{data.folder};
    record::Workspaces workspaces{data.folder, options};
    record::DietRecord record{workspaces, foods};
    dishes::DishLibrary library{data.folder, foods, options};
    base::NonInteractivePrompter prompter;

    explicit Setting(bench::Library& l) : data(l) {}
};

bench::Library& generated() {
    static bench::Library l;
    return l;
}

Setting& setting() {
    static Setting s(generated());
    return s;
}

// Fills a plain list with these names, as the baseline of a list shown.
void fillPlain(QListWidget& list, const QStringList& names) {
    list.clear();
    list.addItems(names);
    list.setCurrentRow(0);
}

void BM_OpenPicker(benchmark::State& state) {
    Setting& s = setting();
    QListWidget plainList;
    double ours = 0;
    double plain = 0;
    for (auto _ : state) {
        s.library.close();
        auto start = Clock::now();
        dishes::DishPicker picker(dishes::DishPicker::Form::Modal, s.library, s.record, s.prompter);
        if (!picker.start())
            bench::die("start");
        ours += seconds(start);
        if (picker.listedNames().isEmpty())
            bench::die("no dishes");
        start = Clock::now();
        fillPlain(plainList, s.data.names.mid(0, bench::kDishes / bench::kCategories));
        plain += seconds(start);
    }
    report(state, ours, plain, double(state.iterations()));
}
BENCHMARK(BM_OpenPicker)->Unit(benchmark::kMillisecond);

void BM_SwitchCategory(benchmark::State& state) {
    Setting& s = setting();
    dishes::DishPicker picker(dishes::DishPicker::Form::Modal, s.library, s.record, s.prompter);
    if (!picker.start())
        bench::die("start");
    // The names of each category, for the baseline.
    QList<QStringList> byCategory(bench::kCategories + 1);
    for (int i = 0; i < s.data.names.size(); ++i) {
        byCategory[i % bench::kCategories] << s.data.names.at(i);
        byCategory[bench::kCategories] << s.data.names.at(i);
    }
    QListWidget plainList;
    double ours = 0;
    double plain = 0;
    int switches = 0;
    for (auto _ : state) {
        for (int c = 0; c <= bench::kCategories; ++c) {
            const int category = c == bench::kCategories ? dishes::Categories::kAll : c;
            auto start = Clock::now();
            picker.showCategory(category);
            ours += seconds(start);
            start = Clock::now();
            fillPlain(plainList, byCategory.at(c));
            plain += seconds(start);
            ++switches;
        }
    }
    report(state, ours, plain, switches);
}
BENCHMARK(BM_SwitchCategory)->Unit(benchmark::kMillisecond);

void BM_LookUpDishName(benchmark::State& state) {
    Setting& s = setting();
    if (!s.library.isOpen() && !s.library.open(s.prompter))
        bench::die("open");
    // Initials, and the tail of a name, which only the substring search finds.
    const QStringList typed = {QStringLiteral("HS"), s.data.names.at(1234).mid(1)};
    double ours = 0;
    double plain = 0;
    int lookups = 0;
    for (auto _ : state) {
        for (const QString& t : typed) {
            auto start = Clock::now();
            const QStringList found = dishes::findDishNames(s.library, t);
            ours += seconds(start);
            if (found.isEmpty())
                bench::die("nothing found");
            start = Clock::now();
            int matches = 0;
            for (const QString& name : s.data.names) matches += name.contains(t) ? 1 : 0;
            benchmark::DoNotOptimize(matches);
            plain += seconds(start);
            ++lookups;
        }
    }
    report(state, ours, plain, lookups);
}
BENCHMARK(BM_LookUpDishName)->Unit(benchmark::kMillisecond);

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
