#pragma once

#include <array>
#include <cstdint>

#include "rules/SideValue.h"
#include "solver/CellOptions.h"
#include "solver/MatchCost.h"
#include "solver/SuffixBounds.h"
#include "solver/Syntax.h"

// The solver's one pruning loop: depth first over the cells, one option per cell, each class
// the syntax allows next tried with its options cheapest first, and every branch cut before it
// is entered when its cheapest end no longer fits the budget. The walk can stop after any number
// of steps and go on later from there, so that a search can be spread over frames: it recurses
// as a plain depth-first walk does (each cell's place is then held in registers), and only when
// it stops does each cell write down where it stood, from the deepest up; going on, the walk
// comes down that path again and carries on from its end.
//
// The visitor decides what a walk is for:
//   static constexpr bool Balances;  // cut prefixes that cannot balance their matches
//   static constexpr bool Drains;    // Drain is called before every step
//   bool StepReady(cell, step, side)   // whether the walk tries this step's options at all; asked
//                    // again for the step a walk stopped in when it goes on
//   bool Take(cell, step, option, cost, side)  // whether to enter the next cell, with `cost`
//                    // the row's so far and the option's index in Chosen() already; `side`, the
//                    // side as read before the cell, is to be read on with the option's character
//   bool Leaf(state, cost, side)       // a row filled to its end; false ends the walk
//   bool Drain(steps, until)           // work left from a leaf; false when it stopped at until
//   bool Stopped()                     // after Drain: whether the walk is to end
template <class Visitor>
class PruningWalk {
public:
    PruningWalk(const Options& options, const SuffixBounds& bounds, int budget, Visitor& visitor)
        : bounds(bounds), budget(budget), visitor(visitor), cells(options.size()) {
        for (std::size_t cell = 0; cell < options.size(); ++cell) {
            cellOptions[cell] = options[cell]->all.data();
        }
    }

    // A walk over the cells from `cell` to the end, begun in `state`, with `spent` taken by
    // the cells before it; counts as one step.
    void Begin(std::size_t cell, Syntax state, MatchCost spent, const SideValue& side = {}) {
        limit = {budget - spent.removed, budget - spent.added};
        base = cell;
        ++steps;
        path[cell] = {side, {}, state, 0, NotBegun, false};
        over = false;
    }

    // Walks on until `until` steps have been taken in all; true once the walk is over.
    bool Advance(std::uint64_t until);

    bool Over() const { return over; }
    // Steps taken so far: cells entered and whatever the visitor counts.
    std::uint64_t Steps() const { return steps; }
    // The index of the option taken in each cell of the prefix being walked, from the first
    // cell walked on.
    const OptionRow& Chosen() const { return chosen; }

private:
    using Step = SuffixBounds::Step;

    // How a walk over the cells from one on ended.
    enum class Outcome { Done, Paused, Ended };

    // Where one cell stood when the walk stopped: what it was entered with, the step it was
    // trying and its next option, or the option whose next cell it was in.
    struct Place {
        SideValue side;
        MatchCost cost;  // taken by the cells before it
        Syntax state;
        std::uint8_t step;     // of StepsWorthTaking
        std::uint32_t option;  // NotBegun: the cell's steps are still to be tried
        bool inside;           // the walk stopped in the cells after `option`
    };
    static constexpr std::uint32_t NotBegun = ~std::uint32_t{0};

    // The cells from `cell` on, entered in `state` with `cost` taken by those before; when
    // resuming, from where the walk stopped in them.
    template <bool Resuming>
    Outcome Visit(std::size_t cell, Syntax state, MatchCost cost, const SideValue& side);

    const SuffixBounds& bounds;
    int budget;
    Visitor& visitor;
    std::size_t cells;
    MatchCost limit;  // what the cells walked may take: the budget less what those before took
    std::size_t base = 0;
    bool over = true;
    std::uint64_t steps = 0;
    std::uint64_t until = 0;
    std::array<const Option*, Solver::MaxCells> cellOptions{};
    // Kept in the walk, not behind a pointer: the walk stores into it at every option it takes.
    OptionRow chosen{};
    std::array<Place, Solver::MaxCells> path;  // written where the walk stops, read as it goes on
};

