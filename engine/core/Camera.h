#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// A ray in world space.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// The canvas for a screen of any shape: the portrait `reference` size, turned to the screen's
// orientation (landscape screens get it lying down), scaled to fit the screen as a whole, then
// grown along the side the screen has room on, so that it fills the screen without bars. A
// screen of the reference's own shape gets the reference itself, so layouts made for it stay
// exactly as they were. Sizes that are not positive and finite give the reference.
Vec2 ShapedCanvasSize(Vec2 reference, Vec2 screen);

// The orthographic view of the canvas on the screen. Screen positions are in pixels with the
// origin at the top-left corner and y going down, as windows and touch screens report them;
// world space is y-up in canvas reference units with the canvas's bottom-left corner at the
// origin. The canvas is scaled uniformly to fit the screen and centred (letterboxed when its
// shape is not the screen's; see ShapedCanvasSize for a canvas that takes the screen's shape).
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
