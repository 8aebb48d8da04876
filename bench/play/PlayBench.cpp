// The play screen's hot paths on a 13-cell row: the whole handling of one drop, one frame,
// and a headless start-up up to the first equation on screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/HeapAllocations.h"
#include "engine/core/RectTransform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/FileSource.h"
#include "engine/ui/EventSystem.h"
#include "launch/HeadlessGame.h"
#include "play/DropPreview.h"
#include "play/GameView.h"
#include "play/ItemDrag.h"
#include "play/MatchCell.h"

namespace {

// Thirteen cells; a budget no run of the benchmark spends.
constexpr const char* kLevels =
    R"([{"step": 100000000, "title": "Thirteen", "equations": ["6+12+34=56789"]}])";

class Assets final : public Engine::FileSource {
public:
    Assets() : directory(std::string(MATCHSTICKS_SOURCE_DIR) + "/assets") {}
    std::optional<std::string> Read(std::string_view path) const override {
        if (path == "levels.json") {
            return std::string(kLevels);
        }
        return directory.Read(path);
    }

private:
    Engine::DirectoryFileSource directory;
};

struct Playing {
    Engine::PreferenceStore prefs;
    std::unique_ptr<HeadlessGame> game;

    Playing() {
        prefs.Set("SettingConfig", R"({"openMusic":false,"isFirstRun":false})");
        game = std::make_unique<HeadlessGame>(std::make_shared<Assets>(), prefs);
        game->Step(30);  // the row has appeared
    }
    GameView& Play() const { return *game->Launch().root->GetComponentInChildren<GameView>(true); }
};

// One drop as the player makes it on the first cell: pick the match up, release it over a
// free position, land it, check the row. It moves between positions 1 and 4 (6 <-> 9), so
// the row stays readable and every drop is alike.
void BM_Drop(benchmark::State& state) {
    Playing playing;
    GameView& play = playing.Play();
    MatchCell& cell = *play.matchCells.front();
    std::int32_t from = 1;
    std::int32_t to = 4;
    int sinceFrame = 0;
    std::size_t dropAllocations = 0;
    for (auto _ : state) {
        const std::size_t before = HeapAllocations();
        auto* handle = cell.PositionOf(from)->GetComponent<ItemDrag>();
        handle->onBeginDrag();
        Engine::RectTransform* match = handle->source.Get();
        match->SetPosition(cell.GetPosition(to).position);
        handle->onEndDrag();          // search, placement, the flight starts
        cell.CompleteMoveDragItem();  // landing and check
        dropAllocations += HeapAllocations() - before;
        std::swap(from, to);
        if (++sinceFrame == 256) {
            // Let the destroyed matches go, as every frame does.
            state.PauseTiming();
            playing.game->Step(1);
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocations_per_drop"] =
        static_cast<double>(dropAllocations) / static_cast<double>(state.iterations());
    const char* expected = state.iterations() % 2 == 1 ? "2,3,4,5,6,7" : "1,2,3,5,6,7";
    if (cell.GetCode().ToString() != expected) {
        state.SkipWithError("the drops did not land");
    }
}
BENCHMARK(BM_Drop);

// A frame with nothing moving, and a frame while a match follows the pointer, with the drop
// preview (outlines of every free position, the ghost or ring) kept up to date.
void BM_Frame(benchmark::State& state) {
    Playing playing;
    for (auto _ : state) {
        playing.game->Step(1);
    }
}
BENCHMARK(BM_Frame);

void BM_FrameWhileDragging(benchmark::State& state) {
    Playing playing;
    GameView& play = playing.Play();
    auto& events = Engine::EventSystem::Of(playing.game->GetScene());
    const Engine::Vec3 at = play.matchCells.front()->GetPosition(3).position;
    const Engine::Vec2 screen{at.x, 1920 - at.y};
    events.MouseDown(screen);
    events.MouseMove(screen + Engine::Vec2{0, 40});
    playing.game->Step(1);
    float offset = 40;
    for (auto _ : state) {
        offset = offset > 400 ? 40 : offset + 3;
        events.MouseMove(screen + Engine::Vec2{0, offset});
        playing.game->Step(1);
    }
    if (play.matchCells.front()->DragCode() != 3) {
        state.SkipWithError("no drag under way");
    } else if (!play.preview || !play.preview->Showing()) {
        state.SkipWithError("no drop preview shown");
    }
}
BENCHMARK(BM_FrameWhileDragging);

// From nothing to the first equation shown: resources over the asset directory, templates
// read and built, settings loaded, the first frame (at whose end the row is built).
void BM_StartUp(benchmark::State& state) {
    Engine::PreferenceStore prefs;
    prefs.Set("SettingConfig", R"({"openMusic":true,"isFirstRun":true})");
    for (auto _ : state) {
        HeadlessGame game(std::make_shared<Assets>(), prefs);
        game.Step(1);
        auto* play = game.Launch().root->GetComponentInChildren<GameView>(true);
        if (!play || play->matchCells.size() != 13) {
            state.SkipWithError("no equation shown");
            break;
        }
        benchmark::DoNotOptimize(play);
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
