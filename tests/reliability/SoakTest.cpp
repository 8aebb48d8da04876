// A long random session: seeded presses, drags and button clicks all over the game, some of them
// the solver's own moves so that the session moves through levels, screens and pickers. After
// every frame: steps never below 0, the input block shown only while a drop is settling, at most
// one window open, the view blocks down once nothing animates, no console error line. Across the
// session the count of live nodes, tweens and routines stays within the envelope of its first
// part, and so (without the address sanitizer's quarantine in the way) does the resident memory.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "autoplay/PointerAim.h"
#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/SuccessView.h"
#include "launch/HeadlessGame.h"
#include "play/GameView.h"
#include "play/MatchCell.h"
#include "play/SelectView.h"
#include "play/TopView.h"
#include "solver/Solver.h"
#include "views/View.h"
#include "views/ViewMgr.h"

#if defined(__SANITIZE_ADDRESS__)
#define MATCHSTICKS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MATCHSTICKS_ASAN 1
#endif
#endif

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Toolkit::UI::ViewMgr;

constexpr float kFrame = 1.0f / 60;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::size_t CountNodes(const Engine::Node& node) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        count += CountNodes(node.Child(i));
    }
    return count;
}

// What is alive in the scene; each should stay bounded over any length of play.
struct Census {
    std::size_t nodes = 0;
    std::size_t tweens = 0;
    std::size_t routines = 0;

    static Census Of(Engine::Scene& scene) {
        Census census;
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            census.nodes += CountNodes(scene.Root(i));
        }
        census.tweens = Engine::Tweens::ActiveCount(scene);
        census.routines = scene.RunningRoutineCount();
        return census;
    }
    void Widen(const Census& other) {
        nodes = std::max(nodes, other.nodes);
        tweens = std::max(tweens, other.tweens);
        routines = std::max(routines, other.routines);
    }
};

// Plays at random, checking the game after every frame; the first broken invariant is kept.
class Monkey {
public:
    Monkey(HeadlessGame& game, Engine::LogCapture& log, std::uint32_t seed)
        : game(game), log(log), random(seed), aim(game.GetScene()) {}

    void Act() {
        const int kind = Roll(100);
        if (kind < 55) {
            Drag();
        } else if (kind < 80) {
            ClickSomeButton();
        } else if (kind < 90) {
            Tap(RandomScreenPoint());
        } else {
            Frames(1 + Roll(40));
        }
        if (Roll(100) < 30) {
            Frames(Roll(16));
        }
        ++actions;
    }

