// The front end's costs, in software at 540 x 960 (the default window): how long from nothing
// to the first presented frame (against a bare SDL window whose renderer presents one frame),
// the CPU of one frame, the CPU of a window where nothing moves, and the peak memory.
//
// Without a display (SDL_VIDEODRIVER unset and no X or Wayland) it runs on SDL's dummy
// drivers, as the tests do.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/DemoScene.h"
#include "app/StartupContext.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/FrontEnd.h"

namespace {

std::string AssetDirectory() {
    const char* root = std::getenv("MATCHSTICKS_SOURCE_DIR");
    return std::string(root ? root : ".") + "/assets";
}

Sdl::FrontEndOptions Options() {
    Sdl::FrontEndOptions options;
    options.software = true;
    options.assetDirectory = AssetDirectory();
    return options;
}

// The front end with the demo scene, as the app starts it.
struct Running {
    explicit Running(const Sdl::FrontEndOptions& options)
        : frontEnd(options), resources(frontEnd.SharedAssets()) {
        StartupContext context{frontEnd.GetScene(),
                               frontEnd.Keys(),
                               frontEnd.Pictures(),
                               frontEnd.Assets(),
                               resources,
                               prefs,
                               {},
                               {},
                               {},
                               frontEnd.Music()};
        BuildDemoScene(context);
    }
    Sdl::FrontEnd frontEnd;
    Engine::Resources resources;
    Engine::PreferenceStore prefs;
};

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BareWindowFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        SDL_Window* window =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        SDL_SetRenderDrawColor(renderer, 20, 30, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        state.PauseTiming();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// SDL, window, renderer, font, audio device, the scene built, and its first frame presented.
void FrontEndFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto running = std::make_unique<Running>(Options());
        running->frontEnd.Frame();
        state.PauseTiming();
        running.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FrontEndFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// One frame of the demo scene with one match turning, so every frame is drawn.
void MovingFrame(benchmark::State& state) {
    Running running(Options());
    Engine::Node* match = running.frontEnd.GetScene().Find("Canvas/Board/Leaning");
    running.frontEnd.Frame();
    float degrees = 0;
    for (auto _ : state) {
        degrees += 1;
        match->Transform().SetLocalRotation(Engine::Quat::FromZ(degrees));
        running.frontEnd.Frame();
    }
    state.counters["drawn"] = static_cast<double>(running.frontEnd.DrawnCount());
}
BENCHMARK(MovingFrame)->Unit(benchmark::kMicrosecond);

// One frame where nothing changes: events, the step and the check that nothing changed.
void StillFrame(benchmark::State& state) {
    Running running(Options());
    running.frontEnd.Frame();
    for (auto _ : state) {
        running.frontEnd.Frame();
    }
    state.counters["drawn"] = static_cast<double>(running.frontEnd.DrawnCount());
}
BENCHMARK(StillFrame)->Unit(benchmark::kMicrosecond);

// The whole process's CPU while the window shows the still demo scene for two seconds.
void IdleWindow(benchmark::State& state) {
    for (auto _ : state) {
        Running running(Options());
        SDL_AddTimer(
            2000,
            [](Uint32, void*) -> Uint32 {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            nullptr);
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        running.frontEnd.Run();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["frames_per_s"] = static_cast<double>(running.frontEnd.FrameCount()) / wall;
    }
}
BENCHMARK(IdleWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void PeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(state.iterations());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(PeakMemory)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    Engine::Console::SetEnabled(false);  // the dummy drivers' notes would fill the table
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
