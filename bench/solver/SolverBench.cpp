#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "solver/Solver.h"

namespace {

// Eleven-character equations of different kinds: long sums, products, a division, a right one,
// one full of eights (many matches to take), and eight-character ones for comparison.
constexpr const char* Equations[] = {"12+34-56=78", "58+46=19+86", "9*8-7*6=5*4", "96/8+7=1*18",
                                     "11+11=11+11", "88+88=88-88", "12+34=56",    "58+46=91",
                                     "9*8-7=65",    "8+8=8-88"};

// Every solution within the budget, from the row as a level shows it.
void SolveAll(benchmark::State& state) {
    const Solver solver(state.range(2) == 0 ? MoveRules::Game : MoveRules::MoveOnly);
    const char* equation = Equations[state.range(0)];
    const int moves = static_cast<int>(state.range(1));
    const auto row = Solver::RowOf(equation);
    std::size_t solutions = 0;
    for (auto _ : state) {
        const auto found = solver.Solve(row, moves);
        solutions = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetLabel(std::string(equation) + ", " + std::to_string(solutions) + " solutions");
}

void Arguments(benchmark::internal::Benchmark* bench) {
    for (int moves = 1; moves <= 3; ++moves) {
        for (int equation = 0; equation < static_cast<int>(std::size(Equations)); ++equation) {
            bench->Args({equation, moves, 0});
        }
    }
    bench->Args({0, 2, 1})->Args({0, 3, 1});  // move-only rules
}

BENCHMARK(SolveAll)->Apply(Arguments)->Unit(benchmark::kMicrosecond);

// What matchsticks-solve does without a budget: the least number of moves, then every
// solution at it.
void LeastMovesThenSolve(benchmark::State& state) {
    const Solver solver;
    const char* equation = Equations[state.range(0)];
    for (auto _ : state) {
        const auto least = solver.MinimumMoves(equation, 4);
        benchmark::DoNotOptimize(solver.Solve(equation, least.value_or(0)).size());
    }
    state.SetLabel(equation);
}

BENCHMARK(LeastMovesThenSolve)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// One puzzle candidate as the generator makes them: every scramble of a solution by two moves.
void ScrambleTwoMoves(benchmark::State& state) {
    const Solver solver;
    std::size_t count = 0;
    for (auto _ : state) {
        count = solver.Scrambles("58+46=104", 2).size();
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(std::to_string(count) + " scrambles");
}

BENCHMARK(ScrambleTwoMoves)->Unit(benchmark::kMicrosecond);

// The figures the solver is held to: an eleven-character equation at two moves and at one, and
// a twenty-character one at four (most of its right sides meet no left side).
struct Held {
    const char* equation;
    int moves;
};
constexpr Held HeldTo[] = {{"123-45=87+9", 2},
                           {"123-45=87+9", 1},
                           {"58+46=19+86", 1},
                           {"123+456-789=12+34-56", 4},
                           {"98-76+54-32=10+24+10", 4}};

void HeldSolve(benchmark::State& state) {
    const Solver solver;
    const Held& held = HeldTo[state.range(0)];
    const auto row = Solver::RowOf(held.equation);
    std::size_t solutions = 0;
    for (auto _ : state) {
        const auto found = solver.Solve(row, held.moves);
        solutions = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetLabel(std::string(held.equation) + " at " + std::to_string(held.moves) + ", " +
                   std::to_string(solutions) + " solutions");
}

BENCHMARK(HeldSolve)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeldSolve)->DenseRange(3, 4)->Unit(benchmark::kMillisecond);

// Runs a program to its end with its output thrown away; the wall time in seconds, or a
// negative number when it could not be run or failed.
double RunProcess(std::vector<std::string> command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || status != 0) {
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// matchsticks-solve on an eleven-character equation at two moves, as a whole process, against a
// program that prints one line: the two run in turn, 21 times, and the medians are compared.
void SolveProcessStartUp(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> solve;
        std::vector<double> oneLine;
        for (int run = 0; run < 21; ++run) {
            solve.push_back(RunProcess({SOLVE_PROGRAM, "123-45=87+9", "--moves", "2"}));
            oneLine.push_back(RunProcess({ONE_LINE_PROGRAM}));
        }
        if (*std::min_element(solve.begin(), solve.end()) < 0 ||
            *std::min_element(oneLine.begin(), oneLine.end()) < 0) {
            state.SkipWithError("a program could not be run");
            return;
        }
        state.SetIterationTime(Median(solve));
        state.counters["one_line_ms"] = Median(oneLine) * 1e3;
        state.counters["ratio"] = Median(solve) / Median(oneLine);
    }
}

BENCHMARK(SolveProcessStartUp)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
