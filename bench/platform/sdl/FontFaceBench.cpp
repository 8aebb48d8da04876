// The first layout of a long title with the real font (the built-in DejaVu Sans through
// SDL2_ttf): the top bar's title at its window size, 25 px a line 494 px wide. Only the first
// 16 KiB of a text are laid out, so a title of any length costs what 16 KiB cost.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/TextLayout.h"
#include "platform/sdl/Fonts.h"

namespace {

void BM_LayOutTitleWithTheFont(benchmark::State& state) {
    const auto face = Sdl::LoadFont();
    const std::string title(static_cast<std::size_t>(state.range(0)), 'x');
    const Engine::TextLayoutRun runs[] = {{title, 50}};
    Engine::TextLayout layout;
    for (auto _ : state) {
        Engine::LayOutText(runs, {Engine::TextAlignment::UpperLeft, 0.5f, 494}, *face, layout);
        benchmark::DoNotOptimize(layout.height);
    }
    state.counters["lines"] = static_cast<double>(layout.lines.size());
}
BENCHMARK(BM_LayOutTitleWithTheFont)
    ->Arg(1000)
    ->Arg(16384)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