template <class Visitor>
bool PruningWalk<Visitor>::Advance(std::uint64_t stepsUntil) {
    if constexpr (Visitor::Drains) {
        if (!over) {
            if (!visitor.Drain(steps, stepsUntil)) {
                return false;
            }
            over = visitor.Stopped();
        }
    }
    if (over) {
        return true;
    }
    if (steps >= stepsUntil) {
        return false;
    }
    until = stepsUntil;
    const Place& first = path[base];
    over = Visit<true>(base, first.state, first.cost, first.side) != Outcome::Paused;
    return over;
}

template <class Visitor>
template <bool Resuming>
typename PruningWalk<Visitor>::Outcome PruningWalk<Visitor>::Visit(std::size_t cell, Syntax state,
                                                                   MatchCost cost,
                                                                   const SideValue& side) {
    const auto& worth = bounds.StepsWorthTaking(cell, state);
    const Step* step = worth.begin();
    // Where the walk stopped in this cell, if it did: the step, and the option to go on from or
    // whose next cell it stopped in.
    std::uint32_t resumeAt = NotBegun;
    bool resumeInside = false;
    if constexpr (Resuming) {
        const Place& place = path[cell];
        if (place.option != NotBegun) {
            step += place.step;
            resumeAt = place.option;
            resumeInside = place.inside;
        }
    }
    // Where the walk stopped in this cell, for the cells before it to add their places to.
    const auto stop = [&](const Step& at, std::uint32_t option, bool inside) {
        path[cell] = {side,   cost,  state, static_cast<std::uint8_t>(&at - worth.begin()),
                      option, inside};
        return Outcome::Paused;
    };
    const Option* const all = cellOptions[cell];
    // Read once: the stores of the walk are of chars, which could otherwise change the count.
    const Step* const last = worth.end();
    for (; step != last; ++step) {
        if (!visitor.StepReady(cell, *step, side)) {
            continue;
        }
        // What this cell may still take away and drop in, with the cheapest end of the row.
        const MatchCost room{limit.removed - cost.removed - step->restRemoved,
                             limit.added - cost.added - step->restAdded};
        std::uint32_t i = step->first;
        if constexpr (Resuming) {
            if (resumeAt != NotBegun) {
                i = resumeAt;
                resumeAt = NotBegun;
                if (resumeInside) {
                    resumeInside = false;
                    const Place& next = path[cell + 1];
                    const Outcome outcome = Visit<true>(cell + 1, next.state, next.cost, next.side);
                    if (outcome != Outcome::Done) {
                        return outcome == Outcome::Paused ? stop(*step, i, true) : outcome;
                    }
                    ++i;
                }
            }
        }
        const std::uint32_t end = step->end;
        for (; i < end; ++i) {
            const Option& option = all[i];
            if (option.removed > room.removed) {
                break;  // cheapest first within a class
            }
            // Those of the same cost after this one drop in no fewer matches: skipped with it.
            if (option.added > room.added) {
                i = option.nextCost - 1u;
                continue;
            }
            const MatchCost now = cost + option.Cost();
            if (Visitor::Balances && bounds.OwesTooMany(cell + 1, now)) {
                i = option.nextCost - 1u;
                continue;
            }
            if (Visitor::Balances && !bounds.CanPlaceSpare(cell + 1, now)) {
                continue;
            }
            chosen[cell] = static_cast<std::uint8_t>(i);
            SideValue after = side;
            if (!visitor.Take(cell, *step, option, now, after)) {
                continue;
            }
            ++steps;
            if (cell + 1 < cells) {
                if (steps >= until) [[unlikely]] {
                    path[cell + 1] = {after, now, step->next, 0, NotBegun, false};
                    return stop(*step, i, true);
                }
                const Outcome outcome = Visit<false>(cell + 1, step->next, now, after);
                if (outcome != Outcome::Done) [[unlikely]] {
                    return outcome == Outcome::Paused ? stop(*step, i, true) : outcome;
                }
                continue;
            }
            if (!visitor.Leaf(step->next, now, after)) {
                return Outcome::Ended;
            }
            if constexpr (Visitor::Drains) {
                if (!visitor.Drain(steps, until)) {
                    return stop(*step, i + 1, false);
                }
                if (visitor.Stopped()) {
                    return Outcome::Ended;
                }
            }
            if (steps >= until) [[unlikely]] {
                return stop(*step, i + 1, false);
            }
        }
    }
    return Outcome::Done;
}
