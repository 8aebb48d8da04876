#pragma once

#include <cstdint>

// What a character can do in the shape of an equation: the search and the row survey walk
// rows by these classes.
enum CharacterClass : std::uint8_t { DigitClass, SignClass, ProductClass, EqualClass };
constexpr int ClassCount = 4;

constexpr CharacterClass ClassOf(char c) {
    if (c >= '0' && c <= '9') {
        return DigitClass;
    }
    if (c == '+' || c == '-') {
        return SignClass;
    }
    return c == '=' ? EqualClass : ProductClass;
}
