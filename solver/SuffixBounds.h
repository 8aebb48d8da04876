#pragma once

#include <array>
#include <cstdint>

#include "solver/CellOptions.h"
#include "solver/MatchCost.h"
#include "solver/Syntax.h"

// Bounds on what the cells from a given one to the end of the row can still take away and drop
// in, worked out once per search so that the walk cuts a hopeless prefix before entering it.
class SuffixBounds {
public:
    SuffixBounds(const Options& options, int budget, MoveRules rules);

    // One step from a cell and state, with the options of its class in that cell and the
    // fewest matches the cells after it must take away and drop in.
    struct Step {
        CharacterClass type;
        Syntax next;
        std::uint8_t first;  // the options cell.all[first .. end)
        std::uint8_t end;
        // Kept small: the walks read these tables at every step.
        std::int16_t restRemoved;
        std::int16_t restAdded;

        MatchCost Rest() const { return {restRemoved, restAdded}; }
    };
    struct Steps {
        std::array<Step, ClassCount> steps;
        std::uint8_t count;
        const Step* begin() const { return steps.data(); }
        const Step* end() const { return steps.data() + count; }
    };

    // The steps from `cell` in `state` that some option of the cell can take within the budget,
    // with the cheapest end of the row; the others would find no option to take.
    const Steps& StepsWorthTaking(std::size_t cell, Syntax state) const {
        return steps[cell][state];
    }

    // Whether a prefix of this cost needs more matches than the cells from `cell` on can still
    // give.
    bool OwesTooMany(std::size_t cell, MatchCost cost) const {
        return cost.added - cost.removed > std::min(budget - cost.removed, most[cell].removed);
    }
    // Under MoveOnly, whether the matches a prefix takes beyond those it needs find room in the
    // cells from `cell` on.
    bool CanPlaceSpare(std::size_t cell, MatchCost cost) const {
        return rules == MoveRules::Game || cost.removed - cost.added <= most[cell].added;
    }
    // Whether a whole row of this cost is a move list: every match dropped in was taken out
    // somewhere (under MoveOnly, and none is left over).
    bool Balanced(MatchCost cost) const {
        return rules == MoveRules::Game ? cost.added <= cost.removed : cost.added == cost.removed;
    }

private:
    int budget;
    MoveRules rules;
    // The most the cells from each one on may take away and drop in, within the budget.
    std::array<MatchCost, Solver::MaxCells + 1> most{};
    // The cheapest way to end the row from every cell and state, the two counts apart.
    std::array<std::array<MatchCost, SyntaxCount>, Solver::MaxCells + 1> least{};
    std::array<std::array<Steps, SyntaxCount>, Solver::MaxCells> steps;  // filled for the row
};
