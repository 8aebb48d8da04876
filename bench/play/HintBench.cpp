// The hint's cost: the solver's search for one move, for the equations as the shipped level file
// has them (the time a press of the hint button takes before the ghost appears).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "play/HintMove.h"
#include "rules/Question.h"

namespace {

struct Puzzle {
    std::vector<CellMask> row;
    int steps = 0;
};

std::vector<Puzzle> ShippedPuzzles() {
    const std::string path = std::string(MATCHSTICKS_SOURCE_DIR) + "/assets/levels.json";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<Puzzle> puzzles;
    for (const QueData& level : Question::FromLevelText(text.str(), path).questions) {
        for (const std::string& equation : level.equations) {
            puzzles.push_back({Solver::RowOf(equation), level.step});
        }
    }
    return puzzles;
}

// One iteration: a hint for every shipped equation, as it first appears.
void BM_HintForEveryShippedEquation(benchmark::State& state) {
    const std::vector<Puzzle> puzzles = ShippedPuzzles();
    const Solver solver;
    for (auto _ : state) {
        for (const Puzzle& puzzle : puzzles) {
            benchmark::DoNotOptimize(HintMove(solver, puzzle.row, puzzle.steps));
        }
    }
    state.counters["equations"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_HintForEveryShippedEquation)->Unit(benchmark::kMillisecond);

// The slowest single hint of the file: the longest row with the largest step.
void BM_HintForTheLargestShippedEquation(benchmark::State& state) {
    std::vector<Puzzle> puzzles = ShippedPuzzles();
    const auto largest =
        std::max_element(puzzles.begin(), puzzles.end(), [](const auto& a, const auto& b) {
            return a.steps != b.steps ? a.steps < b.steps : a.row.size() < b.row.size();
        });
    const Solver solver;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HintMove(solver, largest->row, largest->steps));
    }
    state.counters["cells"] = static_cast<double>(largest->row.size());
    state.counters["steps"] = largest->steps;
}
BENCHMARK(BM_HintForTheLargestShippedEquation)->Unit(benchmark::kMicrosecond);

// One frame's share of the hint's search on rows far too large to search: what a frame spends on
// the hint while it searches. Each iteration takes the next share, a fresh search once one ends.
void BM_HintShareOnARowTooLargeToSearch(benchmark::State& state) {
    const char* equations[] = {"911282424324=4653372258+68638017",
                               "777777777777777777=7777777777777",
                               "11111111111111111111=11111111111"};
    const auto row = Solver::RowOf(equations[state.range(0)]);
    auto search = std::make_unique<HintSearch>(row, 6);
    for (auto _ : state) {
        if (search->Advance() != HintSearch::Outcome::Searching) {
            state.PauseTiming();
            search = std::make_unique<HintSearch>(row, 6);
            state.ResumeTiming();
        }
    }
    state.SetLabel(equations[state.range(0)]);
}
BENCHMARK(BM_HintShareOnARowTooLargeToSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
