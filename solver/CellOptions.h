#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/GlyphTable.h"
#include "solver/CharacterClass.h"
#include "solver/MatchCost.h"
#include "solver/Solver.h"

// One glyph a cell may end as, and what it takes to get there.
struct Option {
    CellMask mask = 0;
    char character = '\0';
    std::int8_t removed = 0;  // matches taken out of the cell
    std::int8_t added = 0;    // matches dropped into it
    bool form = false;        // an accepted form, not a hash look-alike
    // The next option of its class that takes more matches away: those between take as many
    // and drop in at least as many, so when this one drops in too many, so do they.
    std::uint8_t nextCost = 0;

    MatchCost Cost() const { return {removed, added}; }
};

// More matches than any budget: the cost of what cannot be done.
constexpr int Unreachable = 1000;

// The options of one cell, grouped by class and, within a class, cheapest first.
struct CellOptions {
    std::vector<Option> all;
    // The options of class c are all[classStart[c]] up to, not including, all[classStart[c+1]].
    std::array<std::uint8_t, ClassCount + 1> classStart{};
    // The most matches any option takes away and drops in, and the fewest of each class
    // (more than any budget for a class without options), each count on its own.
    MatchCost most;
    std::array<MatchCost, ClassCount> least{};
};

// The target lists of a row, one per cell.
using Options = std::vector<const CellOptions*>;

// The index of the option taken in each cell of a row, in its cell's list.
using OptionRow = std::array<std::uint8_t, Solver::MaxCells>;

// The glyphs each cell of the row may end as within the budget. The lists are made once per
// starting glyph, budget and rules, and kept for the life of the program.
Options TargetOptions(std::span<const CellMask> row, int budget, MoveRules rules);

// The puzzle cells a solution's cells may have been scrambled from within the budget, each
// character in its canonical form; played backwards, the matches a puzzle cell holds beyond the
// solution's are the ones the player takes away.
std::vector<CellOptions> ScrambleOptions(std::span<const CellMask> solution, int budget);
