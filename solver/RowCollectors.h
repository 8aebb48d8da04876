#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Format.h"
#include "solver/CellOptions.h"
#include "solver/MatchCost.h"
#include "solver/Solver.h"

// What the searches do with the right rows they meet: each gets the option index of every cell
// and the row's cost, and returns false to end the search.

// One row found, as the solution that reads as its text would show it.
struct BestRow {
    MatchCost cost;
    int lookAlikes = 0;
    std::array<std::uint8_t, Solver::MaxCells> choice{};

    // Of two rows reading the same, the better: cheaper; then fewer look-alike cells, then
    // fewer deletions, so a shown solution is the plainest; then the one a walk through the
    // options, cell by cell, meets first.
    // `mine` is this row's choice, not yet copied in.
    bool Beats(const BestRow& other, std::size_t cells, std::span<const std::uint8_t> mine) const {
        const auto key = [](const BestRow& row) {
            return std::array{row.cost.removed, row.lookAlikes, row.cost.removed - row.cost.added};
        };
        if (key(*this) != key(other)) {
            return key(*this) < key(other);
        }
        return std::lexicographical_compare(mine.begin(), mine.end(), other.choice.begin(),
                                            other.choice.begin() + cells);
    }
};

// Reads a row of option indices as the equation it shows and counts its look-alike cells; the
// choice itself is copied only into a row that is kept.
inline BestRow ReadRow(const Options& options, std::span<const std::uint8_t> choice, MatchCost cost,
                       std::string& text) {
    BestRow row{cost, 0, {}};
    text.clear();
    for (std::size_t i = 0; i < choice.size(); ++i) {
        const Option& option = options[i]->all[choice[i]];
        text += option.character;
        row.lookAlikes += option.form ? 0 : 1;
    }
    return row;
}

inline void KeepChoice(BestRow& row, std::span<const std::uint8_t> choice) {
    std::copy(choice.begin(), choice.end(), row.choice.begin());
}

inline std::vector<CellMask> MasksOf(const Options& options, const BestRow& row) {
    std::vector<CellMask> masks;
    masks.reserve(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        masks.push_back(options[i]->all[row.choice[i]].mask);
    }
    return masks;
}

// Keeps the best row per equation text.
struct CollectSolutions {
    const Options& options;
    int budget;
    std::unordered_map<std::string, BestRow> found;
    std::string text;

    bool operator()(std::span<const std::uint8_t> choice, MatchCost cost) {
        BestRow row = ReadRow(options, choice, cost, text);
        auto [it, fresh] = found.try_emplace(text);
        if (fresh && found.size() > Solver::MaxSolutions) {
            throw SearchTooBig(Engine::Format(
                "more than {0} solutions within {1} move{2}; ask for fewer moves or a shorter "
                "equation",
                Solver::MaxSolutions, budget, budget == 1 ? "" : "s"));
        }
        // Beats compares choices last, so the new row's need not be in place for it.
        if (fresh || row.Beats(it->second, choice.size(), choice)) {
            KeepChoice(row, choice);
            it->second = row;
        }
        return true;
    }
};

// Keeps only the solution Solve lists first: the cheapest, then the first by text, with the
// best row that reads as it.
struct CheapestRow {
    const Options& options;
    std::optional<BestRow> best;
    std::string bestText;
    std::string text;

    bool operator()(std::span<const std::uint8_t> choice, MatchCost cost) {
        if (best && cost.removed > best->cost.removed) {
            return true;
        }
        BestRow row = ReadRow(options, choice, cost, text);
        const bool better = !best || cost.removed < best->cost.removed || text < bestText ||
                            (text == bestText && row.Beats(*best, choice.size(), choice));
        if (better) {
            KeepChoice(row, choice);
            best = row;
            bestText = text;
        }
        return true;
    }
};

// Ends the search at the first right row.
struct FindAny {
    bool found = false;

    bool operator()(std::span<const std::uint8_t>, MatchCost) {
        found = true;
        return false;
    }
};
