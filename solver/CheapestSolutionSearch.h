#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "solver/SearchBudget.h"
#include "solver/Solver.h"

// The solution Solver::Solve lists first for a row within `moves` moves (the cheapest, then the
// first by text, with one shortest way there), searched a number of steps at a time, so that a
// game can spread the search over frames and stay responsive: the budgets of 1, 2, ... moves in
// turn, until one holds a right row, which is then the cheapest. Throws what Solve throws for a
// row or a budget it does not take.
class CheapestSolutionSearch {
public:
    enum class State {
        Searching,
        Found,       // Result() holds the solution
        NoSolution,  // none within the moves
        TooBig,      // the budget ran out first; Why() says what
    };

    CheapestSolutionSearch(MoveRules rules, std::span<const CellMask> row, int moves,
                           SearchBudget budget);
    ~CheapestSolutionSearch();
    CheapestSolutionSearch(const CheapestSolutionSearch&) = delete;
    CheapestSolutionSearch& operator=(const CheapestSolutionSearch&) = delete;

    // Searches on for about `steps` more steps (never past the budget); the state after.
    State Advance(std::uint64_t steps);
    // Searches to the end within the budget.
    State Finish();

    State Current() const { return state; }
    const std::optional<Solution>& Result() const { return result; }
    const std::string& Why() const { return why; }
    const SearchBudget& Budget() const { return budget; }

private:
    struct Stage;  // the search within one number of moves

    Solver solver;
    std::vector<CellMask> row;
    int moves;
    int stageMoves;
    SearchBudget budget;
    std::unique_ptr<Stage> stage;
    State state = State::Searching;
    std::optional<Solution> result;
    std::string why;
};
