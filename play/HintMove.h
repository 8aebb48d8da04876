#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "play/Fwd.h"
#include "solver/CheapestSolutionSearch.h"
#include "solver/Solver.h"

// The row as it stands: each cell's matches, the picked-up one left out.
std::vector<CellMask> RowOf(const std::vector<MatchCell*>& cells);

// The hint's search for one row: one move of a shortest solution from `row` within `steps`
// moves, one that can be played at once (its match stands there and its target is free).
// Playing hint after hint therefore solves the row in its least number of moves. The search
// goes a frame's share at a time, so that the game stays responsive, within a budget of its
// own: a row too large to search in it has no hint.
class HintSearch {
public:
    // A frame's share: a few milliseconds of the release build. The whole budget: a few seconds
    // of frames; the left sides a hint keeps stay small beside the game.
    static constexpr std::uint64_t StepsPerFrame = 100'000;
    static constexpr std::uint64_t Steps = 20'000'000;
    static constexpr std::size_t SideBytes = std::size_t{32} << 20;

    enum class Outcome {
        Searching,
        Move,     // Move() holds it
        NoMove,   // the row is right, or nothing within the steps makes it right
        TooLarge  // the budget ran out before the answer
    };

    HintSearch(std::span<const CellMask> row, int steps, MoveRules rules = MoveRules::Game);

    // Searches on for at most `steps` steps; the outcome after.
    Outcome Advance(std::uint64_t steps = StepsPerFrame);
    // Searches to the end.
    Outcome Finish();

    Outcome Current() const { return outcome; }
    const std::optional<MatchMove>& Move() const { return move; }
    // The steps the search has taken so far.
    std::uint64_t Spent() const;

private:
    void Conclude();

    std::vector<CellMask> row;
    std::optional<CheapestSolutionSearch> search;
    Outcome outcome = Outcome::Searching;
    std::optional<MatchMove> move;
};

// The move a HintSearch run to its end finds; nothing when there is none, or the row is too
// large to search.
std::optional<MatchMove> HintMove(const Solver& solver, std::span<const CellMask> row, int steps);