    const std::string& Problem() const { return problem; }
    long FrameCount() const { return frames; }
    long Warnings() const { return warnings; }
    const std::set<std::string>& WarningTexts() const { return warningTexts; }
    int Solved() const { return solved; }

private:
    GameView& Play() const { return *game.Launch().root->GetComponentInChildren<GameView>(true); }
    Engine::EventSystem& Events() { return Engine::EventSystem::Of(game.GetScene()); }
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    float Unit() { return std::uniform_real_distribution<float>(0, 1)(random); }
    Vec2 RandomScreenPoint() {
        const Vec2 screen = game.GetScene().GetCamera().ScreenSize();
        return {Unit() * screen.x, Unit() * screen.y};
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game.Step(1, kFrame);
            ++frames;
            Check();
        }
    }

    void Tap(Vec2 point) {
        Events().MouseDown(point);
        if (Roll(2) == 0) {
            Frames(1);
        }
        Events().MouseUp(point);
        Frames(1);
    }

    // Mostly a button the player can see and reach, now and then any button, covered or not.
    void ClickSomeButton() {
        std::vector<const Engine::Button*> buttons;
        const bool reachableOnly = Roll(100) < 80;
        for (const Engine::Button* button :
             game.Launch().root->GetComponentsInChildren<Engine::Button>(false)) {
            if (!reachableOnly ||
                aim.Reaches(PointerAim::Centre(button->GetNode()), button->GetNode())) {
                buttons.push_back(button);
            }
        }
        if (buttons.empty()) {
            Frames(1);
            return;
        }
        const Engine::Button* button =
            buttons[static_cast<std::size_t>(Roll(static_cast<int>(buttons.size())))];
        Tap(aim.ToScreen(PointerAim::Centre(button->GetNode())));
    }

    // A shown match of the row, or none.
    const Engine::Node* SomeMatch() {
        std::vector<const Engine::Node*> shown;
        for (const MatchCell* cell : Play().matchCells) {
            for (const auto& [code, position] : cell->Codes()) {
                if (cell->ContainsItem(code)) {
                    shown.push_back(position);
                }
            }
        }
        return shown.empty()
                   ? nullptr
                   : shown[static_cast<std::size_t>(Roll(static_cast<int>(shown.size())))];
    }

    // The first move of a cheapest solution of the row as it stands, if there is one.
    std::optional<MatchMove> GoodMove() {
        GameView& play = Play();
        std::vector<CellMask> row;
        for (const MatchCell* cell : play.matchCells) {
            if (cell->DragCode() != -1) {
                return std::nullopt;
            }
            row.push_back(GlyphTable::ToMask(cell->GetCode()));
        }
        const int budget = std::min(play.remainStep, Solver::MaxMoves);
        if (row.empty() || budget <= 0) {
            return std::nullopt;
        }
        auto key = std::make_pair(row, budget);
        auto found = solutions.find(key);
        if (found == solutions.end()) {
            std::optional<MatchMove> first;
            const auto all = Solver(MoveRules::Game).Solve(row, budget);
            if (!all.empty() && !all.front().moves.empty()) {
                first = all.front().moves.front();
            }
            found = solutions.emplace(std::move(key), first).first;
        }
        return found->second;
    }

    void Drag() {
        GameView& play = Play();
        Vec3 from;
        Vec3 to;
        const Engine::Node* match = SomeMatch();
        // Some rows are played well throughout, so that the session gets on through the levels
        // and their screens; the others at random.
        if (play.RowSerial() != rowSerial) {
            rowSerial = play.RowSerial();
            playsWell = Roll(100) < 40;
        }
        const std::optional<MatchMove> good =
            Roll(100) < (playsWell ? 85 : 5) ? GoodMove() : std::nullopt;
        if (good) {
            match = play.matchCells[static_cast<std::size_t>(good->from.cell)]->PositionOf(
                good->from.position);
        }
        const std::optional<Vec3> grip = match ? aim.Grip(*match) : std::nullopt;
        if (!grip || Roll(100) < 10) {
            from = game.GetScene().GetCamera().ScreenToWorld(RandomScreenPoint());
        } else {
            from = *grip;
        }
        const Vec3 offset = match && grip ? from - match->Transform().Position() : Vec3{};
        const int target = Roll(100);
        if (good) {
            to = (good->to ? play.matchCells[static_cast<std::size_t>(good->to->cell)]
                                 ->GetPosition(good->to->position)
                                 .position
                           : PointerAim::Centre(play.deleteArea->GetNode())) +
                 offset;
        } else if (target < 45 && !play.matchCells.empty()) {
            const MatchCell& cell = *play.matchCells[static_cast<std::size_t>(
                Roll(static_cast<int>(play.matchCells.size())))];
            to = cell.GetPosition(1 + Roll(13)).position + offset;
        } else if (target < 60) {
            to = PointerAim::Centre(play.deleteArea->GetNode()) + offset;
        } else if (target < 85) {
            to = game.GetScene().GetCamera().ScreenToWorld(RandomScreenPoint());
        } else {
            to = from + Vec3{Unit() * 8 - 4, Unit() * 8 - 4, 0};  // under the drag threshold
        }
        const Vec2 press = aim.ToScreen(from);
        const Vec2 release = aim.ToScreen(to);
        const int moves = good ? 3 : Roll(7);
        Events().MouseDown(press);
        Frames(1);
        if (good) {
            Events().MouseMove(press + Vec2{0, -40});  // clear of the threshold
            Frames(1);
        }
        for (int i = 1; i <= moves; ++i) {
            Events().MouseMove(Vec2::Lerp(press, release, static_cast<float>(i) / moves));
            if (Roll(4) != 0) {
                Frames(1);
            }
        }
        Events().MouseUp(release);
        Frames(1);
        if (good) {
            Frames(20);  // landed, so the next good move sees the new row
        }
    }

    void Check() {
        for (const Engine::LogLine& line : log.Lines()) {
            if (line.level == Engine::LogLevel::Error) {
                Fail("console error line: " + line.text);
            } else if (line.level == Engine::LogLevel::Warning) {
                ++warnings;
                warningTexts.insert(line.text);
            }
        }
        log.Clear();  // a session's info lines would otherwise pile up in the capture

        const bool success = ViewMgr::IsOpen<SuccessView>();
        solved += success && !successShown ? 1 : 0;
        successShown = success;

        GameView& play = Play();
        if (play.remainStep < 0) {
            Fail("remainStep is " + std::to_string(play.remainStep));
        }
        if (const TopView* top = game.Launch().root->GetComponentInChildren<TopView>(true);
            top && top->step) {
            const std::string& text = top->step->GetText();
            int shown = 0;
            if (std::from_chars(text.data(), text.data() + text.size(), shown).ec == std::errc() &&
                shown < 0) {
                Fail("the top bar shows " + text + " steps");
            }
        }
        // The block is up only while a dropped match is in the air or waits for the picker.
        if (play.block && play.block->ActiveSelf()) {
            bool settling = ViewMgr::IsOpen<SelectView>();
            for (const MatchCell* cell : play.matchCells) {
                if (const Engine::Node* item = cell->DraggingItem();
                    item && Engine::Tweens::IsTweening(*item)) {
                    settling = true;
                }
            }
            if (!settling) {
                Fail("the input block is shown with no drop settling");
            }
        }
        int windows = 0;
        bool windowAnimating = false;
        bool popupAnimating = false;
        const ViewMgr& manager = *ViewMgr::Current();
        for (const auto kind :
             {Toolkit::UI::ViewType::Window, Toolkit::UI::ViewType::PriorityWindow,
              Toolkit::UI::ViewType::Popup}) {
            for (const auto* view : manager.Loader().GetLoadedViews(kind)) {
                const auto state =
                    dynamic_cast<const Toolkit::UI::View<>&>(view->ViewComponent()).State();
                const bool animating = state == Toolkit::UI::ViewState::OpenAnimating ||
                                       state == Toolkit::UI::ViewState::CloseAnimating;
                if (kind == Toolkit::UI::ViewType::Popup) {
                    popupAnimating = popupAnimating || animating;
                } else {
                    windows += view->IsOpen() ? 1 : 0;
                    windowAnimating = windowAnimating || animating;
                }
            }
        }
        if (windows > 1) {
            Fail(std::to_string(windows) + " windows open");
        }
        // The blocks that swallow presses while views animate must come down afterwards.
        const Engine::Node* windowBlock = manager.Layers().WindowBlock();
        if (windowBlock && windowBlock->ActiveSelf() && !windowAnimating) {
            Fail("the window block is up with no window animating");
        }
        const Engine::Node* popupBlock = manager.Layers().PopupBlock();
        if (popupBlock && popupBlock->ActiveSelf() && !popupAnimating) {
            Fail("the popup block is up with no popup animating");
        }
    }

    void Fail(std::string what) {
        if (problem.empty()) {
            problem = "frame " + std::to_string(frames) + ", action " + std::to_string(actions) +
                      ": " + std::move(what);
        }
    }

    HeadlessGame& game;
    Engine::LogCapture& log;
    std::mt19937 random;
    PointerAim aim;
    std::map<std::pair<std::vector<CellMask>, int>, std::optional<MatchMove>> solutions;
    std::string problem;
    std::set<std::string> warningTexts;
    long frames = 0;
    long actions = 0;
    long warnings = 0;
    int solved = 0;
    std::uint64_t rowSerial = 0;
    bool playsWell = false;
    bool successShown = false;
};

