#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "rules/SideValue.h"
#include "solver/CellOptions.h"
#include "solver/LeftSides.h"
#include "solver/MatchCost.h"
#include "solver/PruningWalk.h"
#include "solver/SuffixBounds.h"

// Finds the right rows by meeting in the middle at the equal sign. A first walk lists every left
// side, up to and including an equal sign, with its value; those of one equal sign are then put
// in buckets by value, and a second walk over the right sides that can follow that equal sign
// matches each with the left sides of its value. That costs the sum of the two sides' variants
// instead of their product, and only the left sides are kept: far fewer than the right ones,
// since the left walk is cut by the budget the rest of the row needs. Values are carried along
// the walks, so each character is evaluated once per branch. `found` gets the option index of
// every cell and the row's cost, and returns false to end the search.
//
// The search goes a number of steps at a time (Advance), so that it can be spread over frames;
// each cell entered and each left side compared with a right one is a step.
template <class Found>
class SolutionSearch {
public:
    SolutionSearch(const Options& options, int budget, MoveRules rules, std::size_t sideBytes,
                   Found& found)
        : options(options),
          bounds(options, budget, rules),
          budget(budget),
          found(found),
          sides(sideBytes, budget),
          leftVisitor(*this),
          rightVisitor(*this),
          leftWalk(options, bounds, budget, leftVisitor),
          rightWalk(options, bounds, budget, rightVisitor) {
        leftWalk.Begin(0, LeftStart, {});
    }

    // Searches on until `until` steps have been taken in all; true once the search is over.
    // Throws SearchTooBig when the left sides would pass their limit in bytes.
    bool Advance(std::uint64_t until);

    std::uint64_t Steps() const { return leftWalk.Steps() + rightWalk.Steps(); }

private:
    // The left sides, each kept at its equal sign.
    struct LeftVisitor {
        static constexpr bool Balances = true;
        static constexpr bool Drains = false;
        explicit LeftVisitor(SolutionSearch& search) : search(search) {}
        SolutionSearch& search;
        std::int32_t value = 0;  // of the side before the equal sign whose options are tried

        bool StepReady(std::size_t, const SuffixBounds::Step& step, const SideValue& side) {
            if (step.type != EqualClass) {
                return true;
            }
            const auto before = side.Value();
            value = before.value_or(0);
            return before.has_value();  // a division by zero or a number beyond 32 bits
        }
        bool Take(std::size_t cell, const SuffixBounds::Step& step, const Option& option,
                  MatchCost now, SideValue& side) {
            if (step.type == EqualClass) {
                search.sides.Keep(cell, value, now, search.leftWalk.Chosen());
                return false;
            }
            return side.Push(option.character);
        }
        bool Leaf(Syntax, MatchCost, const SideValue&) { return true; }
        bool Drain(std::uint64_t&, std::uint64_t) { return true; }
        bool Stopped() const { return false; }
    };

    // A right row costs the collector far more than a step of the walk: it is read out, and kept
    // or compared with the row kept for its text.
    static constexpr std::uint64_t FoundSteps = 64;

    // The right sides after the equal sign being matched, each matched as it is completed.
    struct RightVisitor {
        static constexpr bool Balances = false;  // the left side may bring matches to spare
        static constexpr bool Drains = true;
        explicit RightVisitor(SolutionSearch& search) : search(search) {}
        SolutionSearch& search;
        std::size_t equal = 0;
        std::int32_t value = 0;  // of the right side being matched
        MatchCost cost;          // of the right side being matched
        const LeftSides::Head* at = nullptr;
        const LeftSides::Head* end = nullptr;

        bool StepReady(std::size_t, const SuffixBounds::Step&, const SideValue&) { return true; }
        bool Take(std::size_t, const SuffixBounds::Step&, const Option& option, MatchCost,
                  SideValue& side) {
            return side.Push(option.character);
        }
        bool Leaf(Syntax state, MatchCost now, const SideValue& side) {
            if (state == RightNumber) {
                if (const auto right = side.Value()) {
                    const auto candidates = search.sides.Candidates(*right);
                    value = *right;
                    cost = now;
                    at = candidates.data();
                    end = at + candidates.size();
                }
            }
            return true;
        }
        // The right side just walked with every left side of its value. The place and the count
        // are held in locals and written back before a row is handed on, which may throw.
        bool Drain(std::uint64_t& steps, std::uint64_t until) {
            const LeftSides::Head* next = at;
            std::uint64_t taken = steps;
            bool drained = true;
            while (next != end) {
                if (taken >= until) {
                    drained = false;
                    break;
                }
                ++taken;
                const LeftSides::Head& head = *next++;
                if (head.value != value || cost.removed + head.removed > search.budget) {
                    continue;
                }
                const MatchCost total = cost + head.Cost();
                if (!search.bounds.Balanced(total)) {
                    continue;
                }
                taken += FoundSteps;
                at = next;
                steps = taken;
                if (!HandOn(head, total)) {
                    search.stopped = true;
                    next = end;
                }
            }
            at = next;
            steps = taken;
            return drained;
        }
        // Hands on the row of this left side and the right side just walked.
        bool HandOn(const LeftSides::Head& head, MatchCost total) {
            const std::uint8_t* choices = search.sides.Choices(head);
            std::copy(choices, choices + equal + 1, search.choice.begin());
            const auto& right = search.rightWalk.Chosen();
            std::copy(right.begin() + static_cast<std::ptrdiff_t>(equal + 1),
                      right.begin() + static_cast<std::ptrdiff_t>(search.options.size()),
                      search.choice.begin() + static_cast<std::ptrdiff_t>(equal + 1));
            return search.found(
                std::span<const std::uint8_t>(search.choice.data(), search.options.size()), total);
        }
        bool Stopped() const { return search.stopped; }
    };

    // The next equal sign with left sides, from `equal` on; its right walk begun.
    bool BeginRight(std::size_t from) {
        for (std::size_t equal = from; equal + 1 < options.size(); ++equal) {
            if (sides.Any(equal)) {
                sides.Select(equal);
                rightVisitor.equal = equal;
                rightWalk.Begin(equal + 1, RightStart, sides.Least(equal));
                return true;
            }
        }
        return false;
    }

    enum class Phase { Left, Right, Over };

    const Options& options;
    SuffixBounds bounds;
    int budget;
    Found& found;
    LeftSides sides;
    LeftVisitor leftVisitor;
    RightVisitor rightVisitor;
    PruningWalk<LeftVisitor> leftWalk;
    PruningWalk<RightVisitor> rightWalk;
    Phase phase = Phase::Left;
    std::array<std::uint8_t, Solver::MaxCells> choice{};
    bool stopped = false;
};

template <class Found>
bool SolutionSearch<Found>::Advance(std::uint64_t until) {
    if (phase == Phase::Left) {
        if (!leftWalk.Advance(until)) {
            return false;
        }
        sides.GroupByEqualSign();
        phase = BeginRight(0) ? Phase::Right : Phase::Over;
    }
    while (phase == Phase::Right) {
        const std::uint64_t left = leftWalk.Steps();
        if (!rightWalk.Advance(until > left ? until - left : 0)) {
            return false;
        }
        phase = !stopped && BeginRight(rightVisitor.equal + 1) ? Phase::Right : Phase::Over;
    }
    return true;
}
