#pragma once

#include <cstdint>

// The four operators of an equation; None stands for "not an operator".
enum class OperatorType : std::int32_t { None = 0, Add = 1, Minus = 2, Multiply = 3, Divide = 4 };
