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
};
