#pragma once

#include <cstdint>
#include <limits>
#include <optional>

// The value of one side of an equation, read one character at a time: an optional sign, then
// decimal numbers of at most 32 bits joined by single operators, with the usual precedence, in
// 32-bit arithmetic that wraps (division truncates toward zero). The calculator reads whole
// sides with it; the solver keeps one per prefix of a row, so a shared prefix is read once.
// Everything is inline: the solver's search calls it at every step.
class SideValue {
public:
    // False once the side can have no value: a character out of place or outside 0-9 + - * /,
    // a number beyond 32 bits, or a division by zero. Nothing more may be pushed after that.
    [[gnu::always_inline]] constexpr bool Push(char c) {
        if (c >= '0' && c <= '9') {
            number = (number < 0 ? 0 : number * 10) + (c - '0');
            return number <= std::numeric_limits<std::int32_t>::max();
        }
        const bool sign = c == '+' || c == '-';
        if (number < 0) {
            // Only the side's own sign may stand where a number is due.
            if (number != AtStart || !sign) {
                return false;
            }
            pending = c;
            number = AfterSign;
            return true;
        }
        if (!sign && c != '*' && c != '/') {
            return false;
        }
        if (!FoldNumber()) {
            return false;
        }
        if (sign) {
            sum = pending == '+' ? sum + Bits(term) : sum - Bits(term);
            pending = c;
            termOperator = '\0';
        } else {
            termOperator = c;
        }
        number = AfterOperator;
        return true;
    }

    // The value of the side so far; nothing unless it ends in a digit.
    [[gnu::always_inline]] constexpr std::optional<std::int32_t> Value() const {
        SideValue end = *this;
        if (end.number < 0 || !end.FoldNumber()) {
            return std::nullopt;
        }
        const std::uint32_t total =
            pending == '+' ? end.sum + Bits(end.term) : end.sum - Bits(end.term);
        return static_cast<std::int32_t>(total);
    }

private:
    // Where no digit of the current number has been read yet.
    static constexpr std::int64_t AtStart = -1;
    static constexpr std::int64_t AfterSign = -2;
    static constexpr std::int64_t AfterOperator = -3;

    static constexpr std::uint32_t Bits(std::int32_t value) {
        return static_cast<std::uint32_t>(value);
    }

    [[gnu::always_inline]] constexpr bool FoldNumber() {
        const auto value = static_cast<std::int32_t>(number);
        if (termOperator == '\0') {
            term = value;
        } else if (termOperator == '*') {
            term = static_cast<std::int32_t>(Bits(term) * Bits(value));
        } else if (value == 0) {
            return false;
        } else {
            term /= value;  // the divisor is a literal, never negative: nothing overflows
        }
        return true;
    }

    std::uint32_t sum = 0;  // unsigned so that it wraps like the game's arithmetic
    std::int32_t term = 0;
    std::int64_t number = AtStart;  // the digits of the current number, or where it is due
    char pending = '+';             // how the current term joins the sum
    char termOperator = '\0';       // how the current number joins the term; '\0': it starts it
};
