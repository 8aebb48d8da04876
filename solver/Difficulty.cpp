/*
 * Turns a puzzle and its solutions into a point score and a grade from 1 to 5. Each solution at
 * the lowest cost is measured on its own and the one with the fewest points is kept. Score, Grade
 * and GradeName are worked out from the measured fields on each call, each building on the one
 * before.
 */
#include "solver/Difficulty.h"

#include <algorithm>

#include "engine/log/Format.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int LongestNumber(std::string_view text) {
    int longest = 0;
    int run = 0;
    for (const char c : text) {
        run = IsDigit(c) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

Difficulty OfSolution(std::string_view puzzle, const Solution& solution, int count) {
    Difficulty d;
    d.moves = solution.cost;
    d.solutions = count;
    d.longestNumber = LongestNumber(puzzle);
    const std::string_view target = solution.equation;
    for (std::size_t i = 0; i < puzzle.size() && i < target.size(); ++i) {
        // A digit that turns into another digit is no operator change; "+" to "-" or "-" to a
        // digit is.
        if (puzzle[i] != target[i] && (!IsDigit(puzzle[i]) || !IsDigit(target[i]))) {
            d.operatorChanges = true;
        }
    }
    // Without "=" the npos becomes -1, and no move counts as crossing. A match that leaves or
    // lands on the cell of "=" itself crosses nothing either.
    const auto equal = static_cast<int>(puzzle.find('='));
    for (const MatchMove& move : solution.moves) {
        if (!move.to) {
            d.deletes = true;
        } else if (equal >= 0 && ((move.from.cell < equal && move.to->cell > equal) ||
                                  (move.from.cell > equal && move.to->cell < equal))) {
            d.acrossEqual = true;
        }
    }
    d.lookAlike = std::any_of(solution.row.begin(), solution.row.end(),
                              [](CellMask mask) { return !GlyphTable::IsForm(mask); });
    const auto hasProduct = [](std::string_view text) {
        return text.find_first_of("*/") != std::string_view::npos;
    };
    d.productOrQuotient = hasProduct(puzzle) || hasProduct(target);
    return d;
}

}  // namespace

int Difficulty::Score() const {
    int score = 3 * std::max(0, moves - 1);
    score += (longestNumber >= 2 ? 1 : 0) + (longestNumber >= 3 ? 1 : 0);
    score += (operatorChanges ? 1 : 0) + (acrossEqual ? 1 : 0) + (deletes ? 1 : 0) +
             (productOrQuotient ? 1 : 0) + (lookAlike ? 2 : 0);
    score -= solutions > 1 ? 1 : 0;
    // One move, two solutions and nothing else would come to -1, hence the floor.
    return std::max(0, score);
}

int Difficulty::Grade() const {
    // Two moves, a two-digit number and a product make 3 + 1 + 1 = 5 points, so grade 1 + 5 / 2 =
    // 3.
    return std::min(5, 1 + Score() / 2);
}

std::string_view Difficulty::GradeName() const {
    constexpr std::string_view names[] = {"easy", "fair", "medium", "hard", "fiendish"};
    // Score is never negative, so Grade stays within 1 to 5 and the index within 0 to 4.
    return names[Grade() - 1];
}

std::string Difficulty::ToString() const {
    return Engine::Format("grade {0} ({1})", Grade(), GradeName());
}

Difficulty Difficulty::Of(std::string_view puzzle, std::span<const Solution> solutions) {
    if (solutions.empty()) {
        return {};
    }
    const int count = static_cast<int>(solutions.size());
    Difficulty easiest = OfSolution(puzzle, solutions.front(), count);
    for (const Solution& solution : solutions) {
        // Relies on the cheapest-first order: the first dearer solution ends the comparison.
        if (solution.cost != solutions.front().cost) {
            break;
        }
        const Difficulty d = OfSolution(puzzle, solution, count);
        if (d.Score() < easiest.Score()) {
            easiest = d;
        }
    }
    return easiest;
}
