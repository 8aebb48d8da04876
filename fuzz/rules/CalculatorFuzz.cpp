// Judging and evaluating arbitrary text: never a crash, and for every side that has the shape
// of a well-formed side, the value agrees with a plain 64-bit reference evaluation.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/log/Console.h"
#include "rules/Calculator.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/';
}

// ^[+-]?([0-9]+[+\-*/])*[0-9]+$
bool HasSideShape(std::string_view s) {
    // Each pass of the loop takes one run of digits and then either the end of the text or one
    // operator. Since an operator always leads into another pass, "1+" fails there with no digits,
    // and so do "" and "1++2". A sign is allowed only once, at the very start.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    while (true) {
        const std::size_t start = i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
        }
        if (i == start) {
            return false;
        }
        if (i == s.size()) {
            return true;
        }
        if (!IsOperator(s[i])) {
            return false;
        }
        ++i;
    }
}

// Keeps the low 32 bits and reads them as signed: 2147483648 becomes -2147483648. Going through
// unsigned types keeps the narrowing free of signed overflow.
std::int64_t Wrap32(std::int64_t v) {
    return static_cast<std::int64_t>(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))));
}

// Sum of terms, each a left-to-right chain of * and /, every step wrapped to 32 bits.
std::optional<std::int64_t> Reference(std::string_view s) {
    // Needs a side that passed HasSideShape: characters are read here without checking for an
    // empty text or a missing digit.
    std::size_t i = 0;
    char sign = '+';
    if (s[i] == '+' || s[i] == '-') {
        sign = s[i++];
    }
    std::int64_t sum = 0;
    std::int64_t term = 0;
    // Zero marks the first number of a term, which replaces `term` instead of being combined with
    // it.
    char op = 0;
    while (true) {
        std::int64_t n = 0;
        while (i < s.size() && IsDigit(s[i])) {
            n = n * 10 + (s[i++] - '0');
            // Checked after every digit, so `n` cannot outgrow 64 bits however long the number is.
            // 2147483647 passes, 2147483648 gives no value.
            if (n > INT32_MAX) {
                return std::nullopt;
            }
        }
        if (op == 0) {
            term = n;
        } else if (op == '*') {
            // Both factors fit in 32 bits, so the 64-bit product is exact before it is wrapped.
            term = Wrap32(term * n);
        } else {
            if (n == 0) {
                return std::nullopt;
            }
            // Division truncates at each step, so 7/2*2 is 6.
            term = Wrap32(term / n);
        }
        if (i == s.size() || s[i] == '+' || s[i] == '-') {
            // The term is complete and joins the sum under the sign that stood before it. For
            // 1-2*3 the sum becomes 1, then the term grows from 2 to 6, and the result is -5.
            sum = Wrap32(sign == '+' ? sum + term : sum - term);
            if (i == s.size()) {
                return sum;
            }
            sign = s[i++];
            op = 0;
        } else {
            op = s[i++];
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Console::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool right = Calculator::IsRight(text);

    // Splits at the first '='. A second one stays in the right side and spoils its shape, and with
    // no '=' the right side is empty, which has no shape either.
    const std::size_t equal = text.find('=');
    const std::string_view sides[2] = {text.substr(0, equal), equal == std::string_view::npos
                                                                  ? std::string_view{}
                                                                  : text.substr(equal + 1)};
    std::optional<std::int64_t> values[2];
    for (int k = 0; k < 2; ++k) {
        const std::string_view side = sides[k];
        const auto fast = Calculator::EvaluateSide(side);
        if (!HasSideShape(side)) {
            if (fast) {
                std::abort();  // accepted a side that is not well formed
            }
            continue;
        }
        values[k] = Reference(side);
        // Both must refuse the side or both must give the same number; a value from just one of
        // them is a mismatch too.
        if (fast.has_value() != values[k].has_value() || (fast && *fast != *values[k])) {
            std::abort();
        }
        if (side.size() <= 4096) {  // the two-stack evaluation must agree as well
            std::optional<std::int64_t> stacked;
            try {
                stacked = Calculator::CalcValue(side);
            } catch (const std::out_of_range&) {  // a number beyond 32 bits
            } catch (const std::domain_error&) {  // a division by zero
            }
            if (stacked != values[k]) {
                std::abort();
            }
        }
    }
    // The shortest right equation has three characters, as in 1=1. A side without a value makes
    // the whole equation wrong, even when both sides lack one.
    const bool expected = size >= 3 && equal != std::string_view::npos && values[0] && values[1] &&
                          *values[0] == *values[1];
    if (right != expected) {
        std::abort();
    }
    return 0;
}
