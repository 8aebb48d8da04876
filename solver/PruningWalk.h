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
// is entered when its cheapest end no longer fits the budget. The walk keeps its place in a
// stack of its own rather than the call stack, so that it can stop after any number of steps
// and go on later from there: a search can be spread over frames.
//
// The visitor decides what a walk is for:
//   static constexpr bool Balances;  // cut prefixes that cannot balance their matches
//   static constexpr bool Drains;    // Drain is called before every step
//   bool StepReady(cell, step, side)   // whether the walk tries this step's options at all
//   bool Take(cell, step, option, index, cost, before, after)  // whether to enter the next
//                    // cell, with `cost` the row's so far and `after` the side read on from
//                    `before`
//   bool Leaf(state, cost, side)       // a row filled to its end; false ends the walk
//   bool Drain(steps, until)           // work left from a leaf; false when it stopped at until
//   bool Stopped()                     // after Drain: whether the walk is to end
template <class Visitor>
class PruningWalk {
public:
    PruningWalk(const Options& options, const SuffixBounds& bounds, int budget, Visitor& visitor)
        : options(options), bounds(bounds), budget(budget), visitor(visitor) {
        for (std::size_t cell = 0; cell < options.size(); ++cell) {
            cellOptions[cell] = options[cell]->all.data();
        }
    }

    // A walk over the cells from `cell` to the end, begun in `state`, with `spent` taken by
    // the cells before it; counts as one step.
    void Begin(std::size_t cell, Syntax state, MatchCost spent, const SideValue& side = {}) {
        offset = spent;
        base = cell;
        depth = 0;
        ++steps;
        frames[0].side = side;
        Enter(frames[0], cell, state, {});
        depth = 1;
    }

    // Walks on until `until` steps have been taken in all; true once the walk is over.
    bool Advance(std::uint64_t until);

    bool Over() const { return depth == 0; }
    // Steps taken so far: cells entered and whatever the visitor counts.
    std::uint64_t Steps() const { return steps; }

private:
    using Step = SuffixBounds::Step;

    // One cell being filled.
    struct Frame {
        SideValue side;       // the side as read before this cell
        const Option* all;    // the cell's options
        const Step* current;  // the step whose options are being tried
        const Step* next;
        const Step* last;
        MatchCost cost;  // taken by the cells before this one
        MatchCost room;  // what this cell may still take in the current step
        std::uint32_t option;
        std::uint32_t optionEnd;
    };

    // Readies the frame of `cell`; its side is in place already.
    void Enter(Frame& frame, std::size_t cell, Syntax state, MatchCost cost) {
        const auto& worth = bounds.StepsWorthTaking(cell, state);
        frame.all = cellOptions[cell];
        frame.next = worth.begin();
        frame.last = worth.end();
        frame.cost = cost;
        frame.option = frame.optionEnd = 0;
    }

    // Moves on to the frame's next step the visitor takes; false when there is none.
    bool NextStep(Frame& frame, std::size_t cell) {
        while (frame.next != frame.last) {
            const Step& step = *frame.next++;
            if (!visitor.StepReady(cell, step, frame.side)) {
                continue;
            }
            frame.current = &step;
            frame.room = {budget - offset.removed - frame.cost.removed - step.restRemoved,
                          budget - offset.added - frame.cost.added - step.restAdded};
            frame.option = step.first;
            frame.optionEnd = step.end;
            return true;
        }
        return false;
    }

    const Options& options;
    const SuffixBounds& bounds;
    int budget;
    Visitor& visitor;
    MatchCost offset;
    std::size_t base = 0;
    std::size_t depth = 0;  // frames in use; frames[depth - 1] fills cell base + depth - 1
    std::uint64_t steps = 0;
    std::array<const Option*, Solver::MaxCells> cellOptions{};
    // One more than the cells: the side a last cell reads is written past them.
    std::array<Frame, Solver::MaxCells + 1> frames;
};

template <class Visitor>
bool PruningWalk<Visitor>::Advance(std::uint64_t until) {
    if constexpr (Visitor::Drains) {
        if (!visitor.Drain(steps, until)) {
            return false;
        }
        if (visitor.Stopped()) {
            depth = 0;
        }
    }
    if (depth == 0) {
        return true;
    }
    if (steps >= until) {
        return false;
    }
    // The place in the walk is held in locals and written back only when it stops.
    const std::size_t cells = options.size();
    Visitor& walker = visitor;
    std::uint64_t taken = steps;
    Frame* frame = &frames[depth - 1];
    std::size_t cell = base + depth - 1;
    const auto pause = [&] {
        steps = taken;
        depth = static_cast<std::size_t>(frame - frames.data()) + 1;
        return false;
    };
    for (;;) {
        if (frame->option == frame->optionEnd && !NextStep(*frame, cell)) {
            if (frame == frames.data()) {
                depth = 0;
                steps = taken;
                return true;
            }
            --frame;
            --cell;
            continue;
        }
        // Held in locals: the stores the visitor makes could otherwise be taken to change them.
        const Option* const all = frame->all;
        const Step& step = *frame->current;
        const MatchCost room = frame->room;
        const MatchCost cost = frame->cost;
        const std::uint32_t end = frame->optionEnd;
        const SuffixBounds::Balance balance = bounds.BalanceFrom(cell + 1);
        std::uint32_t i = frame->option;
        bool entered = false;
        for (; i < end; ++i) {
            const Option& option = all[i];
            if (option.removed > room.removed) {
                i = end;  // cheapest first within a class
                break;
            }
            const MatchCost now = cost + option.Cost();
            if (option.added > room.added || (Visitor::Balances && balance.OwesTooMany(now))) {
                i = option.nextCost - 1u;  // the rest of this cost drop in no fewer
                continue;
            }
            if (Visitor::Balances && !balance.CanPlaceSpare(now)) {
                continue;
            }
            // Read in a local: the side's stores are of chars, which the compiler must otherwise
            // take to change anything in memory, the walk's place included.
            SideValue side;
            if (!walker.Take(cell, step, option, i, now, frame->side, side)) {
                continue;
            }
            ++taken;
            if (cell + 1 < cells) {
                frame->option = i + 1;
                frame[1].side = side;
                Enter(frame[1], cell + 1, step.next, now);
                entered = true;
                break;
            }
            if (!walker.Leaf(step.next, now, side)) {
                depth = 0;
                steps = taken;
                return true;
            }
            if constexpr (Visitor::Drains) {
                if (!walker.Drain(taken, until)) {
                    frame->option = i + 1;
                    return pause();
                }
                if (walker.Stopped()) {
                    depth = 0;
                    steps = taken;
                    return true;
                }
            }
            if (taken >= until) [[unlikely]] {
                frame->option = i + 1;
                return pause();
            }
        }
        if (!entered) {
            frame->option = end;
            continue;
        }
        ++frame;
        ++cell;
        if (taken >= until) [[unlikely]] {
            return pause();
        }
    }
}
