// The front end's costs, in software at 540 x 960 (the default window): how long from nothing
// to the first presented frame (against a bare SDL window whose renderer presents one frame),
// the CPU of one frame, the CPU of a window where nothing moves, and the peak memory.
//
// Without a display (SDL_VIDEODRIVER unset and no X or Wayland) it runs on SDL's dummy
// drivers, as the tests do.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "app/GameStartup.h"
#include "app/StartupContext.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "host/ScriptPlayer.h"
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

// The front end with the game (a later launch: no first-run view) or its demo scene, as the
// app starts them.
struct Running {
    explicit Running(const Sdl::FrontEndOptions& options, bool game = true)
        : frontEnd(options), resources(frontEnd.SharedAssets()) {
        prefs.Set("SettingConfig", R"({"openMusic":false,"isFirstRun":false})");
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
        (game ? StartGame : BuildDemoScene)(context);
    }
    Sdl::FrontEnd frontEnd;
    Engine::Resources resources;
    Engine::PreferenceStore prefs;
};

// Runs frames at 60 a second until the first screens have faded in and the row has appeared.
void Settle(Sdl::FrontEnd& frontEnd) {
    for (int i = 0; i < 45; ++i) {
        SDL_Delay(16);
        frontEnd.Frame();
    }
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string ProgramPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// From starting a process to the moment it says its first frame was presented (the
// monotonic clock it prints), in seconds; negative when the child failed.
double ProcessToFirstFrame(const std::vector<std::string>& command) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const long long start = MonotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || status != 0 || output.empty()) {
        return -1;
    }
    return static_cast<double>(std::stoll(output) - start) * 1e-9;
}

// The process benchmarks: a bare SDL window, and the front end with the game (this program
// again, in its child mode, loading what the game loads).
void ProcessFirstFrame(benchmark::State& state, bool game) {
    const std::vector<std::string> command =
        game ? std::vector<std::string>{ProgramPath(), "--first-frame-child"}
             : std::vector<std::string>{BARE_FIRST_FRAME};
    for (auto _ : state) {
        const double seconds = ProcessToFirstFrame(command);
        if (seconds < 0) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(ProcessFirstFrame, BareWindow, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseManualTime();
BENCHMARK_CAPTURE(ProcessFirstFrame, FrontEnd, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseManualTime();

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

// SDL, window, renderer and font, the scene built (the game: its templates read and made;
// or the demo), and its first frame presented.
void FrontEndFirstFrame(benchmark::State& state, bool game) {
    for (auto _ : state) {
        auto running = std::make_unique<Running>(Options(), game);
        running->frontEnd.Frame();
        state.PauseTiming();
        running.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(FrontEndFirstFrame, Game, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(FrontEndFirstFrame, Demo, false)->Unit(benchmark::kMillisecond)->Iterations(20);

// A frame of the game while a match is dragged across the row: every frame is drawn. By a
// finger the loupe shows as well, drawing the board a second time inside it.
void GameDragFrame(benchmark::State& state, bool touch) {
    Running running(Options());
    Sdl::FrontEnd& frontEnd = running.frontEnd;
    Settle(frontEnd);
    const Engine::Node* match =
        Host::ScriptPlayer::FindNode(frontEnd.GetScene(), "MatchCell[4]/5/Match");
    if (!match) {
        state.SkipWithError("no match to drag");
        return;
    }
    const auto corners = match->Transform().WorldCorners();
    const Engine::Vec2 start =
        frontEnd.GetScene().GetCamera().WorldToScreen((corners[0] + corners[2]) * 0.5f);
    Engine::EventSystem& events = Engine::EventSystem::Of(frontEnd.GetScene());
    if (touch) {
        events.TouchDown(0, start);
    } else {
        events.MouseDown(start);
    }
    frontEnd.Frame();
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 200 ? 0 : offset + 3;
        const Engine::Vec2 at{start.x - offset, start.y + offset * 0.5f};
        if (touch) {
            events.TouchMove(0, at);
        } else {
            events.MouseMove(at);
        }
        frontEnd.Frame();
    }
    state.counters["drawn"] = static_cast<double>(frontEnd.DrawnCount());
}
BENCHMARK_CAPTURE(GameDragFrame, Mouse, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GameDragFrame, FingerWithLoupe, true)->Unit(benchmark::kMicrosecond);

// One frame of the demo scene with one match turning, so every frame is drawn.
void MovingFrame(benchmark::State& state) {
    Running running(Options(), false);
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

// One frame of the game's play screen where nothing changes: events, the step and the check
// that nothing changed.
void StillFrame(benchmark::State& state) {
    Running running(Options());
    Settle(running.frontEnd);
    for (auto _ : state) {
        running.frontEnd.Frame();
    }
    state.counters["drawn"] = static_cast<double>(running.frontEnd.DrawnCount());
}
BENCHMARK(StillFrame)->Unit(benchmark::kMicrosecond);

// The whole process's CPU while the window shows the game's play screen, untouched, for two
// seconds (after its first screens have faded in).
void IdleWindow(benchmark::State& state) {
    for (auto _ : state) {
        Running running(Options());
        Settle(running.frontEnd);
        SDL_AddTimer(
            2000,
            [](Uint32, void*) -> Uint32 {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            nullptr);
        const auto framesBefore = running.frontEnd.FrameCount();
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        running.frontEnd.Run();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["frames_per_s"] =
            static_cast<double>(running.frontEnd.FrameCount() - framesBefore) / wall;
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
    if (argc == 2 && std::string(argv[1]) == "--first-frame-child") {  // the game
        Running running(Options());
        running.frontEnd.Frame();
        std::printf("%lld\n", MonotonicNanoseconds());
        std::fflush(stdout);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
