/*
 * Drives the run as a coroutine that repeats one cycle: wait until the screens are at rest, see
 * which view is fully open, then either press that view's button or solve the equation on show.
 * Solving reads the row and the step count back from the live views, searches across frames, turns
 * each move into pointer events and checks the cells after every drop. Between equations only the
 * report, the start time and the settings carry over. An AutoplayFailure thrown in any of the
 * nested routines ends up in Run, which passes its message to Finish.
 */
#include "autoplay/Autoplay.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>

#include "autoplay/PointerAim.h"
#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/EndView.h"
#include "game/FirstRunView.h"
#include "game/GameOverView.h"
#include "game/HelpView.h"
#include "game/SuccessView.h"
#include "launch/GameLaunch.h"
#include "play/GameView.h"
#include "play/MatchCell.h"
#include "play/SelectView.h"
#include "play/TopView.h"
#include "rules/Calculator.h"
#include "solver/CheapestSolutionSearch.h"
#include "views/ViewMgr.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Toolkit::UI::ViewState;

// Why a run cannot go on; caught at the top of the run and put in the report.
class AutoplayFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Null counts as not open, so the result of Find can be passed straight in. A view that is still
// animating does not count either, so its button is not pressed while it moves.
bool FullyOpen(const Toolkit::UI::View<>* view) {
    return view && view->State() == ViewState::Open;
}

bool Animating(const Toolkit::UI::View<>& view) {
    return view.State() == ViewState::OpenAnimating || view.State() == ViewState::CloseAnimating;
}

std::string RowText(const std::vector<CellMask>& row) {
    std::vector<MatchCode> codes;
    codes.reserve(row.size());
    for (const CellMask mask : row) {
        codes.push_back(GlyphTable::ToCode(mask));
    }
    return Calculator::CodeToString(codes);
}

// Cells are counted from 1 in messages and positions are left as they are: cell 0, position 3
// reads "cell 1 position 3".
std::string PlaceText(const MatchPlace& place) {
    return Engine::Format("cell {0} position {1}", place.cell + 1, place.position);
}

}  // namespace

// The launch is checked before the node is created, so a rejected one adds nothing to the scene.
// The routines read `pace` again at each wait and drag, so a change made during the run applies
// from the next one.
Autoplay& Autoplay::Attach(Engine::Scene& scene, const GameLaunch& launch, AutoplayPace pace) {
    if (!launch.root) {
        throw std::invalid_argument("launch: the game has no launch objects");
    }
    Autoplay& autoplay = scene.CreateNode("Autoplay").AddComponent<Autoplay>();
    autoplay.root = launch.root;
    autoplay.pace = pace;
    return autoplay;
}

void Autoplay::Start() {
    startTime = GetScene().Time();
    StartRoutine(Run());
}

// Null covers three cases: no view manager, a view that is not loaded, and a component of another
// type. A view that is found may still be closed, so callers look at its state as well.
template <class T>
T* Autoplay::Find() const {
    Toolkit::UI::ViewMgr* manager = Toolkit::UI::ViewMgr::Current();
    Toolkit::UI::IView<>* view = nullptr;
    if (!manager || !manager->Loader().Exist(Toolkit::UI::ViewClass::Of<T>(), view)) {
        return nullptr;
    }
    return dynamic_cast<T*>(&view->ViewComponent());
}

GameView& Autoplay::Play() const {
    GameView* play = Find<GameView>();
    if (!play) {
        throw AutoplayFailure("the play screen is not loaded");
    }
    return *play;
}

Engine::Routine Autoplay::Run() {
    std::string failure;
    try {
        // Find is asked first because Play throws while the screen is not loaded, which would end
        // the run instead of waiting for it.
        co_await Until([this] { return Find<GameView>() && !Play().matchCells.empty(); },
                       "the first equation");
        while (true) {
            // Until asks for no frame when its condition already holds, so this wait keeps every
            // pass, including those that `continue`, at least one frame apart.
            co_await Engine::NextFrame();
            co_await Until([this] { return Settled(); }, "the screens coming to rest");
            if (FullyOpen(Find<EndView>())) {
                report.reachedEnd = true;
                break;
            }
            if (FullyOpen(Find<GameOverView>())) {
                throw AutoplayFailure("the game-over screen is open");
            }
            if (FullyOpen(Find<SelectView>())) {
                throw AutoplayFailure("the picker is open with no drop of ours to settle");
            }
            if (FullyOpen(Find<FirstRunView>())) {
                // The first run asks for the help: the top bar's help button closes it.
                TopView* top = Find<TopView>();
                if (!top || !top->help) {
                    throw AutoplayFailure("the first-run view is open and there is no help button");
                }
                co_await Click(top->help->GetNode(), "the help button");
                continue;
            }
            if (HelpView* help = Find<HelpView>(); FullyOpen(help)) {
                if (!help->close) {
                    throw AutoplayFailure("the help view has no close button");
                }
                co_await Click(help->close->GetNode(), "the help view's close button");
                continue;
            }
            if (SuccessView* success = Find<SuccessView>(); FullyOpen(success)) {
                if (!success->button) {
                    throw AutoplayFailure("the success screen has no button");
                }
                co_await Click(success->button->GetNode(), "the success button");
                continue;
            }
            // Reached only when none of the views above is fully open, which leaves the play
            // screen as the thing to act on.
            co_await SolveShownEquation();
        }
    } catch (const AutoplayFailure& error) {
        failure = error.what();
    }
    // Both endings meet here, so the report is completed in one place; an empty message means that
    // the end view was reached.
    Finish(std::move(failure));
}

