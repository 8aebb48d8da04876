/*
 * Times the solver on six equations with budgets of one to four moves, 24 combinations in all.
 * Arguments registers each pair as an index into Equations and a number of moves, and SolveAll
 * reads them back as range(0) and range(1), so the order of the two must agree in both places.
 */
#include <benchmark/benchmark.h>

#include "tools/solver/Solver.h"

namespace {

// Eleven-character equations of different kinds: long sums, products, a division, one that
// needs deletions.
constexpr const char* Equations[] = {"12+34-56=78", "58+46=19+85", "9*8-7*6=5*4",
                                     "96/8+7=1*19", "11+11=11+11", "88+88=88-88"};

void SolveAll(benchmark::State& state) {
    const Solver solver;
    const char* equation = Equations[state.range(0)];
    const int moves = static_cast<int>(state.range(1));
    // The row is made outside the loop, so only Solve is timed.
    const auto row = Solver::RowOf(equation);
    std::size_t solutions = 0;
    for (auto _ : state) {
        const auto found = solver.Solve(row, moves);
        // The count is the same in each pass and is kept for the label.
        solutions = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetLabel(std::string(equation) + ", " + std::to_string(solutions) + " solutions");
}

void Arguments(benchmark::internal::Benchmark* bench) {
    for (int moves = 1; moves <= 4; ++moves) {
        for (int equation = 0; equation < static_cast<int>(std::size(Equations)); ++equation) {
            bench->Args({equation, moves});
        }
    }
}

BENCHMARK(SolveAll)->Apply(Arguments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
