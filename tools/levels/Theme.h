#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Solver.h"

// What a puzzle's solution does, as a level's theme names it. A solution may do several things.
enum class Theme {
    InsideDigit,      // a match moves within one digit
    DigitToDigit,     // a match moves from one digit to another
    SignChange,       // a + becomes a - or a - a +
    OperatorChange,   // an operator comes or goes, or a * or / changes
    Deletion,         // a match is taken away
    AcrossEqual,      // a match crosses the equal sign
    MovedEqual,       // the equal sign moves, or a - becomes = and an = becomes -
    RightExpression,  // the solution has a number on the left and the sum on the right (7=2+5)
    ThreeOperands,    // the solution has three numbers on one side
    LongNumbers,      // the puzzle shows a number of three or more digits
    LongRow,          // the puzzle has more than 8 cells
    TimesDivide,      // * or / in the puzzle or its solution
    TrivialForm,      // the solution multiplies by 0 or 1, or adds 0 (x*0, x*1, x+0)
};

inline constexpr Theme AllThemes[] = {
    Theme::InsideDigit,   Theme::DigitToDigit, Theme::SignChange, Theme::OperatorChange,
    Theme::Deletion,      Theme::AcrossEqual,  Theme::MovedEqual, Theme::RightExpression,
    Theme::ThreeOperands, Theme::LongNumbers,  Theme::LongRow,    Theme::TimesDivide,
    Theme::TrivialForm,
};

// "inside-digit", "digit-to-digit", "sign", "operator", "delete", "across-equal", "moved-equal",
// "right-expression", "three-operands", "long-numbers", "long-row", "times-divide", "trivial".
std::string_view ToString(Theme theme);
std::optional<Theme> ParseTheme(std::string_view name);

// The themes of a puzzle and its solution, in the order of AllThemes.
std::vector<Theme> ThemesOf(std::string_view puzzle, const Solution& solution);

// "inside-digit, sign"
std::string ThemeList(const std::vector<Theme>& themes);

// Whether the level's title makes a trivial form its theme ("Times zero").
bool TitleAllowsTrivialForms(std::string_view title);

// Near-repeats: two puzzles that a player would take for one.
class NearRepeat {
public:
    NearRepeat() = delete;
    // Same length, one character different.
    static bool DiffersInOneCharacter(std::string_view a, std::string_view b);
    // The puzzle's shape (digits as '#') and what its solution changes, cell by cell
    // ("##+#=##|5:7>1"): two puzzles with the same key are solved by the same move on the same
    // shape.
    static std::string MoveKey(std::string_view puzzle, const Solution& solution);
};
