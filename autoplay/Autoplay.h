#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/AutoplayPace.h"
#include "autoplay/AutoplayReport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fwd.h"
#include "engine/core/Routine.h"
#include "play/Fwd.h"
#include "solver/Solver.h"

struct GameLaunch;

// Plays the game from launch to the end view the way a player does, through the pointer: it
// reads the row on the screen, has the solver find a shortest way to a right equation within
// the steps the top bar shows, and plays each move by pressing on the match, dragging it and
// letting go over its target position or over the delete area; it chooses in the picker when
// that opens, and presses the buttons of the first-run, help and success screens. Every press
// is aimed in screen pixels through the scene's camera and checked against what the canvas
// would hit there, so a covered or misplaced control stops the run instead of being bypassed.
//
//     Autoplay& autoplay = Autoplay::Attach(scene, launch, AutoplayPace::Fast());
//     while (!autoplay.Report().Finished()) scene.Step(1.0f / 60);
//
// A run that cannot go on (no solution within the budget, the game-over screen, a match that
// lands elsewhere, the game not reacting within `patienceSeconds`) stops with the reason in
// the report and one console error line.
class Autoplay final : public Engine::Behaviour {
public:
    AutoplayPace pace;
    // Game time to wait for the game to react to one action before giving up.
    float patienceSeconds = 10;
    // Steps of the solver's search a frame takes (within the search's budget, SearchBudget's
    // default): a few milliseconds of the release build.
    static constexpr std::uint64_t SearchStepsPerFrame = 200'000;
    // Runs once, when the run has ended either way.
    std::function<void(const AutoplayReport&)> onFinished;

    const AutoplayReport& Report() const { return report; }

    // Adds an autoplay, on a root node of its own, to a game made by LaunchGame.
    static Autoplay& Attach(Engine::Scene& scene, const GameLaunch& launch, AutoplayPace pace);

protected:
    void Start() override;

private:
    Engine::Routine Run();
    Engine::Routine SolveShownEquation();
    Engine::Routine PlayMove(MatchMove move, AutoplaySolved& solved);
    Engine::Routine Choose(std::int32_t code);
    Engine::Routine Click(const Engine::Node& control, std::string what);
    Engine::Routine Until(std::function<bool()> condition, std::string what);
    Engine::Routine Think();

    GameView& Play() const;
    template <class T>
    T* Find() const;
    bool Settled() const;
    std::vector<CellMask> ShownRow() const;
    int ShownSteps() const;
    void Finish(std::string failure);

    Engine::Node* root = nullptr;
    AutoplayReport report;
    double startTime = 0;
};
