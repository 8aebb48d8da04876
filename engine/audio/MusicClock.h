#pragma once

#include "engine/audio/MusicOutput.h"
#include "engine/core/SceneSystem.h"

namespace Engine {

// Moves the current music output along with the scene's game time, so a headless output ends a
// clip exactly when the frames add up to its length. Install with scene.System<MusicClock>().
class MusicClock final : public SceneSystem {
public:
    explicit MusicClock(Scene& owner) : SceneSystem(owner) {}
    void Animate(float deltaTime) override { MusicOutput::Current().Advance(deltaTime); }
};

}  // namespace Engine
