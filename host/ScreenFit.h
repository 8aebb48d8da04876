#pragma once

#include "engine/math/Vector.h"

namespace Engine {
class Scene;
}

namespace Host {

// The size every layout is drawn for: a phone held upright. Other shapes get a canvas of their
// own shape around it (Engine::ShapedCanvasSize), and the templates' wide rectangles take over
// when it lies on its side.
inline constexpr Engine::Vec2 ReferenceCanvas{1080, 1920};

// Gives the scene a screen of `pixels` and a canvas of the same shape; the canvas is set only
// when it changes, since every rectangle is laid out again then.
void FitScreen(Engine::Scene& scene, Engine::Vec2 pixels);

}  // namespace Host
