// The hint's cost: the solver's search for one move, for the equations as the shipped level file
// has them (the time a press of the hint button takes before the ghost appears).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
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

}  // namespace
BENCHMARK_MAIN();
