/*
 * Finds one move to suggest: RowOf turns the cells into bit masks, the solver searches them within
 * the steps left, and HintMove returns the first move of the cheapest solution that can be made on
 * the row as it stands.
 */
#include "play/HintMove.h"

#include <algorithm>

#include "play/MatchCell.h"

std::vector<CellMask> RowOf(const std::vector<MatchCell*>& cells) {
    std::vector<CellMask> row;
    row.reserve(cells.size());
    for (const MatchCell* cell : cells) {
        row.push_back(GlyphTable::ToMask(cell->GetCode()));
    }
    return row;
}

namespace {

// Positions start at 1 and bits at 0, so position 3 tests 1u << 2. The range checks must come
// first, since position 0 would shift by -1.
bool Holds(std::span<const CellMask> row, const MatchPlace& place) {
    return place.cell >= 0 && static_cast<std::size_t>(place.cell) < row.size() &&
           place.position >= 1 && place.position <= GlyphTable::PositionCount &&
           (row[static_cast<std::size_t>(place.cell)] & (1u << (place.position - 1))) != 0;
}

// Not just !Holds, which is also true for a place outside the row.
bool Free(std::span<const CellMask> row, const MatchPlace& place) {
    return place.cell >= 0 && static_cast<std::size_t>(place.cell) < row.size() &&
           place.position >= 1 && place.position <= GlyphTable::PositionCount && !Holds(row, place);
}

}  // namespace

std::optional<MatchMove> HintMove(const Solver& solver, std::span<const CellMask> row, int steps) {
    if (row.empty() || row.size() > static_cast<std::size_t>(Solver::MaxCells) || steps <= 0) {
        return std::nullopt;
    }
    std::vector<Solution> solutions;
    try {
        solutions = solver.Solve(row, std::min(steps, Solver::MaxMoves));
    } catch (const std::exception&) {
        return std::nullopt;  // a row too big to search in a frame has no hint
    }
    // Cheapest first; a right row costs nothing and needs no hint.
    if (solutions.empty() || solutions.front().cost == 0) {
        return std::nullopt;
    }
    // A move whose target is still occupied is passed over; one without a target needs only its
    // match.
    for (const MatchMove& move : solutions.front().moves) {
        if (Holds(row, move.from) && (!move.to || Free(row, *move.to))) {
            return move;
        }
    }
    return std::nullopt;
}
