/*
 * Searches for a cheapest solution in slices, one stage per number of moves, so that a caller can
 * pause between slices. Advance builds a stage when there is none, runs it, charges its steps to
 * the budget, and then either finishes or goes on to one more move. The state leaves Searching
 * once and later calls change nothing.
 */
#include "solver/CheapestSolutionSearch.h"

#include "solver/CellOptions.h"
#include "solver/RowCollectors.h"
#include "solver/SolutionSearch.h"

struct CheapestSolutionSearch::Stage {
    Stage(const std::vector<CellMask>& row, int moves, MoveRules rules, std::size_t sideBytes)
        : options(TargetOptions(row, moves, rules)),
          cheapest{options, std::nullopt, {}, {}},
          search(options, moves, rules, sideBytes, cheapest) {}

    // Members are built in this order: cheapest is made from options, and search from both.
    Options options;
    CheapestRow cheapest;
    SolutionSearch<CheapestRow> search;
};

CheapestSolutionSearch::CheapestSolutionSearch(MoveRules rules, std::span<const CellMask> row,
                                               int moves, SearchBudget budget)
    : solver(rules), row(row.begin(), row.end()), moves(moves), budget(budget) {
    Solver::CheckMoves(moves);
    Solver::CheckRow(row);
    // The lists for one move already hold each readable cell's unchanged glyph, so stage 0 runs
    // only when no moves are allowed.
    stageMoves = moves == 0 ? 0 : 1;
    if (row.empty()) {
        state = State::NoSolution;  // nothing reads as a right equation
    }
}

CheapestSolutionSearch::~CheapestSolutionSearch() = default;

CheapestSolutionSearch::State CheapestSolutionSearch::Advance(std::uint64_t steps) {
    try {
        while (state == State::Searching && steps > 0) {
            if (!stage) {
                stage =
                    std::make_unique<Stage>(row, stageMoves, solver.Rules(), budget.SideBytes());
            }
            // The stage counts steps in total, so the target is before plus the slice: at 300
            // steps, with 100 asked and 40 left in the budget, it aims for 340.
            const std::uint64_t before = stage->search.Steps();
            const std::uint64_t slice = steps < budget.Left() ? steps : budget.Left();
            const bool over = stage->search.Advance(before + slice);
            const std::uint64_t taken = stage->search.Steps() - before;
            budget.Spend(taken);
            // Stops at 0 if the stage took more than asked, as the unsigned count would otherwise
            // wrap.
            steps -= taken < steps ? taken : steps;
            // A finished stage is handled before the budget is looked at, so an answer found on
            // the last step still counts.
            if (!over) {
                if (budget.Exhausted()) {
                    throw SearchBudget::TooManyRows(budget.Steps(), stageMoves);
                }
                continue;
            }
            if (const auto& best = stage->cheapest.best) {
                std::vector<CellMask> end = MasksOf(stage->options, *best);
                auto path = solver.MovesBetween(row, end);
                result = Solution{stage->cheapest.bestText, best->cost.removed, std::move(end),
                                  std::move(*path)};
                state = State::Found;
            } else if (stageMoves >= moves) {
                state = State::NoSolution;
            } else {
                ++stageMoves;
            }
            // Comes last because best refers into the stage.
            stage.reset();
        }
    } catch (const SearchTooBig& error) {
        stage.reset();
        state = State::TooBig;
        why = error.what();
    }
    return state;
}

CheapestSolutionSearch::State CheapestSolutionSearch::Finish() {
    while (state == State::Searching) {
        // Asks for at least 1 step, since Advance(0) does nothing and this loop would never end.
        Advance(budget.Left() > 0 ? budget.Left() : 1);
    }
    return state;
}
