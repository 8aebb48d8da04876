/*
 * Works out, before a walk starts, what the cells from each place to the end of the row can still
 * cost. From these bounds it lists the syntax steps worth taking at every cell and state. Both
 * bounds are filled from the last cell back, as each cell builds on the one after it, and the
 * steps come last because they read the finished `least`.
 */
#include "solver/SuffixBounds.h"

#include <algorithm>

SuffixBounds::SuffixBounds(const Options& options, int budget, MoveRules rules)
    : budget(budget), rules(rules) {
    const std::size_t cells = options.size();
    for (std::size_t i = cells; i-- > 0;) {
        // Capped at the budget: with a budget of 3, a cell that can lose 2 matches before a rest
        // that can lose 2 gives 3, not 4.
        most[i] = {std::min(budget, most[i + 1].removed + options[i]->most.removed),
                   std::min(budget, most[i + 1].added + options[i]->most.added)};
    }
    // A prefix that cannot end within the budget is not walked on.
    for (auto& states : least) {
        states.fill({Unreachable, Unreachable});
    }
    // A row may end in this state alone, so every other state past the last cell stays
    // unreachable.
    least[cells][RightNumber] = {0, 0};
    for (std::size_t i = cells; i-- > 0;) {
        const auto& ofClass = options[i]->least;
        for (std::size_t state = 0; state < SyntaxCount; ++state) {
            MatchCost& cheapest = least[i][state];
            for (const Transition& step : TransitionTable[state]) {
                const MatchCost& cell = ofClass[static_cast<std::size_t>(step.type)];
                const MatchCost& rest = least[i + 1][step.next];
                // The two minimums are taken apart and may come from different rows: endings of 0
                // removed, 2 added and 2 removed, 0 added give 0 and 0. That makes it a lower
                // bound, not the cost of a real row.
                cheapest = {std::min(cheapest.removed, cell.removed + rest.removed),
                            std::min(cheapest.added, cell.added + rest.added)};
            }
        }
    }
    // The steps worth taking from every cell and state: those whose cheapest option still lets
    // the row end within the budget, in the order of TransitionTable.
    for (std::size_t i = 0; i < cells; ++i) {
        const CellOptions& cell = *options[i];
        for (std::size_t state = 0; state < SyntaxCount; ++state) {
            Steps& worth = steps[i][state];
            worth.count = 0;
            for (const Transition& step : TransitionTable[state]) {
                const auto type = static_cast<std::size_t>(step.type);
                const MatchCost rest = least[i + 1][step.next];
                if (cell.least[type].removed + rest.removed <= budget &&
                    cell.least[type].added + rest.added <= budget) {
                    worth.steps[worth.count++] = {step.type,
                                                  step.next,
                                                  cell.classStart[type],
                                                  cell.classStart[type + 1],
                                                  static_cast<std::int16_t>(rest.removed),
                                                  static_cast<std::int16_t>(rest.added)};
                }
            }
        }
    }
}
