#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Question.h"
#include "solver/Difficulty.h"

// What `matchsticks-levels check` finds in a level file: for every equation its least number of
// moves, its distinct solutions within the level's step and its difficulty, and every problem
// that would spoil the level in the game.
class LevelCheck {
public:
    // Budgets beyond this are searched only this far (the solver's limit).
    static constexpr int MaxSearch = Solver::MaxMoves;

    struct Equation {
        std::size_t level = 0;     // from 1
        std::size_t equation = 0;  // from 1
        std::string text;
        std::optional<int> moves;  // the least number of moves; none if not solvable in step
        int solutions = 0;         // distinct solutions within the level's step
        Difficulty difficulty;
    };

    struct Problem {
        std::size_t level = 0;
        std::size_t equation = 0;  // 0: the level as a whole
        std::string what;
        // "file: level N, equation M: what is wrong" (or "file: level N: ...").
        std::string ToString(std::string_view file) const;
    };

    std::vector<Equation> equations;  // every equation, in file order
    std::vector<Problem> problems;

    bool Passed() const { return problems.empty(); }

    // Checks every level: a step of at least 1 and a title; and every equation: only the
    // equation alphabet, false as shown, solvable within its level's step, not a repeat of an
    // earlier one.
    static LevelCheck Of(const Question& question);
};
