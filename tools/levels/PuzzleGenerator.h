#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Difficulty.h"
#include "solver/Solver.h"
#include "tools/levels/Theme.h"

// Makes puzzles for a level: right equations of the given shapes, each scrambled by every
// sequence of `moves` legal moves played backwards, kept when the scrambled row's least number
// of moves is exactly `moves`, without repeats, graded. A puzzle never shows a number with a
// leading zero or a division by zero.
class PuzzleGenerator {
public:
    // Most equations a set of shapes may stand for, so that a shape cannot run for hours.
    static constexpr std::uint64_t MaxFillings = 10'000'000;
    // Most candidate puzzles kept at once (the scrambles of the sources tried so far), so that
    // memory stays bounded.
    static constexpr std::size_t MaxCandidates = 2'000'000;

    struct Settings {
        // Equations with placeholders: '#' any digit, '?' any of + - * /; every other character
        // is itself ("#+#=#", "##?#=##").
        std::vector<std::string> shapes;
        int moves = 1;
        std::size_t count = 20;
        std::uint32_t seed = 1;
        MoveRules rules = MoveRules::Game;
        bool unique = false;  // only puzzles with exactly one solution
        // Only puzzles that show no sign in front of a side and whose every solution is what a
        // player takes for a right equation: all cells accepted forms (no look-alikes), no
        // leading zeros, no sign in front of a side, divisions that come out even.
        bool plain = false;
        int minGrade = 1;
        int maxGrade = 5;
        // Only puzzles a level can ship as they are: exactly one solution, plain, no row within
        // the moves that reads right with a look-alike cell or with a variant digit shape, and
        // no trivial solution form (x*0, x*1, x+0).
        bool clean = false;
        // Only puzzles whose solution carries every one of these themes.
        std::vector<Theme> themes;
        // Puzzles that the new ones must neither repeat nor nearly repeat (one character
        // different, or the same move on the same shape); the new ones never nearly repeat
        // each other either.
        std::vector<std::string> avoid;
        // Only puzzles that keep the look of a shape: a digit wherever the shape has '#' and
        // a sign or the equal sign wherever it has anything else.
        bool shaped = false;
        std::uint64_t minBreadth = 0;
        std::uint64_t maxBreadth = UINT64_MAX;
    };

    struct Puzzle {
        std::string equation;             // what the level shows
        std::vector<Solution> solutions;  // every solution within `moves`, cheapest first
        Difficulty difficulty;
        std::uint64_t breadth = 0;  // well-formed equations true shapes reach within `moves`
        std::vector<Theme> themes;  // of the cheapest solution
    };

    // Up to `count` puzzles, easiest first (by grade, then breadth). The same settings give the
    // same puzzles. Throws std::invalid_argument, saying why, for a bad shape or setting.
    static std::vector<Puzzle> Generate(const Settings& settings);
    // The same within a budget shared by all its searches. When the budget is spent, or
    // MaxCandidates are kept, it stops with the puzzles made so far and says why in `stopped`
    // (empty when it ran to its end).
    static std::vector<Puzzle> Generate(const Settings& settings, SearchBudget& budget,
                                        std::string& stopped);

    // Every right equation a shape stands for, in ascending order; numbers of two or more
    // digits do not start with 0.
    static std::vector<std::string> RightEquations(std::string_view shape);
};
