/*
 * Lists the glyphs each cell of a row can turn into within a budget, with the matches each one
 * takes out and puts in. TargetOptions collects pointers to cached lists, which TargetOptionsOf
 * builds through MakeTargetOptions on first request. ScrambleOptions works backwards from a
 * solution and returns fresh lists by value. Both kinds pass through Group, which orders them and
 * fills the indexes that let a search jump over whole classes or costs.
 */
#include "solver/CellOptions.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string_view>

namespace {

// Adds neighbouring bits in pairs, then in fours, then in bytes, so just the low 16 bits may be
// set. For 0x1FFF the steps give 0x1AAA, 0x1444, 0x0508 and at last 13.
constexpr int CountMatches(unsigned mask) {
    mask = mask - ((mask >> 1) & 0x5555u);
    mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
    mask = (mask + (mask >> 4)) & 0x0F0Fu;
    return static_cast<int>((mask + (mask >> 8)) & 0x1Fu);
}

// Whether option a is never worse than b for the same character: it takes no more moves and
// leaves at least as many matches to spare (under MoveOnly: exactly as many).
bool Dominates(const Option& a, const Option& b, MoveRules rules) {
    const int spareA = a.removed - a.added;
    const int spareB = b.removed - b.added;
    // For one character, costs of 0 out, 0 in beat 0 out, 1 in under Game, as 0 spare is at least
    // -1; under MoveOnly both stay, since the spares differ.
    const bool spare = rules == MoveRules::Game ? spareA >= spareB : spareA == spareB;
    return a.removed <= b.removed && spare;
}

CellOptions Group(std::vector<Option> options) {
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) {
        const auto ka = ClassOf(a.character);
        const auto kb = ClassOf(b.character);
        if (ka != kb) {
            return ka < kb;
        }
        return a.removed != b.removed ? a.removed < b.removed : a.added < b.added;
    });
    // Runs backwards because each option copies the answer of the one after it. Within one class,
    // removed counts 0, 0, 1 at indexes 0 to 2 get nextCost 2, 2, 3, where 3 is the end of the
    // class. Indexes are stored in bytes, so a list must not outgrow 255 options.
    for (std::size_t i = options.size(); i-- > 0;) {
        const bool last = i + 1 == options.size() ||
                          ClassOf(options[i + 1].character) != ClassOf(options[i].character);
        options[i].nextCost = static_cast<std::uint8_t>(
            last || options[i + 1].removed != options[i].removed ? i + 1 : options[i + 1].nextCost);
    }
    CellOptions cell;
    cell.all = std::move(options);
    std::size_t at = 0;
    // Relies on the sort having put classes in ascending order. A class without options starts
    // where the next one does: three digits and one product give 0, 3, 3, 4, 4.
    for (int type = 0; type < ClassCount; ++type) {
        cell.classStart[static_cast<std::size_t>(type)] = static_cast<std::uint8_t>(at);
        while (at < cell.all.size() && ClassOf(cell.all[at].character) == type) {
            ++at;
        }
    }
    cell.classStart[ClassCount] = static_cast<std::uint8_t>(at);
    cell.least.fill({Unreachable, Unreachable});
    for (const Option& option : cell.all) {
        MatchCost& least = cell.least[static_cast<std::size_t>(ClassOf(option.character))];
        cell.most = {std::max<int>(cell.most.removed, option.removed),
                     std::max<int>(cell.most.added, option.added)};
        // The two minima may come from different options: 0 out, 2 in and 1 out, 0 in give a least
        // of 0 and 0, a lower bound that neither option reaches.
        least = {std::min<int>(least.removed, option.removed),
                 std::min<int>(least.added, option.added)};
    }
    return cell;
}

// Leaves nextCost at 0; it means nothing until Group has run.
Option OptionOf(CellMask mask, char character, MatchCost cost, bool form) {
    return {mask, character, static_cast<std::int8_t>(cost.removed),
            static_cast<std::int8_t>(cost.added), form};
}

