#pragma once

#include <cstdint>

namespace Engine {

// Easing curves: progress in [0, 1] to eased progress (0 at 0, 1 at 1).
enum class Ease : std::uint8_t { Linear, OutQuad, InQuad, InOutQuad, OutCubic, InOutSine };

// The curve a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace Engine
