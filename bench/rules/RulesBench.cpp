/*
 * Times the equation rules in three ways: judging a text, turning a row of match codes into a
 * text, and doing both in turn. The rows are built before the timed loops by passing characters
 * through GetValue and keeping their codes, so the parsing of the sample text is not in the
 * figures.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/log/Console.h"
#include "rules/Calculator.h"

namespace {

// Typical equations of 7 to 13 characters, right and not right.
const std::vector<std::string> Equations{
    "6+4=4",     "3+3=6",        "12+34=46",  "9-5*2=0",   "14=2+3*4",
    "7/2*2=6",   "123-45=78",    "-5+3=-2",   "18/3+7=13", "99*9=891",
    "2+3*4-5=9", "1234+56=1290", "65536*2=0", "5+5=55",    "8-3=5+0",
};

void IsRight(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Calculator::IsRight(Equations[i]));
        // Steps through the 15 texts and goes from index 14 back to 0, so the figure is an average
        // over all of them and the index stays in range.
        i = i + 1 == Equations.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IsRight);

void CodeToString13Cells(benchmark::State& state) {
    std::vector<MatchCode> row;
    for (char c : std::string("1234+5678=6912")) {
        // The text has 14 characters, so this bound drops the final 2 and the row holds
        // 1234+5678=691.
        if (row.size() < 13) {
            row.push_back(Calculator::GetValue(c).code());
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Calculator::CodeToString(row));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CodeToString13Cells);

// What the play screen does after every move: read the row, then judge it.
void ReadAndJudgeRow(benchmark::State& state) {
    std::vector<MatchCode> row;
    for (char c : std::string("123-45=78")) {
        row.push_back(Calculator::GetValue(c).code());
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Calculator::IsRight(Calculator::CodeToString(row)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadAndJudgeRow);

}  // namespace

BENCHMARK_MAIN();
