#pragma once

#include "engine/core/SceneSystem.h"

namespace Engine {
class MusicOutput;
}

// Keeps a music output in step with the scene's game time: each frame's animation step
// advances it by the frame's dt. Outputs that play in real time ignore that.
class MusicClock final : public Engine::SceneSystem {
public:
    explicit MusicClock(Engine::Scene& scene) : SceneSystem(scene) {}

    Engine::MusicOutput* output = nullptr;

    void Animate(float deltaTime) override;
};
