/*
 * Measures what a signal costs to dispatch, to subscribe to and leave, and to use with a
 * once-listener. The listeners are set up before the timed loop, and where allocations are
 * reported, the counter is read on both sides of that loop. The two dispatch benchmarks hand the
 * difference to Report, which takes the listener count from range(0).
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/HeapAllocations.h"
#include "signals/KeySignal.h"
#include "signals/Signal.h"

namespace {

using Toolkit::Signal::Bind;
using Toolkit::Signal::KeySignal;
using Toolkit::Signal::Signal;

// The handler does one addition, so the measured time is mostly the signal's own; reading total
// after a loop keeps that addition from being optimized away.
struct TopBar {
    void OnLevelStepMsg(int remain) { total += remain; }
    long long total = 0;
};

// Time per listener called (in seconds with a unit prefix: "2.1n" is 2.1 ns) and the
// allocations the dispatches made.
void Report(benchmark::State& state, std::size_t allocationsInLoop) {
    const auto calls = static_cast<double>(state.iterations() * state.range(0));
    // kIsRate divides the calls by the elapsed time and kInvert turns that into time per call:
    // 1000 iterations with 10 listeners are 10000 calls, and 20 microseconds for them show as 2n.
    state.counters["per_listener"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocationsInLoop) / static_cast<double>(state.iterations());
}

void DispatchToListeners(benchmark::State& state) {
    std::vector<TopBar> bars(static_cast<std::size_t>(state.range(0)));
    Signal<int> steps;
    // The handlers are bound to the addresses of the elements, so the vector has its full size
    // beforehand and must not grow while the signal is in use.
    for (TopBar& bar : bars) {
        steps.Listen(Bind<&TopBar::OnLevelStepMsg>(&bar));
    }
    int remain = 0;
    // Read after the setup, so that the allocations of the vector and of Listen stay out of the
    // result.
    const std::size_t before = HeapAllocations();
    for (auto _ : state) {
        // The argument runs from 1 to 7, then 0, and round again, so it is not a constant that
        // could be folded into the handler.
        steps.Dispatch(++remain & 7);
    }
    Report(state, HeapAllocations() - before);
    benchmark::DoNotOptimize(bars.front().total);
}
BENCHMARK(DispatchToListeners)->Arg(1)->Arg(10)->Arg(100);

void KeyDispatchToListeners(benchmark::State& state) {
    std::vector<TopBar> bars(static_cast<std::size_t>(state.range(0)));
    KeySignal<int> steps;
    TopBar other;
    // Fills the signal with the keys level0 to level19, so that a dispatch has to pick its key
    // from among others.
    for (int key = 0; key < 20; ++key) {
        steps.Listen("level" + std::to_string(key), Bind<&TopBar::OnLevelStepMsg>(&other));
    }
    for (TopBar& bar : bars) {
        steps.Listen("level7", Bind<&TopBar::OnLevelStepMsg>(&bar));
    }
    int remain = 0;
    const std::size_t before = HeapAllocations();
    for (auto _ : state) {
        steps.Dispatch("level7", ++remain & 7);
    }
    Report(state, HeapAllocations() - before);
    benchmark::DoNotOptimize(bars.front().total);
}
BENCHMARK(KeyDispatchToListeners)->Arg(1)->Arg(10)->Arg(100);

// One subscribe and one unsubscribe, on a signal that already holds range(0) other listeners.
void ListenUnListenPair(benchmark::State& state) {
    // One bar more than range(0): the front one comes and goes in the loop while the rest stay
    // subscribed. With Arg(0) the signal is therefore empty between pairs.
    std::vector<TopBar> bars(static_cast<std::size_t>(state.range(0)) + 1);
    Signal<int> steps;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        steps.Listen(Bind<&TopBar::OnLevelStepMsg>(&bars[i]));
    }
    const auto handler = Bind<&TopBar::OnLevelStepMsg>(&bars.front());
    steps.Listen(handler);  // the first subscription of an empty signal makes its table
    steps.UnListen(handler);
    // Counting starts after the pair above, so one-time allocations do not show up in the figure
    // per pair.
    const std::size_t before = HeapAllocations();
    for (auto _ : state) {
        steps.Listen(handler);
        steps.UnListen(handler);
    }
    const std::size_t made = HeapAllocations() - before;
    state.counters["allocs_per_pair"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(steps.Count());
}
BENCHMARK(ListenUnListenPair)->Arg(0)->Arg(10)->Arg(1000);

// A once-listener's whole life: subscribe, then the dispatch that calls and forgets it.
void OnceListenThenDispatch(benchmark::State& state) {
    TopBar bar;
    Signal<int> steps;
    const auto handler = Bind<&TopBar::OnLevelStepMsg>(&bar);
    for (auto _ : state) {
        steps.OnceListen(handler);
        steps.Dispatch(1);
    }
    benchmark::DoNotOptimize(bar.total);
}
BENCHMARK(OnceListenThenDispatch);

}  // namespace

BENCHMARK_MAIN();