// Expects the screens at rest with the row uncovered. On return the equation is in the report and
// the success screen is open; its button is left to the next pass of Run.
Engine::Routine Autoplay::SolveShownEquation() {
    GameView& play = Play();
    AutoplaySolved solved;
    // The indices count from 0 and the report from 1: level index 0 with equation index 2 is
    // reported as level 1, equation 3.
    solved.level = play.levelIndex + 1;
    solved.second = play.equationIndex + 1;
    const std::vector<CellMask> start = ShownRow();
    solved.equation = RowText(start);
    solved.budget = ShownSteps();
    const std::string where = Engine::Format("level {0} equation {1} ({2})", solved.level,
                                             solved.second, solved.equation);

    // The cheapest solution, a share of the search a frame, so that a row slow to search never
    // holds a frame up: the shipped ones take a fraction of the first share.
    std::optional<CheapestSolutionSearch> search;
    // Other exception types are turned into an AutoplayFailure here, because that is the type Run
    // catches, and the message gains the level and the row. The budget is capped at
    // Solver::MaxMoves, so a larger step count does not deepen the search.
    try {
        search.emplace(MoveRules::Game, start, std::min(solved.budget, Solver::MaxMoves),
                       SearchBudget());
    } catch (const std::exception& error) {
        throw AutoplayFailure(where + ": the solver gave up: " + error.what());
    }
    while (search->Advance(SearchStepsPerFrame) == CheapestSolutionSearch::State::Searching) {
        co_await Engine::NextFrame();
    }
    if (search->Current() == CheapestSolutionSearch::State::TooBig) {
        throw AutoplayFailure(where + ": the solver gave up: " + search->Why());
    }
    if (search->Current() == CheapestSolutionSearch::State::NoSolution) {
        throw AutoplayFailure(
            Engine::Format("{0}: no solution within {1} steps", where, solved.budget));
    }
    // Cheapest first: no row on the way there is right already.
    std::vector<MatchMove> pending = search->Result()->moves;
    // The pending moves name cells by index in this particular row. The serial is compared after
    // every move, so they are not played on a row that has replaced it.
    const std::uint64_t serial = play.RowSerial();
    while (!pending.empty()) {
        // A move can be played once its match stands there and its target is free; the
        // solver's order comes first.
        const auto playable = [&](const MatchMove& move) {
            const auto& cells = play.matchCells;
            const auto holds = [&](const MatchPlace& place) {
                return place.cell >= 0 && static_cast<std::size_t>(place.cell) < cells.size() &&
                       cells[static_cast<std::size_t>(place.cell)]->ContainsItem(place.position);
            };
            // `holds` is also false for a cell or position that does not exist, so both are
            // checked here before an empty place counts as free.
            const auto free = [&](const MatchPlace& place) {
                return place.cell >= 0 && static_cast<std::size_t>(place.cell) < cells.size() &&
                       cells[static_cast<std::size_t>(place.cell)]->PositionOf(place.position) &&
                       !holds(place);
            };
            return holds(move.from) && (!move.to || free(*move.to));
        };
        // If the first move goes to cell 2 position 4 and the second takes the match away from
        // there, the first is passed over, the second is played, and the first is found again on
        // the next turn of the loop.
        const auto next = std::find_if(pending.begin(), pending.end(), playable);
        if (next == pending.end()) {
            throw AutoplayFailure(where + ": none of the solver's remaining moves can be played");
        }
        // Copied out first, since erasing the element invalidates the iterator.
        const MatchMove move = *next;
        pending.erase(next);
        co_await PlayMove(move, solved);
        if (play.RowSerial() != serial) {
            throw AutoplayFailure(where + ": the row was rebuilt in the middle of the solution");
        }
        if (Toolkit::UI::ViewMgr::IsOpen<SuccessView>() ||
            Toolkit::UI::ViewMgr::IsOpen<GameOverView>()) {
            break;
        }
    }
    // Success has to be fully open, as its button is pressed next. For game over, being open at
    // all is enough, because it only leads to the failure below.
    co_await Until(
        [this] {
            return FullyOpen(Find<SuccessView>()) || Toolkit::UI::ViewMgr::IsOpen<GameOverView>();
        },
        "the success screen");
    solved.answer = RowText(ShownRow());
    if (Toolkit::UI::ViewMgr::IsOpen<GameOverView>()) {
        throw AutoplayFailure(Engine::Format("{0}: out of steps after {1} moves, the row reads {2}",
                                             where, solved.moves, solved.answer));
    }
    // Each drop, deletions included, must cost one step on the top bar: with a budget of 5 and 2
    // moves it has to show 3.
    if (solved.moves > solved.budget || ShownSteps() != solved.budget - solved.moves) {
        throw AutoplayFailure(Engine::Format("{0}: {1} moves in a budget of {2}, {3} steps shown",
                                             where, solved.moves, solved.budget, ShownSteps()));
    }
    report.solved.push_back(std::move(solved));
}

