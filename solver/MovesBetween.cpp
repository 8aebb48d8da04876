/*
 * Turns the difference between two rows of cells into a list of match moves. It gathers the places
 * to empty and the places to fill, gives up if their counts cannot be paired under the rules, then
 * pairs them greedily, nearest kind of destination first.
 */
#include "solver/Solver.h"

#include <array>
#include <stdexcept>

#include "rules/Calculator.h"

namespace {

// The first cell that reads as an equal sign, or -1 when none does.
int FirstEqual(std::span<const CellMask> row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (GlyphTable::Read(row[i]) == Calculator::Equal) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// Two equal rows give an empty list, which is not the same as nullopt: that means more matches are
// needed than taken or, under MoveOnly, that the counts differ.
std::optional<std::vector<MatchMove>> Solver::MovesBetween(std::span<const CellMask> start,
                                                           std::span<const CellMask> target) const {
    if (start.size() != target.size()) {
        throw std::invalid_argument("target: a row of another length than start");
    }
    // At most 13 places a cell: on the stack for the rows a solve asks this for, once per
    // solution (left uninitialised: only what is filled in is read); a longer row gets them from
    // the heap.
    struct Place {
        int cell;
        int position;
    };
    constexpr std::size_t StackPlaces = static_cast<std::size_t>(Solver::MaxCells) * 13;
    const std::size_t places = start.size() * GlyphTable::PositionCount;
    std::array<Place, 2 * StackPlaces> onStack;
    std::vector<Place> onHeap(places > StackPlaces ? 2 * places : 0);
    const std::span<Place> storage =
        places > StackPlaces ? std::span<Place>(onHeap) : std::span<Place>(onStack);
    // Either half can hold every place of the row, so neither count can run past its end.
    const std::span<Place> taken = storage.first(storage.size() / 2);
    const std::span<Place> needed = storage.last(storage.size() / 2);
    std::size_t takenCount = 0;
    std::size_t neededCount = 0;
    for (std::size_t i = 0; i < start.size(); ++i) {
        for (int position = 1; position <= GlyphTable::PositionCount; ++position) {
            const unsigned bit = 1u << (position - 1);
            if ((start[i] & bit) && !(target[i] & bit)) {
                taken[takenCount++] = {static_cast<int>(i), position};
            } else if (!(start[i] & bit) && (target[i] & bit)) {
                needed[neededCount++] = {static_cast<int>(i), position};
            }
        }
    }
    if (neededCount > takenCount || (rules == MoveRules::MoveOnly && neededCount != takenCount)) {
        return std::nullopt;
    }

    // The start need not show an equal sign, so the target's serves as well. With neither, every
    // cell is on side 0 and the second pass below pairs whatever the first left.
    int equal = FirstEqual(start);
    if (equal < 0) {
        equal = FirstEqual(target);
    }
    const auto side = [equal](int cell) {
        return equal < 0 ? 0 : (cell < equal ? -1 : (cell > equal ? 1 : 0));
    };
    constexpr std::size_t None = ~std::size_t{0};
    std::vector<std::size_t> destination(takenCount, None);  // index into `needed`
    std::vector<bool> used(neededCount, false);
    const auto pair = [&](auto&& fits) {
        for (std::size_t t = 0; t < takenCount; ++t) {
            // The test on destination skips matches paired in an earlier pass and stops at the
            // first fit.
            for (std::size_t n = 0; n < neededCount && destination[t] == None; ++n) {
                if (!used[n] && fits(taken[t], needed[n])) {
                    destination[t] = n;
                    used[n] = true;
                }
            }
        }
    };
    // The order matters. With matches taken from cells 0 and 2 and one needed in cell 2, this pass
    // gives the place to cell 2's own match; the last pass alone would give it to cell 0's, which
    // comes first.
    pair([](const Place& a, const Place& b) { return a.cell == b.cell; });
    pair([&](const Place& a, const Place& b) { return side(a.cell) == side(b.cell); });
    pair([](const Place&, const Place&) { return true; });

    const auto place = [](const Place& p) { return MatchPlace{p.cell, p.position}; };
    std::vector<MatchMove> moves;
    moves.reserve(takenCount);
    for (std::size_t t = 0; t < takenCount; ++t) {
        if (destination[t] != None) {
            moves.push_back({place(taken[t]), place(needed[destination[t]])});
        }
    }
    // No needed place is left by now, as there are at least as many taken; these matches are
    // removed for good and listed last.
    for (std::size_t t = 0; t < takenCount; ++t) {
        if (destination[t] == None) {
            moves.push_back({place(taken[t]), std::nullopt});
        }
    }
    return moves;
}
