/*
 * Numbers the alignments row by row: value % 3 is the column, value / 3 the row.
 */
#pragma once

#include <cstdint>

namespace Engine {

enum class TextAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace Engine
