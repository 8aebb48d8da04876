#pragma once

#include <span>
#include <string>
#include <string_view>

#include "solver/Solver.h"

// How hard a puzzle is for a player, from what makes matchstick puzzles hard: more moves, longer
// numbers, an operator or the equal sign that has to change, a match that crosses the equal
// sign, a deletion, a glyph that only reads right by look-alike, multiplication and division;
// several solutions make it easier. Judged on its easiest cheapest solution.
struct Difficulty {
    int moves = 0;                   // the least number of moves
    int solutions = 0;               // distinct solutions within the budget
    int longestNumber = 0;           // digits of the longest number shown
    bool operatorChanges = false;    // a sign or the equal sign changes, appears or goes
    bool acrossEqual = false;        // a match moves from one side of "=" to the other
    bool deletes = false;            // a match has to be deleted
    bool lookAlike = false;          // a cell ends as a set that only hashes like its glyph
    bool productOrQuotient = false;  // "*" or "/" in the puzzle or its solution

    // Points: 3 per move beyond the first, 1 for numbers of two digits and 1 more from three,
    // 1 for each of operatorChanges, acrossEqual, deletes and productOrQuotient, 2 for
    // lookAlike, minus 1 when there is more than one solution; never below 0.
    int Score() const;
    // 1 "easy" (0-1 points), 2 "fair" (2-3), 3 "medium" (4-5), 4 "hard" (6-7), 5 "fiendish".
    int Grade() const;
    std::string_view GradeName() const;
    // "grade 2 (fair)"
    std::string ToString() const;

    // Grades a puzzle from its solutions (cheapest first, as Solver::Solve gives them); an
    // empty list grades as nothing to do.
    static Difficulty Of(std::string_view puzzle, std::span<const Solution> solutions);
};
