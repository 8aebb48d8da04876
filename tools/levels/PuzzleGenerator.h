#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Difficulty.h"
#include "solver/Solver.h"

// Makes puzzles for a level: right equations of the given shapes, each scrambled by every
// sequence of `moves` legal moves played backwards, kept when the scrambled row's least number
// of moves is exactly `moves`, without repeats, graded. A puzzle never shows a number with a
// leading zero or a division by zero.
class PuzzleGenerator {
public:
    // Most equations a set of shapes may stand for, so that a shape cannot run for hours.
    static constexpr std::uint64_t MaxFillings = 10'000'000;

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
    };

    struct Puzzle {
        std::string equation;             // what the level shows
        std::vector<Solution> solutions;  // every solution within `moves`, cheapest first
        Difficulty difficulty;
    };

    // Up to `count` puzzles, easiest first. The same settings give the same puzzles. Throws
    // std::invalid_argument, saying why, for a bad shape or setting.
    static std::vector<Puzzle> Generate(const Settings& settings);

    // Every right equation a shape stands for, in ascending order; numbers of two or more
    // digits do not start with 0.
    static std::vector<std::string> RightEquations(std::string_view shape);
};
