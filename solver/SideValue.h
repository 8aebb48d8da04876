#pragma once

#include <cstdint>
#include <optional>

// The value of one side of an equation, fed one character at a time, so that a search over many
// rows does the work on a shared prefix once. It gives what Calculator::EvaluateSide gives, for
// characters that follow the shape of a side (an optional sign, then numbers joined by single
// operators); it tracks values, not shape.
class SideValue {
public:
    // False when the side can no longer have a value: a number beyond 32 bits, or a division by
    // zero.
    bool Push(char c);

    // The value of the side so far, which must end in a digit; nothing after a division by zero.
    std::optional<std::int32_t> Value() const;

private:
    bool FoldNumber();

    std::uint32_t sum = 0;  // unsigned so that it wraps like the game's arithmetic
    std::int32_t term = 0;
    std::int64_t number = -1;  // -1 until the current number has a digit
    char pending = '+';        // how the current term joins the sum
    char termOperator = '\0';  // how the current number joins the term; '\0': it starts it
};
