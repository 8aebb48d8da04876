/*
 * Turns cells into text and evaluates the text in two ways. CodeToString reads each cell through
 * GlyphTable. CalcValue splits a side into tokens and reduces them on an operand and an operator
 * stack, reporting bad input by exception. EvaluateSide feeds the characters to a SideValue
 * instead and reports failure as an empty optional, which is why IsRight builds on it. No state is
 * kept between calls.
 */
#include "rules/Calculator.h"

#include <limits>
#include <stdexcept>

#include "engine/log/Console.h"
#include "rules/GlyphTable.h"
#include "rules/MatchDef.h"
#include "rules/SideValue.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two's-complement wrap-around without signed overflow: do it in unsigned and convert back.
std::int32_t Wrap(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}
std::uint32_t Bits(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

std::int32_t Apply(OperatorType type, std::int32_t left, std::int32_t right) {
    switch (type) {
        case OperatorType::Add:
            return Wrap(Bits(left) + Bits(right));
        case OperatorType::Minus:
            return Wrap(Bits(left) - Bits(right));
        case OperatorType::Multiply:
            return Wrap(Bits(left) * Bits(right));
        case OperatorType::Divide:
            if (right == 0) {
                throw std::domain_error("division by zero");
            }
            // The language leaves this quotient undefined and common processors trap on it, so it
            // must be caught before the division below.
            if (left == std::numeric_limits<std::int32_t>::min() && right == -1) {
                return left;  // the one quotient that does not fit wraps onto itself
            }
            return left / right;
        case OperatorType::None:
            break;
    }
    throw std::out_of_range("operator " + std::to_string(static_cast<std::int32_t>(type)));
}

// A run of decimal digits as a 32-bit signed number, leading zeros allowed.
std::optional<std::int32_t> ParseNumber(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps value small enough that the next multiplication by ten
        // cannot overflow 64 bits. "2147483647" passes, "2147483648" does not.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

std::string DescribeCharacter(char c) {
    // A plain char may be negative, which would make the shift below index outside hex. A newline
    // comes out as \x0A.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
        return std::string(1, c);
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    return std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
}

}  // namespace

OperatorType Calculator::GetOperatorType(char c) {
    static constexpr OperatorType table[] = {OperatorType::Multiply, OperatorType::Add,
                                             OperatorType::None,     OperatorType::Minus,
                                             OperatorType::None,     OperatorType::Divide};
    // The table starts at '*', code 42, and has None where ',' and '.' fall. '/' is 47, so index 5
    // gives Divide; characters below '*' give a negative index and are refused.
    const int index = static_cast<unsigned char>(c) - 42;
    return index >= 0 && index < 6 ? table[index] : OperatorType::None;
}

// The lookups return null for unknown keys, but the tests let through just the ten digits and four
// operators, which MatchDef holds. The reference points into its static tables and stays valid.
const MatchValue& Calculator::GetValue(char c) {
    if (IsDigit(c)) {
        return *MatchDef::GetNumberValue(c - '0');
    }
    if (c == Add || c == Minus || c == Multiply || c == Divide) {
        return *MatchDef::GetOperatorValue(GetOperatorType(c));
    }
    if (c == Equal) {
        return MatchDef::EqualValue();
    }
    throw std::out_of_range(Engine::Format("未知字符 {0}", DescribeCharacter(c)));
}

std::string Calculator::CodeToString(std::span<const MatchCode> codes) {
    std::string text;
    text.reserve(codes.size());
    for (const auto& code : codes) {
        const char c = GlyphTable::Read(code);
        // Text read so far is dropped, so a caller cannot tell an unreadable row from an empty one
        // by the result.
        if (c == '\0') {
            Engine::Console::Info("未知编码 " + code.ToString());
            return {};
        }
        text += c;
    }
    return text;
}

std::vector<std::string> Calculator::SplitEquation(std::string_view equation) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < equation.size(); ++i) {
        const char c = equation[i];
        // A digit after a digit extends the last token, which exists because the previous
        // character made or extended it. Everything else becomes a token of its own: "12+3" gives
        // "12", "+", "3".
        if (i > 0 && IsDigit(c) && IsDigit(equation[i - 1])) {
            tokens.back() += c;
        } else {
            tokens.emplace_back(1, c);
        }
    }
    return tokens;
}

