#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Question.h"
#include "solver/Difficulty.h"
#include "tools/levels/Theme.h"

// What `matchsticks-levels check` finds in a level file: for every equation its least number of
// moves, its distinct solutions within the level's step, its two difficulty measures and its
// themes; every problem that would spoil the level in the game, and notes on what would spoil
// it as a set to play through.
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
        Difficulty difficulty;     // the first measure: the grade
        // The second measure: well-formed equations true glyph shapes reach within the step.
        std::uint64_t breadth = 0;
        std::vector<Theme> themes;  // of its cheapest solution
        std::string moveKey;        // NearRepeat::MoveKey of its cheapest solution
        bool lookAlikeWin = false;  // some right row within the step has a look-alike cell
        bool variantWin = false;    // some variant digit shape makes it right within the step
    };

    struct Problem {
        std::size_t level = 0;     // 0: the file as a whole
        std::size_t equation = 0;  // 0: the level as a whole
        std::string what;
        // "file: level N, equation M: what is wrong" (or "file: level N: ...").
        std::string ToString(std::string_view file) const;
    };

    // The two measures of one level: median, least and most over its graded equations.
    struct Spread {
        double median = 0;
        double least = 0;
        double most = 0;
    };
    struct Level {
        std::size_t number = 0;  // from 1
        int step = 0;
        std::size_t equations = 0;
        std::size_t graded = 0;  // equations with both measures
        Spread grade;
        Spread breadth;
        // Every theme of the level with the number of its equations that carry it, most first.
        std::vector<std::pair<Theme, int>> themes;
    };

    std::vector<Equation> equations;  // every equation, in file order
    std::vector<Level> levels;        // every level, in file order
    std::vector<Problem> problems;    // what breaks a puzzle: check fails on these
    std::vector<Problem> notes;       // what weakens the set: --strict fails on these too

    bool Passed() const { return problems.empty(); }

    // A median as printed: "3" or "2.5".
    static std::string Figure(double value);

    // Checks every level: a step of at least 1 and a title; and every equation: only the
    // equation alphabet, false as shown, solvable within its level's step, no row reading right
    // that a player would not take for right (a look-alike cell) and no right row the game
    // refuses (a variant digit shape), not a repeat of an earlier one. Notes near-repeats,
    // trivial solution forms outside a level titled for them, levels that do not open with
    // their easiest puzzle (least grade, then least breadth), and a ramp that falls: within the
    // levels of one step, a level whose median is below its predecessor's on either measure.
    //
    // Also: a file has at least one level, and no equation has more cells than the board holds.
    // Given the text the levels were read from, a key the text leaves out is called missing
    // (the level would otherwise be told its step is 0).
    static LevelCheck Of(const Question& question, std::string_view text = {});

    // The same within a budget shared by every equation's searches. Once it is spent, the
    // equations left are not graded, and one problem of the file says where the check stopped.
    // `progress` gets a line now and then on a long check: after every thousand equations and
    // whenever another tenth of the budget is spent (counted in steps, not time).
    static LevelCheck Of(const Question& question, std::string_view text, SearchBudget& budget,
                         const std::function<void(const std::string&)>& progress);
};
