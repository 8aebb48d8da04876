// Frame step, raycast and draw-list building for a scene the size of the game's busiest screen
// (a few hundred UI nodes), with the heap allocations of a steady-state frame counted.
#include <benchmark/benchmark.h>

#include "bench/support/HeapAllocations.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

// 200 nodes: 10 panels (each with a group) of 19 children, text on every fifth; 20 tweens
// moving and fading for the whole run; 10 routines, half resumed every frame, half waiting.
struct BusyScene {
    Scene scene;
    // Pointers to components that belong to the scene's nodes, in creation order; they are usable
    // only while the scene keeps those nodes.
    std::vector<Image*> images;

    BusyScene() {
        Node& root = scene.CreateNode("Canvas");
        root.Transform().Stretch();
        // Counts the root as the first node. Nine panels with 19 children each bring it to 181,
        // the tenth panel makes 182, and the limit in the inner loop then stops that panel at 18
        // children, for 200 in all.
        int made = 1;
        for (int p = 0; p < 10; ++p) {
            Node& panel = root.CreateChild("Panel" + std::to_string(p));
            panel.Transform().SetSizeDelta({1000, 180});
            // A 190 step for panels 180 high leaves a gap of 10; the centres run from -850 (p = 0)
            // to 860 (p = 9).
            panel.Transform().SetAnchoredPosition({0, -850.0f + 190.0f * static_cast<float>(p)});
            panel.AddComponent<OpacityGroup>().SetOpacity(0.9f);
            ++made;
            for (int c = 0; c < 19 && made < 200; ++c, ++made) {
                Node& item = panel.CreateChild("Item" + std::to_string(c));
                item.Transform().SetSizeDelta({48, 160});
                item.Transform().SetAnchoredPosition({-480.0f + 52.0f * static_cast<float>(c), 0});
                item.Transform().SetLocalRotation(Quat::FromZ(static_cast<float>(c * 7)));
                // Picks c = 0, 5, 10 and 15, so a panel holds four texts and the rest are images:
                // 15 in each of the first nine panels and 14 in the last, 149 in total.
                if (c % 5 == 0) {
                    item.AddComponent<Text>().SetText("12<size=60>- 3</size>");
                } else {
                    images.push_back(&item.AddComponent<Image>());
                }
            }
        }
        for (int t = 0; t < 20; ++t) {
            // The largest index is 19 * 7 = 133, within the 149 images. Creating fewer nodes or
            // more texts can push it past the end, as nothing checks it here.
            Image& target = *images[static_cast<std::size_t>(t * 7)];
            if (t % 2 == 0) {
                // At 1/60 a step, a duration of 1e6 takes about 60 million frames, so the tweens
                // stay active while frames are measured.
                Tweens::Move(target.Transform(), {500, 900, 0}, 1e6f).SetEase(Ease::Linear);
            } else {
                Tweens::Fade(target, 0.5f, 1e6f);
            }
        }
        for (int r = 0; r < 10; ++r) {
            // The flag is passed as a parameter, not captured: a coroutine copies its parameters
            // into its frame, while captures would stay in the temporary lambda, which is gone
            // before the routine resumes.
            scene.StartRoutine([](bool everyFrame) -> Routine {
                for (;;) {
                    if (everyFrame) {
                        co_await NextFrame();
                    } else {
                        co_await Seconds(1e6);
                    }
                }
            }(r % 2 == 0));
        }
        EventSystem::Of(scene);
        for (int i = 0; i < 10; ++i) {
            scene.Step(1.0f / 60);  // warm up: starts, first draw, storage grown
        }
    }
};

void FrameStep(benchmark::State& state) {
    BusyScene busy;
    std::size_t frames = 0;
    // Read after the scene is built and warmed up, so the difference covers only the frames in the
    // loop.
    const std::size_t before = HeapAllocations();
    for (auto _ : state) {
        busy.scene.Step(1.0f / 60);
        ++frames;
    }
    // Taken before the counters are filled in, because adding entries to that map can allocate
    // too.
    const std::size_t spent = HeapAllocations() - before;
    state.counters["allocs/frame"] = static_cast<double>(spent) / static_cast<double>(frames);
    state.counters["drawItems"] =
        static_cast<double>(Canvas::Of(busy.scene).GetDrawList().Items().size());
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount(busy.scene));
    state.counters["routines"] = static_cast<double>(busy.scene.RunningRoutineCount());
}
// Each repetition runs the function again with a new BusyScene, and only aggregates such as the
// mean and median are printed.
BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void RaycastMiss(benchmark::State& state) {
    BusyScene busy;
    Canvas& canvas = Canvas::Of(busy.scene);
    const std::size_t before = HeapAllocations();
    for (auto _ : state) {
        // Between the panels: every one of the graphics is tested and none is hit.
        benchmark::DoNotOptimize(canvas.Raycast({1, 1}));
    }
    // A total over the whole loop, not a figure per raycast, so even a single allocation shows up.
    state.counters["allocs"] = static_cast<double>(HeapAllocations() - before);
    state.counters["graphics"] = static_cast<double>(canvas.GraphicCount());
}
BENCHMARK(RaycastMiss)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void RaycastHit(benchmark::State& state) {
    BusyScene busy;
    Canvas& canvas = Canvas::Of(busy.scene);
    // The position is read from the transform because the first image is also the target of the
    // first Move tween and has shifted during warm-up. It stays valid through the loop, where no
    // Step moves the image again.
    const Vec2 screen =
        busy.scene.GetCamera().WorldToScreen(busy.images.front()->Transform().Position());
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas.Raycast(screen));
    }
}
BENCHMARK(RaycastHit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void DrawListBuild(benchmark::State& state) {
    BusyScene busy;
    Canvas& canvas = Canvas::Of(busy.scene);
    const std::size_t before = HeapAllocations();
    std::size_t builds = 0;
    for (auto _ : state) {
        // Called directly, without Step, so tweens and routines stand still and each build works
        // from the same scene state.
        canvas.BuildDrawList();
        ++builds;
    }
    state.counters["allocs/build"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(builds);
    // Describes the list left by the last build, not a sum over the iterations.
    state.counters["vertices"] = static_cast<double>(canvas.GetDrawList().Vertices().size());
}
BENCHMARK(DrawListBuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
