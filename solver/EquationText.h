#pragma once

#include <optional>
#include <string>
#include <string_view>

// Equation texts as authors type them: UTF-8, one cell per character.
class EquationText {
public:
    EquationText() = delete;

    // What keeps the text from being a row of cells, or nothing when every character is one of
    // 0-9 + - * / = and the text is not empty. A stray character is named as itself (the text is
    // decoded as UTF-8, so "×" is named "×") with its column counted in characters from 1:
    //   "×" at column 2 is not an equation character (0-9 + - * / =)
    static std::optional<std::string> AlphabetError(std::string_view text);

    // A character for a message: printable ones in quotes, others as U+XXXX, and bytes that are
    // not UTF-8 as \xNN.
    static std::string Describe(std::string_view character);
};
