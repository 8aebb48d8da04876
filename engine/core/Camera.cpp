/*
 * Fits a canvas to a screen and converts points between the two. The constructor derives one scale
 * and a centring offset, and the conversions in both directions share them, flipping y on the way.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vec2 ShapedCanvasSize(Vec2 reference, Vec2 screen) {
    const auto usable = [](Vec2 v) {
        return v.x > 0 && v.y > 0 && std::isfinite(v.x) && std::isfinite(v.y);
    };
    if (!usable(reference) || !usable(screen)) {
        return reference;
    }
    Vec2 turned = reference;
    if ((screen.x > screen.y) != (reference.x > reference.y)) {
        turned = {reference.y, reference.x};
    }
    // The smaller ratio lets the whole reference fit: 1080 x 1920 on a 1080 x 2400 screen gives
    // min(1, 1.25) = 1, and the canvas grows to 1080 x 2400.
    const float scale = std::min(screen.x / turned.x, screen.y / turned.y);
    Vec2 canvas{screen.x / scale, screen.y / scale};
    // Whole units, and the reference itself when the screen's shape is the reference's within
    // rounding: 360 x 640 and 1080 x 1920 must give the same layout.
    canvas = {std::round(canvas.x), std::round(canvas.y)};
    canvas.x = std::max(canvas.x, turned.x);
    canvas.y = std::max(canvas.y, turned.y);
    return canvas;
}

Camera::Camera(Vec2 canvasSize, Vec2 screenSize) : canvas(canvasSize), screen(screenSize) {
    if (canvas.x > 0 && canvas.y > 0 && screen.x > 0 && screen.y > 0) {
        scale = std::min(screen.x / canvas.x, screen.y / canvas.y);
    } else {
        // With a size that is not positive, a scale of 1 keeps ScreenToWorld from dividing by
        // zero.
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
