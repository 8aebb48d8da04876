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
        std::size_t level = 0;     // 0: the file as a whole
        std::size_t equation = 0;  // 0: the level as a whole
        std::string what;
        // "file: level N, equation M: what is wrong" (or "file: level N: ...", "file: ...").
        std::string ToString(std::string_view file) const;
    };

    std::vector<Equation> equations;  // every equation, in file order
    std::vector<Problem> problems;

    bool Passed() const { return problems.empty(); }

    // Checks the file: at least one level; every level: a step of at least 1 and a title; and
    // every equation: only the equation alphabet, no more cells than the board holds, false as
    // shown, solvable within its level's step, not a repeat of an earlier one. Given the text the
    // levels were read from, a key the text leaves out is called missing (the level would
    // otherwise be told its step is 0).
    static LevelCheck Of(const Question& question, std::string_view text = {});
};
