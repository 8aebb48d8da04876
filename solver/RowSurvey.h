#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/GlyphTable.h"
#include "solver/Solver.h"

// A digit as players often draw it, which the game does not accept: the row reads as nothing.
struct VariantShape {
    CellMask mask = 0;
    char digit = '0';
    std::string_view name;  // "a 7 of four matches"
};

// Everything a row can become within K moves as a player sees it: how many well-formed
// equations true glyph shapes reach (the breadth of the puzzle), and every right equation any
// shape reaches, with what it takes. A right row may need a look-alike cell (a set of matches
// that is no glyph but hashes like one: the game accepts it, the player sees a row that does
// not look right) or a variant digit shape (the player sees a right row, the game refuses it).
class RowSurvey {
public:
    // Moves beyond this are not surveyed: the pair sets below hold counts up to 7.
    static constexpr int MaxMoves = 6;
    // Right equations kept before the survey ends with SearchTooBig: memory stays bounded.
    static constexpr std::size_t MaxRight = 200'000;

    // The four variant digits: a 7 of four matches, a 9 without its tail, a 6 without its top,
    // a 1 drawn on the left.
    static std::span<const VariantShape> VariantShapes();

    struct Reached {
        std::string equation;
        std::optional<int> plain;      // least moves with true glyph shapes only
        std::optional<int> lookAlike;  // least moves of a row with a look-alike cell
        std::optional<int> variant;    // least moves of a row with a variant digit shape
    };

    // Well-formed equations other than the row's own text that true shapes reach.
    std::uint64_t breadth = 0;
    // Every right equation reached by any shape, in the order of the walk.
    std::vector<Reached> right;

    // The first right equation a look-alike row reaches, or a variant row; nothing if none.
    const Reached* LookAlikeWin() const;
    const Reached* VariantWin() const;

    // Throws what Solver::RowOf throws, std::out_of_range for moves outside 0 to MaxMoves, and
    // SearchTooBig past MaxRight or the budget's steps (a row tried is a step; what the survey
    // took is spent from the budget, also when it ends that way).
    static RowSurvey Of(std::string_view equation, int moves, MoveRules rules = MoveRules::Game);
    static RowSurvey Of(std::string_view equation, int moves, MoveRules rules,
                        SearchBudget& budget);
};