// Plays one move as press, lift, drag and release, then confirms the result on the cells. `solved`
// is a reference into the awaiting routine, which has to stay alive until this one ends.
Engine::Routine Autoplay::PlayMove(MatchMove move, AutoplaySolved& solved) {
    GameView& play = Play();
    MatchCell& source = *play.matchCells.at(static_cast<std::size_t>(move.from.cell));
    const Engine::Node* position = source.PositionOf(move.from.position);
    if (!position) {
        throw AutoplayFailure("no match position at " + PlaceText(move.from));
    }
    // The match follows the pointer keeping the point where it was gripped, so letting go at
    // the target plus that grip lands the match's centre right on the target.
    const PointerAim aim(GetScene());
    const std::optional<Vec3> gripped = aim.Grip(*position);
    if (!gripped) {
        throw AutoplayFailure("the match at " + PlaceText(move.from) + " cannot be pressed");
    }
    const Vec3 grip = *gripped;
    // For example, a match centred at x 100 and gripped at 112 has an offset of 12; for a target
    // at 300 the pointer lets go at 312, which puts the centre at 300.
    const Vec3 offset = grip - position->Transform().Position();
    Vec3 target;
    MatchCell* landing = nullptr;
    if (move.to) {
        landing = play.matchCells.at(static_cast<std::size_t>(move.to->cell));
        target = landing->GetPosition(move.to->position).position;
    } else {
        if (!play.deleteArea) {
            throw AutoplayFailure("the play screen has no delete area");
        }
        target = PointerAim::Centre(play.deleteArea->GetNode());
    }
    const Vec2 press = aim.ToScreen(grip);
    const Vec2 release = aim.ToScreen(target + offset);

    co_await Think();
    Engine::EventSystem& events = Engine::EventSystem::Of(GetScene());
    events.MouseDown(press);
    co_await Engine::NextFrame();
    // Lifted clear of the drag threshold first: a target on the same spot (another position of
    // the same cell) would otherwise never start a drag.
    const Vec2 lift = press + Vec2{0, -(events.DragThreshold() * 2 + 20)};
    events.MouseMove(lift);
    co_await Engine::NextFrame();
    if (source.DragCode() != move.from.position) {
        // The button is released before the throw, so the failed run does not leave the pointer
        // pressed.
        events.MouseUp(lift);
        throw AutoplayFailure("the match at " + PlaceText(move.from) + " did not come up");
    }
    // Three frames put the pointer at 1/3, 2/3 and the whole way, so the last move is already at
    // the release point. A pace of 0 or less still gets one move, which also keeps the division
    // valid.
    const int frames = std::max(pace.dragFrames, 1);
    for (int i = 1; i <= frames; ++i) {
        events.MouseMove(
            Vec2::Lerp(lift, release, static_cast<float>(i) / static_cast<float>(frames)));
        co_await Engine::NextFrame();
    }
    events.MouseUp(release);
    ++solved.moves;
    solved.deletions += move.to ? 0 : 1;
    // Until tests its condition at once, so this frame lets the game react to the release before
    // Settled is asked.
    co_await Engine::NextFrame();

    // Several positions on the target's spot: the picker asks which one.
    co_await Until([this] { return Settled() || FullyOpen(Find<SelectView>()); },
                   "the drop settling");
    if (FullyOpen(Find<SelectView>())) {
        if (!move.to) {
            throw AutoplayFailure("the picker opened for a deletion");
        }
        co_await Choose(move.to->position);
        ++solved.choices;
        co_await Until([this] { return Settled(); }, "the chosen move landing");
    }
    // `landing` is null for a deletion, which leaves only the source to check. A move must pass
    // both tests, target filled and source emptied, because the remaining moves assume that row.
    if (landing && !landing->ContainsItem(move.to->position)) {
        throw AutoplayFailure("the match from " + PlaceText(move.from) + " did not land on " +
                              PlaceText(*move.to));
    }
    if (source.ContainsItem(move.from.position)) {
        throw AutoplayFailure("the match at " + PlaceText(move.from) + " is still there");
    }
}