std::int32_t Calculator::CalcValue(std::string_view expression) {
    std::string rewritten;
    if (!expression.empty() && expression.front() == Minus) {
        rewritten = ParseMinus(expression);
        // The view now points into rewritten, which is therefore declared outside this block and
        // must outlive the loop.
        expression = rewritten;
    } else if (!expression.empty() && expression.front() == Add) {
        expression.remove_prefix(1);
    }

    OperandStack operands;
    OperatorStack operators;
    for (const auto& token : SplitEquation(expression)) {
        if (const auto number = ParseNumber(token)) {
            operands.push(*number);
        } else if (token == AddStr) {
            // Plus and minus bind no tighter than anything pending, so all of it is reduced first.
            // In "8-3-2" the second minus turns 8-3 into 5, and the end gives 3, not 7.
            CalcOperand(operands, operators, true);
            operators.push(OperatorType::Add);
        } else if (token == MinusStr) {
            CalcOperand(operands, operators, true);
            operators.push(OperatorType::Minus);
        } else if (token == MultiplyStr) {
            // Only a pending multiplication or division may be reduced here; a plus or minus has
            // to wait. In "2+12/3*2" the '*' reduces 12/3 to 4 and leaves "2+" on the stacks, for
            // 10 in the end.
            if (ShouldCalcPrevious(OperatorType::Multiply, operators)) {
                CalcOperand(operands, operators, false);
            }
            operators.push(OperatorType::Multiply);
        } else if (token == DivideStr) {
            if (ShouldCalcPrevious(OperatorType::Divide, operators)) {
                CalcOperand(operands, operators, false);
            }
            operators.push(OperatorType::Divide);
        } else {
            throw std::out_of_range("未知字符 " + token);
        }
    }
    CalcOperand(operands, operators, true);
    // No number was pushed, as with "", "+" or "*".
    if (operands.empty()) {
        throw std::logic_error("nothing to evaluate in \"" + std::string(expression) + "\"");
    }
    return operands.top();
}

// True when both the current and the topmost operator are '*' or '/': equal precedence, so the
// earlier one goes first.
bool Calculator::ShouldCalcPrevious(OperatorType current, const OperatorStack& op) {
    if (current != OperatorType::Multiply && current != OperatorType::Divide) {
        return false;
    }
    return !op.empty() && (op.top() == OperatorType::Multiply || op.top() == OperatorType::Divide);
}

void Calculator::CalcOperand(OperandStack& operand, OperatorStack& op, bool calcAll) {
    // With fewer than two operands an operator stays unapplied, so "3+" leaves 3 on the stack.
    while (!op.empty() && operand.size() >= 2) {
        const OperatorType type = op.top();
        op.pop();
        // The right operand was pushed last and comes off first; swapping the two pops would break
        // minus and divide.
        const std::int32_t right = operand.top();
        operand.pop();
        const std::int32_t left = operand.top();
        operand.pop();
        operand.push(Apply(type, left, right));
        if (!calcAll) {
            break;
        }
    }
}

std::string Calculator::ParseMinus(std::string_view equation) {
    std::string out;
    out.reserve(equation.size() + equation.size() / 2);
    for (std::size_t i = 0; i < equation.size(); ++i) {
        // A zero before a sign that follows no digit gives the minus a left operand: "-3+5"
        // becomes "0-3+5".
        if (equation[i] == Minus && (i == 0 || !IsDigit(equation[i - 1]))) {
            out += '0';
        }
        out += equation[i];
    }
    return out;
}

std::optional<std::int32_t> Calculator::EvaluateSide(std::string_view side) {
    SideValue value;
    for (const char c : side) {
        // The first refused character ends the pass; otherwise Value() decides at the end whether
        // there is a result.
        if (!value.Push(c)) {
            return std::nullopt;
        }
    }
    return value.Value();
}

bool Calculator::IsRight(std::string_view equation) {
    // The shortest equation, such as "1=1", has three characters.
    if (equation.size() < 3) {
        return false;
    }
    // The split is at the first '='; any further one stays in the right side, so "1=1=1" hands
    // "1=1" to EvaluateSide.
    const std::size_t equal = equation.find(Equal);
    if (equal == std::string_view::npos) {
        return false;
    }
    const auto left = EvaluateSide(equation.substr(0, equal));
    if (!left) {
        return false;
    }
    const auto right = EvaluateSide(equation.substr(equal + 1));
    return right && *left == *right;
}
