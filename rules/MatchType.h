#pragma once

#include <cstdint>
#include <string_view>

// The kind of a character of an equation.
enum class MatchType : std::int32_t { Number = 0, Operator = 1, Equal = 2 };

std::string_view ToString(MatchType type);
