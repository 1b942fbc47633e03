// The nutrient query over a working food table of 12000 foods (2000 standard, 10000 user), all
// of one main category so that the similar-food search compares every food.
//
// BM_RankFoods ranks the foods by one nutrient and picks the 20 richest and 20 poorest: what the
// window does before it shows the lists. BM_RankFoods/lists_into_search_list also writes every
// candidate into the search list, which the window does once the lists are painted.
// BM_SimilarFoods finds the foods similar to one food in energy, protein, carbohydrate and
// fibre at 80 %. Counter frames: the time of one run in frames of 1/60 s (below 1 keeps the window
// from missing a frame).

#include "GeneratedFoods.h"

#include "nutrition/Catalogue.h"
#include "query/Ranking.h"
#include "query/SimilarFoods.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RankFoods(benchmark::State& state, bool intoList) {
    const foods::FoodTable& table = bench::loadedTable();
    if (table.size() != bench::kStandardFoods + bench::kUserFoods)
        bench::foodsFailed("wrong number of foods");
    const query::RankingRequest request{nutrition::columns::kVitaminC, QStringLiteral("全部"), 20,
                                        20};
    double total = 0;
    qsizetype listed = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const query::Ranking ranking = query::rankFoods(table, request);
        if (intoList && !query::writeRankingList(table, ranking.candidates))
            bench::foodsFailed("write the search list");
        const double took = seconds(start);
        total += took;
        listed = ranking.richest.size() + ranking.poorest.size();
        state.SetIterationTime(took);
    }
    state.counters["listed"] = double(listed);
    state.counters["frames"] = total / double(state.iterations()) / kFrameSeconds;
}

void BM_SimilarFoods(benchmark::State& state) {
    const foods::FoodTable& table = bench::loadedTable();
    const QString name = table.at(table.size() / 2).name;
    // Four nutrients the generated foods hold as numbers (fat is a value flag in every food).
    namespace c = nutrition::columns;
    const QList<int> columns = {c::kEnergy, c::kProtein, c::kCarbohydrate, c::kFibre};
    double total = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto result = query::findSimilarFoods(table, name, columns, 80);
        const double took = seconds(start);
        if (!result)
            bench::foodsFailed("no reference food");
        total += took;
        found = result->similar.size();
        state.SetIterationTime(took);
    }
    state.counters["found"] = double(found);
    state.counters["frames"] = total / double(state.iterations()) / kFrameSeconds;
}

}  // namespace

BENCHMARK_CAPTURE(BM_RankFoods, lists, false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_RankFoods, lists_into_search_list, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_SimilarFoods)->Unit(benchmark::kMillisecond)->UseManualTime();
