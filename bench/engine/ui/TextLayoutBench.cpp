// Text layout: the cost of breaking a text grows with its length and no faster (bytes per
// second stay level from 1 KiB to the 16 KiB that are laid out at most), and a frame that
// draws an unchanged label costs the same whatever the label holds.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Console.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FixedAdvanceMeasurer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"

namespace {

std::string Words(std::size_t length, bool spaces) {
    std::string text(length, 'x');
    if (spaces) {
        for (std::size_t i = 6; i < length; i += 7) {
            text[i] = ' ';
        }
    }
    return text;
}

void LayOut(benchmark::State& state, bool spaces) {
    const std::string text = Words(static_cast<std::size_t>(state.range(0)), spaces);
    const Engine::TextLayoutRun runs[] = {{text, 50}};
    Engine::TextLayout layout;
    for (auto _ : state) {
        Engine::LayOutText(runs, {Engine::TextAlignment::UpperLeft, 0.5f, 494},
                           Engine::FixedAdvanceMeasurer::Shared(), layout);
        benchmark::DoNotOptimize(layout.height);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["lines"] = static_cast<double>(layout.lines.size());
}

void BM_LayOutOneLongWord(benchmark::State& state) {
    LayOut(state, false);
}
BENCHMARK(BM_LayOutOneLongWord)->RangeMultiplier(4)->Range(1024, 16384);

void BM_LayOutWords(benchmark::State& state) {
    LayOut(state, true);
}
BENCHMARK(BM_LayOutWords)->RangeMultiplier(4)->Range(1024, 16384);

// One frame of a scene whose one label holds N bytes, set before the first frame.
void BM_FrameWithALongLabel(benchmark::State& state) {
    Engine::Console::SetEnabled(false);  // the one warning about the cut
    Engine::Scene scene;
    Engine::Canvas& canvas = Engine::Canvas::Of(scene);
    scene.SetScreenSize({540, 960});
    Engine::Node& node = scene.CreateNode("Title");
    node.Transform().SetSizeDelta({1000, 300});
    auto& label = node.AddComponent<Engine::Text>();
    label.SetText(Words(static_cast<std::size_t>(state.range(0)), false));
    scene.Step(1.0f / 60);
    for (auto _ : state) {
        scene.Step(1.0f / 60);
        benchmark::DoNotOptimize(canvas.GetDrawList().Items().size());
    }
    state.counters["lines"] = static_cast<double>(label.Layout().lines.size());
    state.counters["layouts"] = static_cast<double>(label.LayoutCount());
    Engine::Console::SetEnabled(true);
}
BENCHMARK(BM_FrameWithALongLabel)->RangeMultiplier(100)->Range(100, 10000000);

}  // namespace

BENCHMARK_MAIN();
