/*
 * Maps progress to eased progress with closed-form curves, after pinning values outside (0, 1) to
 * the ends.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

float Evaluate(Ease ease, float t) {
    // The negated test also catches NaN, which becomes 0.
    if (!(t > 0)) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            // The halves meet at 0.5; at t = 0.75 the second gives -1 + 2.5 * 0.75 = 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(std::numbers::pi_v<float> * t));
    }
    return t;
}

}  // namespace Engine
