#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include "rules/MatchCode.h"
#include "rules/MatchValue.h"
#include "rules/OperatorType.h"

// Reads a row of glyphs into equation text and judges equations: both sides well formed and of
// equal value in 32-bit integer arithmetic (wrapping; division truncates toward zero) with the
// usual precedence.
class Calculator {
public:
    using OperandStack = std::stack<std::int32_t, std::vector<std::int32_t>>;
    using OperatorStack = std::stack<OperatorType, std::vector<OperatorType>>;

    static constexpr char Add = '+';
    static constexpr char Minus = '-';
    static constexpr char Multiply = '*';
    static constexpr char Divide = '/';
    static constexpr char Equal = '=';
    static constexpr std::string_view AddStr = "+";
    static constexpr std::string_view MinusStr = "-";
    static constexpr std::string_view MultiplyStr = "*";
    static constexpr std::string_view DivideStr = "/";
    static constexpr std::string_view EqualStr = "=";

    Calculator() = delete;

    static OperatorType GetOperatorType(char c);

    // The glyph of one equation character; std::out_of_range "未知字符 {0}" for anything else.
    static const MatchValue& GetValue(char c);

    // One unreadable cell makes the whole row read as "" (and logs "未知编码 " + the code).
    static std::string CodeToString(std::span<const MatchCode> codes);

    static std::vector<std::string> SplitEquation(std::string_view equation);

    // The value of one side. Throws std::out_of_range "未知字符 " + token for a token that is
    // neither a 32-bit number nor an operator, std::domain_error on division by zero, and
    // std::logic_error when nothing is left to evaluate (an empty expression).
    static std::int32_t CalcValue(std::string_view expression);

    static bool ShouldCalcPrevious(OperatorType current, const OperatorStack& op);
    static void CalcOperand(OperandStack& operand, OperatorStack& op, bool calcAll);
    static std::string ParseMinus(std::string_view equation);

    // Whether the equation holds. Answers for every text, of any length: a side that is not
    // well formed, divides by zero or holds a number beyond 32 bits makes it not right.
    static bool IsRight(std::string_view equation);

    // The value of one side when it has the shape of a well-formed side ("^[+-]?([0-9]+[+\-*/])*
    // [0-9]+$") and a value; the same value CalcValue gives. No allocation, one pass.
    static std::optional<std::int32_t> EvaluateSide(std::string_view side);
};