void Soak(long actions, std::uint32_t seed) {
    Engine::LogCapture log;
    Engine::PreferenceStore preferences;
    HeadlessGame game(std::string(MATCHSTICKS_SOURCE_DIR) + "/assets", preferences);
    game.Step(1, kFrame);  // the first screens open
    Monkey monkey(game, log, seed);
    const auto began = std::chrono::steady_clock::now();

    // The first tenth sets the envelope; the rest must stay inside it.
    const long warmUp = actions / 10;
    Census envelope;
    Census later;
    long residentAfterWarmUp = 0;
    for (long i = 0; i < actions && monkey.Problem().empty(); ++i) {
        monkey.Act();
        const Census now = Census::Of(game.GetScene());
        (i < warmUp ? envelope : later).Widen(now);
        if (i + 1 == warmUp) {
            residentAfterWarmUp = ResidentKb();
        }
    }
    const long residentAtEnd = ResidentKb();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    ASSERT_EQ(monkey.Problem(), "");
    // A row of the longest equation with its matches and an open picker fit in this margin;
    // anything kept per action would not.
    EXPECT_LE(later.nodes, envelope.nodes + 300) << envelope.nodes;
    EXPECT_LE(later.tweens, envelope.tweens + 40);
    EXPECT_LE(later.routines, envelope.routines + 8);
#ifndef MATCHSTICKS_ASAN
    EXPECT_LE(residentAtEnd - residentAfterWarmUp, 8 * 1024) << "resident memory grew";
#endif
    std::string warningList;
    for (const std::string& text : monkey.WarningTexts()) {
        warningList += text + " | ";
    }
    ::testing::Test::RecordProperty("actions", std::to_string(actions));
    ::testing::Test::RecordProperty("frames", std::to_string(monkey.FrameCount()));
    ::testing::Test::RecordProperty("equations_solved", std::to_string(monkey.Solved()));
    ::testing::Test::RecordProperty("seconds", std::to_string(seconds));
    ::testing::Test::RecordProperty("nodes_envelope", std::to_string(envelope.nodes));
    ::testing::Test::RecordProperty("nodes_later_peak", std::to_string(later.nodes));
    ::testing::Test::RecordProperty("rss_kb_after_warm_up", std::to_string(residentAfterWarmUp));
    ::testing::Test::RecordProperty("rss_kb_at_end", std::to_string(residentAtEnd));
    ::testing::Test::RecordProperty("peak_rss_kb", std::to_string(PeakResidentKb()));
    ::testing::Test::RecordProperty("warnings", std::to_string(monkey.Warnings()));
    ::testing::Test::RecordProperty("warning_texts", warningList);
}

TEST(SoakTest, TenThousandRandomActions) {
    Soak(10'000, 7);
}

// Minutes under the sanitizers; the release build's tests run it.
TEST(SoakTest, HundredThousandRandomActions) {
#ifdef MATCHSTICKS_ASAN
    GTEST_SKIP() << "run in the release build";
#else
    Soak(100'000, 20261223);
#endif
}

}  // namespace
