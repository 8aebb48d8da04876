#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/BoardLimits.h"
#include "rules/GlyphTable.h"
#include "solver/SearchBudget.h"

// Which moves a player has. The game lets a match be deleted (dropped on the delete area);
// most other matchstick puzzles only let matches be moved.
enum class MoveRules { Game, MoveOnly };

std::string_view ToString(MoveRules rules);  // "game", "move-only"
std::optional<MoveRules> ParseMoveRules(std::string_view text);

// One match position of one cell of the row; cells count from 0.
struct MatchPlace {
    int cell = 0;
    int position = 0;
    bool operator==(const MatchPlace&) const = default;
};

// One move: the match at `from` is picked up and dropped at `to`, or deleted when there is no
// `to`.
struct MatchMove {
    MatchPlace from;
    std::optional<MatchPlace> to;
    bool operator==(const MatchMove&) const = default;
};

// A right row the player can reach. Solutions are told apart by the equation text they read as,
// which is what the game judges: rows that hold different matches but read the same (an equal
// sign as 8,9 or as 7,8) are one solution, at the cost of the cheapest of them.
struct Solution {
    std::string equation;
    int cost = 0;                  // the least number of moves that reach it
    std::vector<CellMask> row;     // one final row reading as `equation`, reached in `cost` moves
    std::vector<MatchMove> moves;  // one shortest way there
};

// Finds every right row reachable from a starting row under the game's rules: a move takes one
// match from any occupied position and drops it on any free position of any cell (its own
// included) or deletes it; a row is read cell by cell, each cell's positions in ascending order,
// and judged by Calculator::IsRight.
//
// The search runs over the target glyph of every cell rather than over move sequences. Turning
// cell code s into t takes |s \ t| matches away and needs |t \ s| new ones; a row is reachable
// in K moves exactly when the matches taken away number at most K and at least the matches
// needed (equal under MoveOnly), and its cost is the number taken away.
class Solver {
public:
    // Longest equation it takes (the board's row), and largest move budget; beyond that the
    // search grows too big to answer in an author's patience.
    static constexpr int MaxCells = BoardLimits::MaxCells;
    static constexpr int MaxMoves = 6;
    // Solutions one search lists before it ends with SearchTooBig (each holds its row and its
    // moves); steps and stored sides are limited by the SearchBudget a search is given.
    static constexpr std::size_t MaxSolutions = 100'000;

    explicit Solver(MoveRules rules = MoveRules::Game) : rules(rules) {}

    MoveRules Rules() const { return rules; }

    // Every distinct solution within `moves` moves, cheapest first, then by text. The equation
    // is drawn as the game draws a new one (each character in its canonical form). Throws
    // std::out_of_range for a character outside the equation alphabet (naming it and its
    // column), an equation longer than MaxCells, or `moves` outside 0 to MaxMoves; SearchTooBig
    // past MaxSolutions or the budget (a fresh SearchBudget unless one is given; what the
    // search took is spent from it, also when it ends that way).
    std::vector<Solution> Solve(std::string_view equation, int moves) const;
    std::vector<Solution> Solve(std::span<const CellMask> row, int moves) const;
    std::vector<Solution> Solve(std::span<const CellMask> row, int moves,
                                SearchBudget& budget) const;

    // The least number of moves that make the equation right, searched up to `limit` moves.
    std::optional<int> MinimumMoves(std::string_view equation, int limit) const;
    std::optional<int> MinimumMoves(std::string_view equation, int limit,
                                    SearchBudget& budget) const;

    // Every well-formed, false equation whose row (drawn in canonical forms) reaches the row of
    // `solution` within `moves` moves: the solution scrambled by `moves` legal moves played
    // backwards. These are candidates: the cheapest solution of one may be another equation.
    std::vector<std::string> Scrambles(std::string_view solution, int moves) const;
    std::vector<std::string> Scrambles(std::string_view solution, int moves,
                                       SearchBudget& budget) const;

    // The row a level equation starts as; the errors of Solve.
    static std::vector<CellMask> RowOf(std::string_view equation);
    // std::out_of_range, saying why, for a row or a budget Solve does not take.
    static void CheckRow(std::span<const CellMask> row);
    static void CheckMoves(int moves);

    // One shortest move list from `start` to `target` (same length), or nothing when `target`
    // cannot be reached. Moves within a cell are preferred, then moves that stay on their side
    // of the first equal sign; matches left over are deleted.
    std::optional<std::vector<MatchMove>> MovesBetween(std::span<const CellMask> start,
                                                       std::span<const CellMask> target) const;

private:
    MoveRules rules;
};