// The glyphs a cell holding `start` may end as within the budget.
CellOptions MakeTargetOptions(CellMask start, int budget, MoveRules rules) {
    std::vector<Option> all;
    for (const CellMask mask : GlyphTable::ReadableMasks()) {
        // The complement sets bits above the mask's 16, but the and with the other mask clears
        // them again before counting. A budget of 0 therefore admits just the starting glyph, if
        // it is readable.
        const MatchCost cost{CountMatches(static_cast<unsigned>(start & ~mask)),
                             CountMatches(static_cast<unsigned>(mask & ~start))};
        if (cost.removed <= budget && cost.added <= budget) {
            all.push_back(OptionOf(mask, GlyphTable::Read(mask), cost, GlyphTable::IsForm(mask)));
        }
    }
    // Among options of one character keep only those no other one beats; forms before
    // look-alikes so that a shown solution draws like the glyph it reads as.
    std::sort(all.begin(), all.end(), [](const Option& a, const Option& b) {
        if (a.removed != b.removed) {
            return a.removed < b.removed;
        }
        if (a.added != b.added) {
            return a.added < b.added;
        }
        if (a.form != b.form) {
            return a.form;
        }
        return a.mask < b.mask;
    });
    // One pass is enough: an option can only be beaten by one that sorts before it or ties with it
    // on cost, and of equals the first is kept.
    std::vector<Option> kept;
    for (const Option& option : all) {
        const bool beaten = std::any_of(kept.begin(), kept.end(), [&](const Option& other) {
            return other.character == option.character && Dominates(other, option, rules);
        });
        if (!beaten) {
            kept.push_back(option);
        }
    }
    return Group(std::move(kept));
}

// A search over level equations touches only a few dozen of the 2 x 7 x 8192 lists there can be.
const CellOptions& TargetOptionsOf(CellMask start, int budget, MoveRules rules) {
    constexpr std::size_t Budgets = Solver::MaxMoves + 1;
    static std::array<std::atomic<const CellOptions*>, 2 * Budgets * GlyphTable::MaskCount> made{};
    // Under MoveOnly with 7 budgets per rule set, budget 2 and mask 5 give (7 + 2) * 8192 + 5 =
    // 73733. The budget must lie in 0 to MaxMoves, or the index lands on another list's slot or
    // outside the table.
    const std::size_t at =
        ((rules == MoveRules::Game ? 0 : Budgets) + static_cast<std::size_t>(budget)) *
            GlyphTable::MaskCount +
        start;
    const CellOptions* options = made[at].load(std::memory_order_acquire);
    if (!options) {
        auto fresh = std::make_unique<const CellOptions>(MakeTargetOptions(start, budget, rules));
        // When another thread stored its list first, the exchange loads that pointer into options
        // and fresh is destroyed, so all callers share one list.
        if (made[at].compare_exchange_strong(options, fresh.get(), std::memory_order_acq_rel)) {
            options = fresh.release();  // kept: the table owns it from now on
        }
    }
    return *options;
}

}  // namespace

Options TargetOptions(std::span<const CellMask> row, int budget, MoveRules rules) {
    Options options;
    options.reserve(row.size());
    for (const CellMask start : row) {
        options.push_back(&TargetOptionsOf(start, budget, rules));
    }
    return options;
}

std::vector<CellOptions> ScrambleOptions(std::span<const CellMask> solution, int budget) {
    std::vector<CellOptions> lists;
    lists.reserve(solution.size());
    for (const CellMask cell : solution) {
        std::vector<Option> all;
        for (const char c : std::string_view("0123456789+-*/=")) {
            const CellMask mask = GlyphTable::CanonicalForm(c);
            // The operands are swapped compared with MakeTargetOptions, because the player goes
            // from mask to cell: what mask holds beyond cell is removed.
            const MatchCost cost{CountMatches(static_cast<unsigned>(mask & ~cell)),
                                 CountMatches(static_cast<unsigned>(cell & ~mask))};
            if (cost.removed <= budget && cost.added <= budget) {
                all.push_back(OptionOf(mask, c, cost, true));
            }
        }
        lists.push_back(Group(std::move(all)));
    }
    return lists;
}
