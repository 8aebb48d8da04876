#pragma once

#include <cstdint>

// The four operators of an equation; None stands for "not an operator".
enum class OperatorType : std::int32_t { None = 0, Add = 1, Minus = 2, Multiply = 3, Divide = 4 };

// The equation character of an operator ('+', '-', '*', '/'), or '\0' for None and anything
// outside Add..Divide.
constexpr char OperatorCharacter(OperatorType type) {
    switch (type) {
        case OperatorType::Add:
            return '+';
        case OperatorType::Minus:
            return '-';
        case OperatorType::Multiply:
            return '*';
        case OperatorType::Divide:
            return '/';
        case OperatorType::None:
            break;
    }
    return '\0';
}
