#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the play screen's row can hold, shared by the game and the level tools, so that a level
// the tools pass always fits on the board.
class BoardLimits {
public:
    BoardLimits() = delete;

    // The most cells in one row: beyond this the row is scaled down past reading, and the
    // solver's search past an author's patience.
    static constexpr int MaxCells = 32;

    // Why an equation of `cells` characters does not fit, or nothing:
    //   "the equation has 40 characters; the board holds at most 32"
    static std::optional<std::string> RowError(std::size_t cells);

    // The most levels, and equations in all, one level file may hold: many times the shipped
    // set, and few enough that checking every puzzle of a file ends within an author's patience.
    static constexpr std::size_t MaxLevels = 1'000;
    static constexpr std::size_t MaxEquations = 10'000;
};
