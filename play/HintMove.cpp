/*
 * A row of cells is turned into match masks, and a solver search over them is reduced to one move
 * that can be played now. HintSearch either settles its outcome in the constructor or creates the
 * search and stays at Searching; Advance and Finish then drive that search and let Conclude
 * translate its state. Once the outcome has left Searching, further calls just return it.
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

bool Holds(std::span<const CellMask> row, const MatchPlace& place) {
    // Positions count from 1 and bits from 0, so position 3 tests bit 2 (mask 4). The range checks
    // come first because they guard the index and the shift.
    return place.cell >= 0 && static_cast<std::size_t>(place.cell) < row.size() &&
           place.position >= 1 && place.position <= GlyphTable::PositionCount &&
           (row[static_cast<std::size_t>(place.cell)] & (1u << (place.position - 1))) != 0;
}

// Not simply the opposite of Holds: a place outside the row or the glyph is neither held nor free.
bool Free(std::span<const CellMask> row, const MatchPlace& place) {
    return place.cell >= 0 && static_cast<std::size_t>(place.cell) < row.size() &&
           place.position >= 1 && place.position <= GlyphTable::PositionCount && !Holds(row, place);
}

}  // namespace

HintSearch::HintSearch(std::span<const CellMask> row, int steps, MoveRules rules)
    : row(row.begin(), row.end()) {
    if (row.empty() || row.size() > static_cast<std::size_t>(Solver::MaxCells) || steps <= 0) {
        outcome = Outcome::NoMove;
        return;
    }
    try {
        search.emplace(rules, row, std::min(steps, Solver::MaxMoves),
                       SearchBudget(Steps, SideBytes));
    } catch (const std::out_of_range&) {
        outcome = Outcome::NoMove;  // a cell no glyph table knows
    }
}

HintSearch::Outcome HintSearch::Advance(std::uint64_t steps) {
    if (outcome == Outcome::Searching) {
        // The search exists whenever the outcome is Searching, because the constructor sets NoMove
        // on each path that does not create it.
        search->Advance(steps);
        Conclude();
    }
    return outcome;
}

HintSearch::Outcome HintSearch::Finish() {
    if (outcome == Outcome::Searching) {
        search->Finish();
        Conclude();
    }
    return outcome;
}

std::uint64_t HintSearch::Spent() const {
    return search ? search->Budget().Spent() : 0;
}

void HintSearch::Conclude() {
    switch (search->Current()) {
        case CheapestSolutionSearch::State::Searching:
            return;
        case CheapestSolutionSearch::State::TooBig:
            outcome = Outcome::TooLarge;
            return;
        case CheapestSolutionSearch::State::NoSolution:
            outcome = Outcome::NoMove;
            return;
        case CheapestSolutionSearch::State::Found:
            break;
    }
    // Stands unless the loop below finds a playable move.
    outcome = Outcome::NoMove;
    const Solution& solution = *search->Result();
    if (solution.cost == 0) {
        return;  // right already: nothing to hint at
    }
    for (const MatchMove& next : solution.moves) {
        // A solution may list a move onto a position that another of its moves must empty first;
        // such a move is passed over for one that fits the row as it stands. A move without a
        // target needs only its match.
        if (Holds(row, next.from) && (!next.to || Free(row, *next.to))) {
            move = next;
            outcome = Outcome::Move;
            return;
        }
    }
}

std::optional<MatchMove> HintMove(const Solver& solver, std::span<const CellMask> row, int steps) {
    HintSearch search(row, steps, solver.Rules());
    search.Finish();
    return search.Move();
}
