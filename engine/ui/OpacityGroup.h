#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

// Multiplies the opacity of its node and everything below it. With BlocksRaycasts off the
// subtree is invisible to pointer input (presses go to whatever lies behind it).
class OpacityGroup : public Behaviour {
public:
    OpacityGroup();

    float Opacity() const { return opacity; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetOpacity(float value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);

private:
    float opacity = 1;
    bool blocksRaycasts = true;
};

}  // namespace Engine
