/*
 * Evaluates a side strictly left to right with a finished sum, an open term and an open number. An
 * operator folds the number into the term, and plus or minus also folds the term into the sum.
 * Value closes both on a copy, so pushing can continue.
 */
#include "solver/SideValue.h"

#include <limits>

namespace {

std::uint32_t Bits(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

bool SideValue::FoldNumber() {
    const auto value = static_cast<std::int32_t>(number);
    if (termOperator == '\0') {
        term = value;
    } else if (termOperator == '*') {
        // Unsigned, because signed overflow is undefined: 65536*65536 wraps to 0.
        term = static_cast<std::int32_t>(Bits(term) * Bits(value));
    } else if (value == 0) {
        return false;
    } else {
        term /= value;  // the divisor is a literal, never negative: nothing overflows
    }
    return true;
}

bool SideValue::Push(char c) {
    if (c >= '0' && c <= '9') {
        number = (number < 0 ? 0 : number * 10) + (c - '0');
        return number <= std::numeric_limits<std::int32_t>::max();
    }
    if (number < 0) {
        pending = c;  // the sign in front of the side
        return true;
    }
    if (!FoldNumber()) {
        return false;
    }
    if (c == '+' || c == '-') {
        // In 7-2*3 the minus banks 7; the product 6 is subtracted only once its term closes.
        sum = pending == '+' ? sum + Bits(term) : sum - Bits(term);
        pending = c;
        termOperator = '\0';
    } else {
        // The term stays open, so 7/2*2 gives 6.
        termOperator = c;
    }
    number = -1;
    return true;
}

std::optional<std::int32_t> SideValue::Value() const {
    SideValue end = *this;
    if (end.number < 0 || !end.FoldNumber()) {
        return std::nullopt;
    }
    const std::uint32_t total =
        pending == '+' ? end.sum + Bits(end.term) : end.sum - Bits(end.term);
    return static_cast<std::int32_t>(total);
}