Engine::Routine Autoplay::Choose(std::int32_t code) {
    // Options are matched to nodes by index, child i for items[i], so the two counts must agree
    // before one is clicked.
    co_await Until(
        [this] {
            const SelectView* picker = Find<SelectView>();
            return FullyOpen(picker) && picker->panel && picker->Data() &&
                   picker->panel->ChildCount() == picker->Data()->items.size();
        },
        "the picker's options");
    const SelectView& picker = *Find<SelectView>();
    const auto& items = picker.Data()->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].code == code) {
            co_await Click(picker.panel->Child(i), Engine::Format("the picker's option {0}", code));
            co_return;
        }
    }
    throw AutoplayFailure(Engine::Format("the picker does not offer position {0}", code));
}

Engine::Routine Autoplay::Click(const Engine::Node& control, std::string what) {
    co_await Think();
    const PointerAim aim(GetScene());
    const Vec3 centre = PointerAim::Centre(control);
    // Tested after the thinking pause, so it judges the screen as it is when the press is made.
    if (!aim.Reaches(centre, control)) {
        throw AutoplayFailure(what + " is covered or not shown");
    }
    Engine::EventSystem& events = Engine::EventSystem::Of(GetScene());
    events.MouseDown(aim.ToScreen(centre));
    co_await Engine::NextFrame();
    events.MouseUp(aim.ToScreen(centre));
    co_await Engine::NextFrame();
}

// The condition is tested before the deadline, so one that comes true on the last frame still
// counts. Time is game time: with a patience of 10, a wait begun at 42 s fails on the first frame
// past 52 s. An exception from the condition itself passes straight through.
Engine::Routine Autoplay::Until(std::function<bool()> condition, std::string what) {
    const double deadline = GetScene().Time() + patienceSeconds;
    while (!condition()) {
        if (GetScene().Time() > deadline) {
            throw AutoplayFailure(Engine::Format("waited {0} s for {1}", patienceSeconds, what));
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine Autoplay::Think() {
    if (pace.thinkSeconds > 0) {
        co_await Engine::Seconds(pace.thinkSeconds);
    }
}

// True when no blocker is active, no match is being dragged, the cells are not tweening and no
// loaded view is animating. A view resting open still counts as settled, which is how Run gets to
// see it. Throws if the play screen is not loaded.
bool Autoplay::Settled() const {
    const GameView& play = Play();
    if (play.block && play.block->ActiveSelf()) {
        return false;
    }
    for (const MatchCell* cell : play.matchCells) {
        if (cell->DraggingItem()) {
            return false;
        }
    }
    if (play.cells && Engine::Tweens::IsTweening(*play.cells)) {
        return false;
    }
    const Toolkit::UI::ViewMgr* manager = Toolkit::UI::ViewMgr::Current();
    // Without a manager the views cannot be judged, so callers keep waiting until their patience
    // ends.
    if (!manager) {
        return false;
    }
    for (int kind = 0; kind < Toolkit::UI::kViewTypeCount; ++kind) {
        for (const auto* view :
             manager->Loader().GetLoadedViews(static_cast<Toolkit::UI::ViewType>(kind))) {
            const auto* base = dynamic_cast<const Toolkit::UI::View<>*>(&view->ViewComponent());
            if (base && Animating(*base)) {
                return false;
            }
        }
    }
    return true;
}

// Reads the cells themselves, so the same call gives the starting row before the moves and the
// answer after them.
std::vector<CellMask> Autoplay::ShownRow() const {
    std::vector<CellMask> row;
    for (const MatchCell* cell : Play().matchCells) {
        row.push_back(GlyphTable::ToMask(cell->GetCode()));
    }
    return row;
}

int Autoplay::ShownSteps() const {
    const TopView* top = Find<TopView>();
    if (!top || !top->step) {
        throw AutoplayFailure("the top bar shows no step count");
    }
    const std::string& text = top->step->GetText();
    int steps = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), steps);
    // The whole text has to be a number of 0 or more: "12" passes, "12/20" stops early at the
    // slash, "-3" is negative, and an empty text is a parse error.
    if (error != std::errc() || end != text.data() + text.size() || steps < 0) {
        throw AutoplayFailure("the top bar's step count reads \"" + text + "\"");
    }
    return steps;
}

// The report is complete and the error line written before the callback runs, so a callback that
// looks at either finds them in place.
void Autoplay::Finish(std::string failure) {
    report.failure = std::move(failure);
    report.seconds = GetScene().Time() - startTime;
    if (!report.failure.empty()) {
        Engine::Console::Error("autoplay: " + report.failure);
    }
    if (onFinished) {
        onFinished(report);
    }
}
