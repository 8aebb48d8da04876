#pragma once

#include "engine/core/Fwd.h"

namespace Engine {

// A per-scene service that takes part in the frame: the event system reads pointer input in
// the input step, tweens advance in the animation step, the canvas builds the draw list in the
// draw step. One system of each type per scene (Scene::System<T>()), called in the order they
// were made. A system handles the errors of the callbacks it runs itself.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    virtual void Input() {}
    virtual void Animate(float deltaTime) { (void)deltaTime; }
    virtual void Draw() {}

protected:
    explicit SceneSystem(Scene& owner) : scene(owner) {}
    Scene& GetScene() const { return scene; }

private:
    Scene& scene;
};

}  // namespace Engine
