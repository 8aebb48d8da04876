#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// A ray in world space.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// The orthographic view of the canvas on the screen. Screen positions are in pixels with the
// origin at the top-left corner and y going down, as windows and touch screens report them;
// world space is y-up in canvas reference units with the canvas's bottom-left corner at the
// origin. The canvas is scaled uniformly to fit the screen and centred (letterboxed).
class Camera {
public:
    Camera() = default;
    Camera(Vec2 canvasSize, Vec2 screenSize);

    Vec2 CanvasSize() const { return canvas; }
    Vec2 ScreenSize() const { return screen; }
    // Screen pixels per canvas unit.
    float Scale() const { return scale; }
    // Screen position of the canvas's top-left corner.
    Vec2 Offset() const { return offset; }

    // The point on the canvas plane (z = 0) under a screen position.
    Vec3 ScreenToWorld(Vec2 screenPoint) const;
    Vec2 WorldToScreen(const Vec3& world) const;
    // The viewing ray through a screen position, looking along +z into the canvas.
    Ray ScreenPointToRay(Vec2 screenPoint) const;

private:
    Vec2 canvas{1080, 1920};
    Vec2 screen{1080, 1920};
    float scale = 1;
    Vec2 offset{0, 0};
};

}  // namespace Engine
