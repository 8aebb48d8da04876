/*
 * Converts between screen pixels and canvas units with one scale and one offset, both fixed at
 * construction.
 */
#include "engine/core/Camera.h"

#include <algorithm>

namespace Engine {

Camera::Camera(Vec2 canvasSize, Vec2 screenSize) : canvas(canvasSize), screen(screenSize) {
    if (canvas.x > 0 && canvas.y > 0 && screen.x > 0 && screen.y > 0) {
        // The smaller ratio keeps the whole canvas visible: 1080x1920 on a 1080x2400 screen gives
        // min(1, 1.25) = 1 and offset (0, 240).
        scale = std::min(screen.x / canvas.x, screen.y / canvas.y);
    } else {
        scale = 1;
    }
    offset = (screen - canvas * scale) * 0.5f;
}

Vec3 Camera::ScreenToWorld(Vec2 p) const {
    return {(p.x - offset.x) / scale, canvas.y - (p.y - offset.y) / scale, 0};
}

Vec2 Camera::WorldToScreen(const Vec3& w) const {
    return {w.x * scale + offset.x, (canvas.y - w.y) * scale + offset.y};
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
    Vec3 origin = ScreenToWorld(p);
    origin.z = -1000;
    return {origin, {0, 0, 1}};
}

}  // namespace Engine
